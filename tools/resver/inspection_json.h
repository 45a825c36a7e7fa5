// inspect --json: the facts of one inspection as a single JSON object.
#pragma once

#include <ostream>

#include "tools/resver/package_inspection.h"

namespace resver {

// One line: {"exists", "format", "loaded", "error", "version", "tree"} in this order.
void WriteInspectionJson(const PackageInspection& inspection, std::ostream& out);

}  // namespace resver
