// How the library reads the bytes of a text package: byte-order mark, encoding, and where the text stops.
#include "tools/resver/inspect/text_layout.h"

namespace resver {

namespace {

// Unit `at` (a byte offset) of a UTF-16LE body; an odd last byte stands alone, as the reader's zero-filled
// buffer makes it.
char16_t Utf16LeUnitAt(std::string_view body, std::size_t at) {
    const auto low = static_cast<unsigned char>(body[at]);
    const auto high = at + 1 < body.size() ? static_cast<unsigned char>(body[at + 1]) : 0u;
    return static_cast<char16_t>(low | high << 8);
}

bool StartsWith(std::string_view bytes, std::string_view prefix) {
    return bytes.size() >= prefix.size() && bytes.compare(0, prefix.size(), prefix) == 0;
}

using namespace std::string_view_literals;

}  // namespace

TextLayout ReadTextLayout(std::string_view fileStart) {
    // The marks the library recognises, as its reader reads them (zeros past the end of a short file).
    unsigned char firstBytes[3] = {};
    for (std::size_t at = 0; at < sizeof firstBytes && at < fileStart.size(); ++at) {
        firstBytes[at] = static_cast<unsigned char>(fileStart[at]);
    }
    const KelXmlDoc::TextBodyStart start = KelXmlDoc::FindTextBodyStart(firstBytes, false);
    TextLayout layout{start.form, start.markLength, nullptr};
    // And the ones it does not: FF FE comes first, so a UTF-32LE mark reads as UTF-16LE whose text ends at
    // once; the big-endian marks are ANSI bytes.
    if (StartsWith(fileStart, "\xFF\xFE\0\0"sv)) layout.unsupportedMark = "FF FE 00 00, the byte-order mark of UTF-32LE";
    if (StartsWith(fileStart, "\xFE\xFF"sv)) layout.unsupportedMark = "FE FF, the byte-order mark of UTF-16BE";
    if (StartsWith(fileStart, "\0\0\xFE\xFF"sv)) layout.unsupportedMark = "00 00 FE FF, the byte-order mark of UTF-32BE";
    return layout;
}

std::optional<std::size_t> TextEndingZero(std::string_view file, const TextLayout& layout) {
    const std::string_view body = file.substr(layout.markLength < file.size() ? layout.markLength : file.size());
    const std::size_t unitBytes = layout.encoding == TextBodyForm::Utf16Le ? 2 : 1;
    std::size_t zeroAt = body.size();
    for (std::size_t at = 0; at < body.size(); at += unitBytes) {
        if (unitBytes == 1 ? body[at] == 0 : Utf16LeUnitAt(body, at) == 0) {
            zeroAt = at;
            break;
        }
    }
    if (zeroAt == body.size()) return std::nullopt;
    // Zero bytes to the end are padding, which loses nothing.
    if (body.find_first_not_of('\0', zeroAt) == std::string_view::npos) return std::nullopt;
    return layout.markLength + zeroAt;
}

std::u16string TokenizerUnits(std::string_view file, const TextLayout& layout, std::size_t bodyBytes) {
    std::string_view body = file.substr(layout.markLength < file.size() ? layout.markLength : file.size());
    if (body.size() > bodyBytes) body = body.substr(0, bodyBytes);
    std::u16string units;
    if (layout.encoding == TextBodyForm::Utf16Le) {
        units.reserve(body.size() / 2 + 1);
        for (std::size_t at = 0; at < body.size(); at += 2) {
            const char16_t unit = Utf16LeUnitAt(body, at);
            if (unit == 0) break;
            units.push_back(unit);
        }
    } else {
        units.reserve(body.size() + 1);
        for (const char byte : body) {
            if (byte == 0) break;
            units.push_back(static_cast<char16_t>(static_cast<unsigned char>(byte)));
        }
    }
    return units;
}

}  // namespace resver
