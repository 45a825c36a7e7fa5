// An element tree as one JSON value, for inspect --json.
#pragma once

#include <ostream>

#include "xmldoc/element.h"

namespace resver {

// {"name", "text", "attributes": [[name, value], ...], "children": [...]} for every element, nested as the
// tree is, written without recursion.
void WriteElementTreeJson(const KelXmlDoc::CElement& root, std::ostream& out);

}  // namespace resver
