// Deterministic package-like documents of a chosen size: one element tree, and its XML text.
#pragma once

#include <cstddef>
#include <string>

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

}  // namespace bench
