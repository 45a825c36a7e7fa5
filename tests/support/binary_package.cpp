// Encoding of binary packages for tests. Well-formed records come from the production encoder that resver
// pack writes with, so the tests read exactly what the tool writes; only the deliberately broken headers
// (RawString) are made here.
#include "tests/support/binary_package.h"

#include "xmldoc/binary_encoding.h"

namespace testing_support {

// Each builder call appends to data_ and returns *this, so calls chain as in EncodeBinaryPackage;
// the marker's bytes come from KelXmlDoc::AppendBinaryMarker.
BinaryPackageWriter& BinaryPackageWriter::Marker() {
    KelXmlDoc::AppendBinaryMarker(data_);
    return *this;
}

// The whole record, header and text, is built by KelXmlDoc::AppendBinaryString, and
// ignoredHeaderBytes is passed to it unchanged.
BinaryPackageWriter& BinaryPackageWriter::String(const std::u16string& text, uint16_t ignoredHeaderBytes) {
    KelXmlDoc::AppendBinaryString(data_, text, ignoredHeaderBytes);
    return *this;
}

// Only the header comes from the encoder, and data is appended as given, so length need not match
// data.size(): a length of 10 with 4 data bytes gives a record that announces 6 more bytes than it
// carries.
BinaryPackageWriter& BinaryPackageWriter::RawString(uint16_t length, const std::string& data,
                                                    uint16_t ignoredHeaderBytes) {
    KelXmlDoc::AppendBinaryStringHeader(data_, length, ignoredHeaderBytes);
    data_ += data;
    return *this;
}

BinaryPackageWriter& BinaryPackageWriter::Count(int32_t value) {
    KelXmlDoc::AppendBinaryCount(data_, value);
    return *this;
}

// Raw bytes with no header or count, for content the other calls cannot produce.
BinaryPackageWriter& BinaryPackageWriter::Bytes(const std::string& bytes) {
    data_ += bytes;
    return *this;
}

std::string ExamplePackage() {
    const unsigned char kExamplePackage[] = {
        0x00, 0x00, 0x0A, 0x00, 0x3C, 0x00, 0x58, 0x00, 0x4D, 0x00, 0x44, 0x00, 0x00, 0x00,  // marker
        0x00, 0x00, 0x08, 0x00, 0x50, 0x00, 0x6B, 0x00, 0x67, 0x00, 0x00, 0x00,              // Pkg
        0x00, 0x00, 0x00, 0x00,                                                              // empty text
        0x01, 0x00, 0x00, 0x00,                                                              // A = 1
        0x00, 0x00, 0x10, 0x00, 0x56, 0x00, 0x65, 0x00, 0x72, 0x00, 0x73, 0x00, 0x69, 0x00,  // Version
        0x6F, 0x00, 0x6E, 0x00, 0x00, 0x00,                                                  //
        0x00, 0x00, 0x08, 0x00, 0x31, 0x00, 0x2E, 0x00, 0x30, 0x00, 0x00, 0x00,              // 1.0
        0x00, 0x00, 0x00, 0x00,                                                              // N = 0
    };
    // The length comes from sizeof, not from a terminator, so the zero bytes inside the table stay
    // in the string.
    return std::string(reinterpret_cast<const char*>(kExamplePackage), sizeof kExamplePackage);
}

std::string EncodeBinaryPackage(const PackageElement& root) {
    BinaryPackageWriter writer;
    writer.Marker();
    // Depth-first with an explicit stack, children in order.
    std::vector<const PackageElement*> pending{&root};
    while (!pending.empty()) {
        const PackageElement* element = pending.back();
        pending.pop_back();
        // Each element's record: name, text, attribute count, each attribute's name and value,
        // then the child count.
        writer.String(element->name).String(element->text).Count(static_cast<int32_t>(element->attributes.size()));
        for (const auto& attribute : element->attributes) writer.String(attribute.first).String(attribute.second);
        writer.Count(static_cast<int32_t>(element->children.size()));
        // Children are pushed last first, so the first child is popped next; its subtree is pushed
        // above its siblings and finishes before them. For a root with children A and B the order
        // is root, A, A's subtree, B.
        for (auto child = element->children.rbegin(); child != element->children.rend(); ++child) {
            pending.push_back(&*child);
        }
    }
    // Data() returns a reference, so returning by value copies the bytes before the writer goes
    // away.
    return writer.Data();
}

}  // namespace testing_support
