// The byte-order marks of a text package.
#include "xmldoc/text_body.h"

namespace KelXmlDoc {

TextBodyStart FindTextBodyStart(const unsigned char* firstBytes, bool unmarkedIsUtf8) {
    if (firstBytes[0] == 0xFF && firstBytes[1] == 0xFE) return {TextBodyForm::Utf16Le, 2};
    if (firstBytes[0] == 0xEF && firstBytes[1] == 0xBB && firstBytes[2] == 0xBF) return {TextBodyForm::Utf8, 3};
    return {unmarkedIsUtf8 ? TextBodyForm::Utf8 : TextBodyForm::ThreadAnsi, 0};
}

}  // namespace KelXmlDoc
