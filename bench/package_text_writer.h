// Writes package elements as indented XML text, with verbatim sections sprinkled in that no element tree keeps.
#pragma once

#include <cstdint>
#include <string>

#include "tests/support/binary_package.h"

namespace bench {

// Comments stand before some resources and CDATA sections inside others; the library, like every XML loader,
// leaves both out of the element tree, so the text still describes exactly the tree the binary form stores.
// Element texts are never written with a leading or trailing quote mark or space, which the library's
// decoding would drop, so the text reads back as the very tree it was written from.
class PackageTextWriter {
public:
    explicit PackageTextWriter(std::u16string& out) : out_(out) {}

    // The root's start tag and its closing tag; the subtrees between them are appended one by one.
    void OpenRoot(const testing_support::PackageElement& root);
    void CloseRoot(const testing_support::PackageElement& root);

    void AppendSubtree(const testing_support::PackageElement& element, int depth);

private:
    void AppendStartTag(const testing_support::PackageElement& element, int depth);
    void AppendIndent(int depth);
    void AppendEscaped(const std::u16string& text);

    std::u16string& out_;
    uint32_t resourcesWritten_ = 0;
};

}  // namespace bench
