// inspect without --json: the facts of one inspection for a person.
#pragma once

#include <ostream>
#include <string>

#include "tools/resver/inspect/package_inspection.h"

namespace resver {

// "label: value" lines (package, exists, format, encoding, loaded, error, version), one "reason:" line per
// reason, then "tree:" and the element listing. `shownName` is the package as the user named it.
void WriteInspectionReport(const PackageInspection& inspection, const std::string& shownName, std::ostream& out);

}  // namespace resver
