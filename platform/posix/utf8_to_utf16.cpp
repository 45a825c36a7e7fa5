// The UTF-8 decoder behind MultiByteToUtf16(CodePage::Utf8): an ASCII fast path, then one sequence at a
// time with the lead byte deciding how many continuation bytes follow and which range the first must be in.
#include "platform/posix/utf8_to_utf16.h"

#include "platform/posix/ascii_run.h"

namespace platform {
namespace posix {

namespace {

struct LeadByte {
    int continuations;           // 0 for a byte that begins no sequence
    unsigned char firstLow;      // allowed range of the first continuation byte: the narrow ranges
    unsigned char firstHigh;     // exclude overlongs, surrogates and code points above U+10FFFF
    char32_t bits;               // the payload bits of the lead byte
};

LeadByte ClassifyLead(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return {1, 0x80, 0xBF, static_cast<char32_t>(lead & 0x1F)};
    if (lead == 0xE0) return {2, 0xA0, 0xBF, 0};
    if (lead == 0xED) return {2, 0x80, 0x9F, 0xD};
    if (lead >= 0xE1 && lead <= 0xEF) return {2, 0x80, 0xBF, static_cast<char32_t>(lead & 0x0F)};
    if (lead == 0xF0) return {3, 0x90, 0xBF, 0};
    if (lead == 0xF4) return {3, 0x80, 0x8F, 4};
    if (lead >= 0xF1 && lead <= 0xF3) return {3, 0x80, 0xBF, static_cast<char32_t>(lead & 0x07)};
    return {0, 0, 0, 0};
}

}  // namespace

void DecodeUtf8(const unsigned char* bytes, std::size_t length, Utf16Sink& sink) {
    std::size_t index = 0;
    while (index < length) {
        const std::size_t run = AsciiRunLength(bytes + index, length - index);
        if (run != 0) {
            sink.PutAscii(bytes + index, run);
            index += run;
            continue;
        }
        const LeadByte lead = ClassifyLead(bytes[index++]);
        if (lead.continuations == 0) {
            sink.PutReplacement();
            continue;
        }
        char32_t codePoint = lead.bits;
        unsigned char low = lead.firstLow;
        unsigned char high = lead.firstHigh;
        int seen = 0;
        // A byte outside the expected range ends the ill-formed subpart without being consumed: it is
        // examined again as the start of what follows.
        while (seen < lead.continuations && index < length && bytes[index] >= low && bytes[index] <= high) {
            codePoint = (codePoint << 6) | (bytes[index++] & 0x3Fu);
            ++seen;
            low = 0x80;
            high = 0xBF;
        }
        if (seen == lead.continuations) {
            sink.PutCodePoint(codePoint);
        } else {
            sink.PutReplacement();
        }
    }
}

}  // namespace posix
}  // namespace platform
