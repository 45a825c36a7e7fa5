// Reads element records (name, text, attributes, children, depth-first) into a CElement with an explicit
// stack. Once the file has stopped supplying data, no further attribute or child is made from nothing, so the
// work and memory a file can cause stay proportional to its size whatever counts it claims.
#include <vector>

#include "stream/data_stream_reader.h"
#include "xmldoc/element.h"

namespace KelXmlDoc {

namespace {

// A stored string is the UTF-16LE units of its bytes up to the first zero unit; an odd last byte is ignored.
std::u16string ReadText(IDataStreamReader& reader) {
    const auto* bytes = static_cast<const unsigned char*>(reader.ReadString());
    if (bytes == nullptr) return std::u16string();
    const uint32_t units = reader.GetStringLength() / 2;
    uint32_t length = 0;
    while (length < units && (bytes[2 * length] | bytes[2 * length + 1]) != 0) ++length;
    std::u16string text(length, u'\0');
    for (uint32_t index = 0; index < length; ++index) {
        text[index] = static_cast<char16_t>(bytes[2 * index] | (bytes[2 * index + 1] << 8));
    }
    return text;
}

}  // namespace

bool CElement::ReadFromStream(IDataStreamReader& reader) {
    struct Pending {
        CElement* element;
        int32_t childrenLeft;
    };
    std::vector<Pending> stack;
    CElement* current = this;

    while (current != nullptr) {
        current->name = ReadText(reader);
        current->text = ReadText(reader);
        const int32_t attributeCount = reader.ReadInt32();
        for (int32_t index = 0; index < attributeCount && !reader.HasEnded(); ++index) {
            CAttribute& attribute = current->AddAttribute();
            attribute.name = ReadText(reader);
            attribute.value = ReadText(reader);
        }
        const int32_t childCount = reader.ReadInt32();
        stack.push_back({current, childCount > 0 ? childCount : 0});

        // The next record is the first child still owed by the innermost unfinished element.
        current = nullptr;
        while (!stack.empty()) {
            Pending& top = stack.back();
            if (top.childrenLeft > 0 && !reader.HasEnded()) {
                --top.childrenLeft;
                current = &top.element->AddChild();
                break;
            }
            stack.pop_back();
        }
    }
    return true;
}

}  // namespace KelXmlDoc
