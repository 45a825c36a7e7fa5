// Writes an element tree as a binary "<XMD" package, the form the library's binary reader loads.
#include "tools/resver/pack/binary_package_writer.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "tools/resver/common/element_path.h"
#include "tools/resver/common/element_walk.h"
#include "tools/resver/common/person_text.h"
#include "xmldoc/binary_encoding.h"

namespace resver {

namespace {

// Records are gathered in memory and handed to the stream in pieces of about this size, so that a tree of
// millions of small records costs few stream calls and little memory.
constexpr std::size_t kWriteChunkBytes = 64 * 1024;

using ElementPath = std::vector<const KelXmlDoc::CElement*>;

class RecordWriter {
public:
    RecordWriter(const ElementPath& path, std::string& bytes) : path_(path), bytes_(bytes) {}

    void Element(const KelXmlDoc::CElement& element) {
        String(element.name, [] { return std::string("the name"); });
        String(element.text, [] { return std::string("the text"); });
        const KelXmlDoc::CAttributes* attributes = element.GetAttributes();
        const int32_t attributeCount = attributes != nullptr ? attributes->GetCount() : 0;
        KelXmlDoc::AppendBinaryCount(bytes_, attributeCount);
        for (int32_t i = 0; i < attributeCount; ++i) {
            const KelXmlDoc::CAttribute& attribute = *attributes->GetAt(i);
            String(attribute.name, [i] { return "the name of attribute " + std::to_string(i + 1); });
            String(attribute.value, [&attribute] { return "the value of attribute " + PersonQuoted(attribute.name); });
        }
        const KelXmlDoc::CElements* children = element.GetChildren();
        KelXmlDoc::AppendBinaryCount(bytes_, children != nullptr ? children->GetCount() : 0);
    }

private:
    // `which` says what the string is, for the message when it does not fit; it is only asked then.
    template <class Which>
    void String(std::u16string_view text, Which&& which) {
        if (text.size() > KelXmlDoc::kMaxBinaryStringUnits) {
            throw std::runtime_error(which() + " of element " + DescribeElementPath(path_) + " is " +
                                     std::to_string(text.size()) +
                                     " UTF-16 code units long; a binary package string holds at most " +
                                     std::to_string(KelXmlDoc::kMaxBinaryStringUnits));
        }
        KelXmlDoc::AppendBinaryString(bytes_, text);
    }

    const ElementPath& path_;
    std::string& bytes_;
};

void Drain(std::string& bytes, std::ostream& out) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.clear();
}

}  // namespace

void WriteBinaryPackage(const KelXmlDoc::CElement& root, std::ostream& out) {
    std::string bytes;
    KelXmlDoc::AppendBinaryMarker(bytes);
    ElementPath path;
    RecordWriter writer(path, bytes);
    WalkElements(
        root,
        [&](const KelXmlDoc::CElement& element, std::size_t depth, int32_t) {
            path.resize(depth);
            path.push_back(&element);
            writer.Element(element);
            if (bytes.size() >= kWriteChunkBytes) Drain(bytes, out);
        },
        [](const KelXmlDoc::CElement&, std::size_t) {});
    Drain(bytes, out);
}

}  // namespace resver
