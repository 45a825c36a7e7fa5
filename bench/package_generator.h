// Deterministic package-like documents of a chosen size: one element tree, and its XML text, whole or in pieces.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "tests/support/binary_package.h"

namespace bench {

struct GeneratedPackage {
    testing_support::PackageElement tree;
    std::u16string text;  // the tree as XML text, without declaration, so the version is the root's
};

// A root <ResPackage Version="2.1.13"> holding groups of <Resource Id Path Size Hash> elements 2 to 4 levels
// deep, each with a <Desc> text that uses the four entities; about 15% of the characters are CJK. Grown a
// group at a time until the text reaches `targetUtf8Bytes` as UTF-8. The same size gives the same package on
// every machine.
GeneratedPackage GeneratePackage(std::size_t targetUtf8Bytes);

// Takes the package as it is generated, so that a package too large to hold can still be written.
class PackagePieces {
public:
    virtual ~PackagePieces() = default;
    // The root, without its children, before anything else.
    virtual void Root(const testing_support::PackageElement& root) = 0;
    // The next piece of the text: the root's start tag, a group, the root's end tag, in order.
    virtual void Text(std::u16string_view piece) = 0;
    // The next top-level group, after its text.
    virtual void Group(testing_support::PackageElement&& group) = 0;
};

// The package of GeneratePackage, handed over one top-level group at a time; only one group is held.
void GeneratePackagePieces(std::size_t targetUtf8Bytes, PackagePieces& pieces);

}  // namespace bench
