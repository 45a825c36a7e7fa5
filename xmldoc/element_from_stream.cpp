// Reads element records (name, text, attributes, children, depth-first) into a CElement with an explicit
// stack. Once the file has stopped supplying data, no further attribute or child is made from nothing, so the
// work and memory a file can cause stay proportional to its size whatever counts it claims.
#include <vector>

#include "stream/data_stream_reader.h"
#include "xmldoc/element.h"
#include "xmldoc/stored_string.h"

namespace KelXmlDoc {

namespace {

// A stored string is the UTF-16LE units of its bytes up to the first zero unit; an odd last byte is ignored.
// It replaces `target`, a string of `owner` or of one of its attributes, in the owner's storage.
void ReadText(IDataStreamReader& reader, CElement& owner, TreeString& target) {
    const auto* bytes = static_cast<const unsigned char*>(reader.ReadString());
    if (bytes == nullptr) {
        owner.Empty(target);
        return;
    }
    const uint32_t units = reader.GetStringLength() / 2;
    owner.StoreUnits(target, units, [bytes, units](char16_t* out) {
        return std::size_t{CopyStoredUnits(out, bytes, units)};
    });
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
        ReadText(reader, *current, current->name);
        ReadText(reader, *current, current->text);
        const int32_t attributeCount = reader.ReadInt32();
        for (int32_t index = 0; index < attributeCount && !reader.HasEnded(); ++index) {
            CAttribute& attribute = current->AddAttribute();
            ReadText(reader, *current, attribute.name);
            ReadText(reader, *current, attribute.value);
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
