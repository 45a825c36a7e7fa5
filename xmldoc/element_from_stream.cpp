// Reads element records (name, text, attributes, children, depth-first) into a CElement with an explicit
// stack. Once the file has stopped supplying data, no further attribute or child is made from nothing, so the
// work and memory a file can cause stay proportional to its size whatever counts it claims.
#include <cstring>
#include <vector>

#include "stream/data_stream_reader.h"
#include "xmldoc/element.h"

namespace KelXmlDoc {

namespace {

// Whether char16_t units lie in memory least significant byte first, as the file stores them; a host the
// compiler does not describe takes the byte-by-byte path, which is right everywhere.
constexpr bool HostIsLittleEndian() {
#if defined(__BYTE_ORDER__) && defined(__ORDER_LITTLE_ENDIAN__)
    return __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
#else
    return false;
#endif
}

// The top bit of each 16-bit lane of `word` that is zero, and possibly of lanes above a zero one (a borrow
// runs upwards), never of a lane below the first zero one. A lane is a pair of neighbouring bytes 2k, 2k+1 of
// the 8 copied in, whatever the host's byte order, so the result is 0 exactly when none of four units is 0.
constexpr uint64_t ZeroUnitMask(uint64_t word) {
    return (word - 0x0001000100010001u) & ~word & 0x8000800080008000u;
}

// On a little-endian host lane k holds unit k of the four, so the lowest marked lane is the first zero unit.
constexpr uint32_t FirstMarkedLane(uint64_t mask) {
    return (mask & 0x8000u) != 0 ? 0 : (mask & 0x80000000u) != 0 ? 1 : (mask & 0x800000000000u) != 0 ? 2 : 3;
}

uint64_t LoadWord(const unsigned char* bytes) {
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// The units before the first zero unit among the first `units`.
uint32_t UnitsBeforeZero(const unsigned char* bytes, uint32_t units) {
    uint32_t index = 0;
    if constexpr (HostIsLittleEndian()) {
        // Four units at a time; the last four are read again from their own start rather than past the end.
        if (units >= 4) {
            for (; units - index >= 4; index += 4) {
                const uint64_t mask = ZeroUnitMask(LoadWord(bytes + 2 * index));
                if (mask != 0) return index + FirstMarkedLane(mask);
            }
            if (index == units) return units;
            // The units before `index` hold no zero, so a zero here is at or after it.
            const uint64_t mask = ZeroUnitMask(LoadWord(bytes + 2 * (units - 4)));
            return mask != 0 ? units - 4 + FirstMarkedLane(mask) : units;
        }
    } else {
        for (; units - index >= 4; index += 4) {
            if (ZeroUnitMask(LoadWord(bytes + 2 * index)) != 0) break;
        }
    }
    for (; index < units; ++index) {
        if ((bytes[2 * index] | bytes[2 * index + 1]) == 0) break;
    }
    return index;
}

// Copies `length` stored units to `out`: on a little-endian host they are the stored bytes as they are.
void CopyUnits(char16_t* out, const unsigned char* bytes, uint32_t length) {
    if constexpr (HostIsLittleEndian()) {
        std::memcpy(out, bytes, std::size_t{length} * 2);
    } else {
        for (uint32_t index = 0; index < length; ++index) {
            out[index] = static_cast<char16_t>(bytes[2 * index] | (bytes[2 * index + 1] << 8));
        }
    }
}

// A stored string is the UTF-16LE units of its bytes up to the first zero unit; an odd last byte is ignored.
// It replaces `target`, a string of `owner` or of one of its attributes, in the owner's storage.
void ReadText(IDataStreamReader& reader, CElement& owner, CWideString& target) {
    const auto* bytes = static_cast<const unsigned char*>(reader.ReadString());
    if (bytes == nullptr) {
        target.clear();
        return;
    }
    const uint32_t length = UnitsBeforeZero(bytes, reader.GetStringLength() / 2);
    owner.StoreUnits(target, length, [bytes, length](char16_t* out) {
        CopyUnits(out, bytes, length);
        return std::size_t{length};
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
