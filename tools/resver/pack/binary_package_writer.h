// Writes an element tree as a binary "<XMD" package, the form the library's binary reader loads.
#pragma once

#include <ostream>

#include "xmldoc/element.h"

namespace resver {

// The marker record, then every element's record parent first, children in order, written with an explicit
// stack so that any depth that fits in memory can be written. A string too long for a record throws
// std::runtime_error naming the string and the element's path; what was written before it is then
// incomplete, so the caller must discard it.
void WriteBinaryPackage(const KelXmlDoc::CElement& root, std::ostream& out);

}  // namespace resver
