// What is odd about a VERSION typed on the command line.
#include "tools/resver/compare/version_text_warnings.h"

#include "entry/version_compare.h"
#include "tools/resver/common/person_text.h"

namespace resver {

namespace {

// ASCII digits only.
bool IsDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }
// White space is reported on its own, so a field like "13 " is not called non-numeric as well.
bool IsSpace(char16_t unit) { return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\v' || unit == u'\f'; }

}  // namespace

std::vector<std::string> VersionTextWarnings(const std::u16string& version) {
    std::vector<std::string> warnings;
    // Returns at once because the checks below call front() and back(), which need a non-empty
    // string.
    if (version.empty()) {
        warnings.push_back("it is empty, which orders before every version with a field");
        return warnings;
    }
    // A carriage return is not white space here and is skipped by the field check too, so "1.2\r"
    // gives this warning alone.
    if (version.find(u'\r') != std::u16string::npos) {
        warnings.push_back("it holds a carriage return (a line read from a file with Windows line ends?)");
    }
    // White space is reported once, however many units there are.
    for (const char16_t unit : version) {
        if (IsSpace(unit)) {
            warnings.push_back("it holds white space, which counts as part of its field");
            break;
        }
    }
    if (version.front() == u'.' || version.back() == u'.' || version.find(u"..") != std::u16string::npos) {
        warnings.push_back("it has an empty field (a dot at either end or two in a row), which the library skips");
    }
    const int32_t fields = CountFields(version, u'.');
    // Fields are numbered from 1, as GetField takes them and as the warning shows them.
    for (int32_t index = 1; index <= fields; ++index) {
        const std::u16string field = GetField(version, index, u'.');
        bool odd = false;
        // A field is odd when any unit is not a digit, white space or carriage return; for "1.2a"
        // field 2 "2a" is reported with the number FieldValue reads from it.
        for (const char16_t unit : field) odd = odd || (!IsDigit(unit) && !IsSpace(unit) && unit != u'\r');
        if (!odd) continue;
        warnings.push_back("field " + std::to_string(index) + " " + PersonQuoted(field) +
                           " is not digits alone; the library reads it as the number " +
                           std::to_string(FieldValue(field)));
    }
    // Warnings come in a fixed order: carriage return, white space, empty field, then field by
    // field.
    return warnings;
}

}  // namespace resver
