// Where two element trees differ, for checking that a package written by resver reads back as intended.
#pragma once

#include <optional>
#include <string>

#include "xmldoc/element.h"

namespace resver {

// The path (DescribeElementPath) of the first element, parent before children, whose name, text,
// attributes (names and values, in order) or number of children differ between the trees; nothing when they
// are the same. Walked without recursion.
std::optional<std::string> FirstDifference(const KelXmlDoc::CElement& expected, const KelXmlDoc::CElement& actual);

}  // namespace resver
