// Text escaped for the library's decoder.
#include "tools/resver/common/xml_escape.h"

namespace resver {

namespace {

// One loop serves both UTF-16 text and bytes: the four characters are ASCII, so the same literals
// match in either unit type.
template <class Char, class Text>
void AppendEscapedUnits(std::basic_string<Char>& out, const Text& text) {
    for (const Char unit : text) {
        switch (unit) {
            case '&': out.append({'&', 'a', 'm', 'p', ';'}); break;
            case '<': out.append({'&', 'l', 't', ';'}); break;
            case '>': out.append({'&', 'g', 't', ';'}); break;
            case '"': out.append({'&', 'q', 'u', 'o', 't', ';'}); break;
            // Apostrophes and every other unit are copied unchanged, since the decoder knows only
            // the four entities.
            default: out.push_back(unit); break;
        }
    }
}

}  // namespace

void AppendXmlEscaped(std::u16string& out, std::u16string_view text) { AppendEscapedUnits(out, text); }

std::string XmlEscapedBytes(std::string_view bytes) {
    std::string out;
    AppendEscapedUnits(out, bytes);
    return out;
}

}  // namespace resver
