// An element tree as indented lines for a person, for inspect.
#pragma once

#include <cstddef>
#include <ostream>

#include "xmldoc/element.h"

namespace resver {

// Indentation stops growing at this level so that a tree nested a million deep prints in linear size;
// deeper lines name their level instead.
constexpr std::size_t kDeepestIndentedLevel = 40;

// One line per element, two spaces per level starting at two: its name, its attributes as name="value",
// and its text, if any, as text: "...". Written without recursion.
void WriteElementTreeListing(const KelXmlDoc::CElement& root, std::ostream& out);

}  // namespace resver
