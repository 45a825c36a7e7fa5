// inspect without --json: the facts of one inspection for a person.
#pragma once

#include <ostream>
#include <string>

#include "tools/resver/package_inspection.h"

namespace resver {

// "label: value" lines (package, exists, format, loaded, error, version), a note when the version comes
// from an XML declaration, then "tree:" and the element listing. `packageArgument` is the path as given.
void WriteInspectionReport(const PackageInspection& inspection, const std::string& packageArgument,
                           std::ostream& out);

// The note printed when the version is the XML declaration's.
extern const char kDeclarationNote[];

}  // namespace resver
