// Values as resver shows them to a person.
#include "tools/resver/common/person_text.h"

#include "tools/resver/common/utf8_encoding.h"

namespace resver {

namespace {

// Only C0 control units and DEL count; every other unit, non-ASCII included, goes to the encoder.
bool IsControl(char16_t unit) { return unit < 0x20 || unit == 0x7F; }

void AppendEscaped(std::string& shown, char16_t unit) {
    static constexpr char kHexDigits[] = "0123456789abcdef";
    switch (unit) {
        case u'\n': shown += "\\n"; return;
        case u'\r': shown += "\\r"; return;
        case u'\t': shown += "\\t"; return;
        case u'"': shown += "\\\""; return;
        case u'\\': shown += "\\\\"; return;
        default:
            shown += "\\u00";
            shown.push_back(kHexDigits[(unit >> 4) & 0xF]);
            shown.push_back(kHexDigits[unit & 0xF]);
    }
}

// Runs of ordinary units go through the encoder whole; a control unit never splits a surrogate pair.
std::string Show(std::u16string_view text, bool quoted) {
    std::string shown;
    if (quoted) shown.push_back('"');
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // A quote or backslash is escaped only in the quoted form; PersonText leaves both as they
        // are.
        if (!IsControl(unit) && !(quoted && (unit == u'"' || unit == u'\\'))) continue;
        // The run before the escaped unit is flushed first; escaped units are never surrogates, so
        // a pair always stays inside one run and is joined by EncodeUtf8.
        shown += EncodeUtf8(text.substr(runStart, i - runStart));
        AppendEscaped(shown, unit);
        runStart = i + 1;
    }
    // The tail after the last escaped unit; an empty text gives an empty string, or just the two
    // quotes when quoted.
    shown += EncodeUtf8(text.substr(runStart));
    if (quoted) shown.push_back('"');
    return shown;
}

}  // namespace

std::string PersonText(std::u16string_view text) { return Show(text, false); }

std::string PersonQuoted(std::u16string_view text) { return Show(text, true); }

// Any number of trailing \n and \r units go, so "Access denied.\r\n" becomes "Access denied.".
std::u16string WithoutTrailingLineBreaks(std::u16string text) {
    while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r')) text.pop_back();
    return text;
}

}  // namespace resver
