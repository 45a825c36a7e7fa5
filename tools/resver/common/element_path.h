// Where an element sits in its tree, said in a message: the names from the root down to it.
#pragma once

#include <string>
#include <vector>

#include "xmldoc/element.h"

namespace resver {

// "/Root/Child/Element" from the root first to the element last, names as a person reads them. A path
// deeper than a line can hold keeps its first and last names around "/..." and adds "(level N)"; a name
// longer than a line can hold shows its beginning and its length.
std::string DescribeElementPath(const std::vector<const KelXmlDoc::CElement*>& rootToElement);

}  // namespace resver
