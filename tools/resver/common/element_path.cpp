// Where an element sits in its tree, said in a message: the names from the root down to it.
#include "tools/resver/common/element_path.h"

#include "platform/text/utf16.h"
#include "tools/resver/common/person_text.h"

namespace resver {

namespace {

// Enough of either end to find the place; a package can nest a million levels, a message should not.
constexpr std::size_t kNamesKeptAtTop = 4;
constexpr std::size_t kNamesKeptAtBottom = 6;
// A name can be tens of thousands of units long (it may be the very string that is too long).
constexpr std::size_t kLongestNameShown = 40;

void AppendName(std::string& path, const KelXmlDoc::CElement& element) {
    path += '/';
    const std::u16string_view name = element.name;
    if (name.empty()) {
        path += "(no name)";
    } else if (name.size() <= kLongestNameShown) {
        path += PersonText(name);
    } else {
        // Cut before a low surrogate, never between the two halves of a pair.
        std::size_t kept = kLongestNameShown;
        if (platform::IsLowSurrogate(name[kept])) --kept;
        path += PersonText(name.substr(0, kept)) + "...(" + std::to_string(name.size()) + " units)";
    }
}

}  // namespace

std::string DescribeElementPath(const std::vector<const KelXmlDoc::CElement*>& rootToElement) {
    const std::size_t levels = rootToElement.size();
    std::string path;
    if (levels <= kNamesKeptAtTop + kNamesKeptAtBottom) {
        for (const KelXmlDoc::CElement* element : rootToElement) AppendName(path, *element);
        return path;
    }
    for (std::size_t i = 0; i < kNamesKeptAtTop; ++i) AppendName(path, *rootToElement[i]);
    path += "/...";
    for (std::size_t i = levels - kNamesKeptAtBottom; i < levels; ++i) AppendName(path, *rootToElement[i]);
    return path + " (level " + std::to_string(levels) + ")";
}

}  // namespace resver
