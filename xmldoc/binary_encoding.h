// The write side of the binary "<XMD" element stream: its primitives as bytes. The library itself only reads
// packages; resver pack and the tests build theirs from these, so writer and reader agree on one layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace KelXmlDoc {

// The longest text a string record holds: its length field counts bytes in 16 bits and must cover the
// text's zero terminator too, so 65534 bytes, 32766 code units before the terminator.
constexpr std::size_t kMaxBinaryStringUnits = 32766;

// A count: 4 bytes, little-endian two's complement.
void AppendBinaryCount(std::string& out, int32_t count);

// A string header: bytes 0-1 are ignored by readers (normally 0), bytes 2-3 hold the data length in bytes.
void AppendBinaryStringHeader(std::string& out, uint16_t length, uint16_t ignoredHeaderBytes = 0);

// A string record: the header, then the UTF-16LE units and their zero terminator; the empty text as L = 0
// with no data. Throws std::length_error for a text longer than kMaxBinaryStringUnits.
void AppendBinaryString(std::string& out, std::u16string_view text, uint16_t ignoredHeaderBytes = 0);

// The leading record every binary package begins with: the string "<XMD".
void AppendBinaryMarker(std::string& out);

}  // namespace KelXmlDoc
