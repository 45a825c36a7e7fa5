// The write side of the binary "<XMD" element stream: its primitives as bytes.
#include "xmldoc/binary_encoding.h"

#include <stdexcept>

namespace KelXmlDoc {

namespace {

void AppendLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int index = 0; index < bytes; ++index) out.push_back(static_cast<char>((value >> (8 * index)) & 0xFF));
}

}  // namespace

void AppendBinaryCount(std::string& out, int32_t count) { AppendLittleEndian(out, static_cast<uint32_t>(count), 4); }

void AppendBinaryStringHeader(std::string& out, uint16_t length, uint16_t ignoredHeaderBytes) {
    AppendLittleEndian(out, ignoredHeaderBytes, 2);
    AppendLittleEndian(out, length, 2);
}

void AppendBinaryString(std::string& out, std::u16string_view text, uint16_t ignoredHeaderBytes) {
    if (text.size() > kMaxBinaryStringUnits) {
        // A wrapped length would make every later record read from the wrong place.
        throw std::length_error("a binary package string holds at most 32766 UTF-16 code units");
    }
    if (text.empty()) {
        AppendBinaryStringHeader(out, 0, ignoredHeaderBytes);
        return;
    }
    AppendBinaryStringHeader(out, static_cast<uint16_t>((text.size() + 1) * 2), ignoredHeaderBytes);
    for (const char16_t unit : text) AppendLittleEndian(out, unit, 2);
    AppendLittleEndian(out, 0, 2);
}

void AppendBinaryMarker(std::string& out) { AppendBinaryString(out, u"<XMD"); }

}  // namespace KelXmlDoc
