// What is odd about a VERSION typed on the command line: the library compares any text, quietly, and
// "2.1.13\r" from a file with Windows line ends or "abc" answers without a word.
#pragma once

#include <string>
#include <vector>

namespace resver {

// One sentence per oddity, in this order: the text is empty; it holds a carriage return; it holds other
// white space; it has an empty field (separators at either end or two in a row); a field holds characters
// other than the digits 0-9 (naming the field and the number the library reads from it). Empty when the
// text is fields of digits separated by single dots.
std::vector<std::string> VersionTextWarnings(const std::u16string& version);

}  // namespace resver
