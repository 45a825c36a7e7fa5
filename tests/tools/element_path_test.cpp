// How a message names an element: its path of names, kept to a readable length however deep or long.
#include "tools/resver/common/element_path.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/tools/case_label.h"

namespace {

// One row: the element names from the root down, and the UTF-8 text expected for them.
struct PathCase {
    const char* label;
    std::vector<std::u16string> names;  // root first
    std::string described;
};

class ElementPathTest : public testing::TestWithParam<PathCase> {};

TEST_P(ElementPathTest, NamesTheElementFromTheRoot) {
    // The elements are separate, with no parent or child links; only the order of the pointers in
    // path gives the path.
    std::vector<std::unique_ptr<KelXmlDoc::CElement>> elements;
    std::vector<const KelXmlDoc::CElement*> path;
    for (const std::u16string& name : GetParam().names) {
        elements.push_back(std::make_unique<KelXmlDoc::CElement>());
        elements.back()->SetName(name);
        path.push_back(elements.back().get());
    }
    EXPECT_EQ(resver::DescribeElementPath(path), GetParam().described);
}

// Names e1 to e<count>; the digits are ASCII, so each char widens to one UTF-16 unit.
std::vector<std::u16string> Numbered(int count) {
    std::vector<std::u16string> names;
    for (int i = 1; i <= count; ++i) {
        const std::string digits = std::to_string(i);
        names.push_back(u"e" + std::u16string(digits.begin(), digits.end()));
    }
    return names;
}

// The names are UTF-16 and the descriptions UTF-8 (é becomes C3 A9). Up to ten levels print whole;
// 25 levels keep the first four and the last six and add the level. A long name keeps its first 40
// units and its length; in the last row a pair would straddle that cut, so only the 39 'a's are
// kept, of 39 + 2 + 3 = 44 units.
INSTANTIATE_TEST_SUITE_P(
    Table, ElementPathTest,
    testing::Values(
        PathCase{"root", {u"ResPackage"}, "/ResPackage"},
        PathCase{"nested_utf8", {u"P", u"Caf\u00e9", u"Tag"}, "/P/Caf\xC3\xA9/Tag"},
        PathCase{"empty_name", {u"P", u""}, "/P/(no name)"},
        PathCase{"ten_levels_in_full", Numbered(10), "/e1/e2/e3/e4/e5/e6/e7/e8/e9/e10"},
        PathCase{"deeper_keeps_both_ends", Numbered(25), "/e1/e2/e3/e4/.../e20/e21/e22/e23/e24/e25 (level 25)"},
        PathCase{"long_name_shows_its_start", {u"P", std::u16string(32767, u'n')},
                 "/P/" + std::string(40, 'n') + "...(32767 units)"},
        PathCase{"long_name_keeps_a_pair_whole", {std::u16string(39, u'a') + u"\U0001F600" + u"zzz"},
                 "/" + std::string(39, 'a') + "...(44 units)"}),
    CaseLabel());

}  // namespace
