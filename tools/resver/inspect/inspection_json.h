// inspect --json: the facts of one inspection as a single JSON object on one line.
#pragma once

#include <ostream>
#include <string>

#include "tools/resver/inspect/package_inspection.h"

namespace resver {

// {"path", "exists", "format", "encoding", "loaded", "error", "version", "reasons", "tree"} in this order.
// `path` is the package as given (wide); "exists" is null when the system would not say.
void WriteInspectionJson(const PackageInspection& inspection, const std::u16string& path, std::ostream& out);

}  // namespace resver
