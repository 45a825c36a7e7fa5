// The three commands of resver.
#include "tools/resver/commands.h"

#include "entry/package_version.h"
#include "entry/version_compare.h"
#include "tools/resver/inspection_json.h"
#include "tools/resver/inspection_report.h"
#include "tools/resver/package_inspection.h"
#include "tools/resver/utf8_encoding.h"

namespace resver {

void RunCompare(const CommandLine& line, std::ostream& out) {
    out << ComparePackageVersion(line.version, line.package) << '\n';
}

void RunVersion(const CommandLine& line, std::ostream& out) {
    out << EncodeUtf8(ReadPackageVersion(WidenArgument(line.package))) << '\n';
}

void RunInspect(const CommandLine& line, std::ostream& out) {
    const PackageInspection inspection(WidenArgument(line.package));
    if (line.json) {
        WriteInspectionJson(inspection, out);
    } else {
        WriteInspectionReport(inspection, line.package, out);
    }
}

}  // namespace resver
