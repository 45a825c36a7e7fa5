// The probe tree's adds: names pushed for every element, attributes looked at for the first one only.
#include "entry/version_probe_tree.h"

#include "xmldoc/element.h"
#include "xmlparser/xml_decode.h"

namespace {

constexpr char16_t kVersionName[] = u"Version";

// `target` becomes the decoded `length` raw units at `raw`.
void DecodeInto(std::u16string& target, const char16_t* raw, std::size_t length) {
    // Decoding never lengthens a string; the NUL needs a unit too.
    target.resize(length + 1);
    target.resize(DecodeXmlSliceInto(raw, length, &target[0]));
}

}  // namespace

VersionProbeTree::Node VersionProbeTree::AddElement(Node parent, const char16_t* rawName, std::size_t length,
                                                    bool isPi) {
    readingRootTag_ = parent == 0 && !rootSeen_;
    rootSeen_ = true;
    names_.Push(rawName, length, isPi);
    return parent + 1;
}

bool VersionProbeTree::AddAttribute(Node, const char16_t* rawName, std::size_t nameLength,
                                    const char16_t* rawValue, std::size_t valueLength) {
    if (!readingRootTag_ || found_) return true;
    DecodeInto(scratch_, rawName, nameLength);
    if (!KelXmlDoc::EqualNoCase(scratch_.c_str(), kVersionName)) return true;
    DecodeInto(version_, rawValue, valueLength);
    found_ = true;
    return true;
}
