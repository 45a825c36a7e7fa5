// The commands of resver that say why a package reads as it does: check and inspect.
#include "entry/version_compare.h"
#include "tools/resver/commands.h"
#include "tools/resver/common/for_each_package.h"
#include "tools/resver/common/person_text.h"
#include "tools/resver/inspect/inspection_json.h"
#include "tools/resver/inspect/inspection_report.h"
#include "tools/resver/inspect/package_inspection.h"

namespace resver {

int RunCheck(const CommandLine& line, ResverIo& io) {
    return ForEachPackage(line, io, "checking ", [&](const char* package) {
        const PackageInspection inspection(io.PackagePath(package));
        // The form compilers and xmllint use: FILE:LINE:COLUMN: where the parser gave a place.
        for (const Reason& reason : inspection.reasons) {
            io.err << package;
            if (reason.line > 0) io.err << ':' << reason.line << ':' << reason.column;
            io.err << ": " << PersonText(reason.text) << '\n';
        }
        return inspection.reasons.empty() ? 0 : 1;
    });
}

int RunInspect(const CommandLine& line, ResverIo& io) {
    bool first = true;
    return ForEachPackage(line, io, "inspecting ", [&](const char* package) {
        const PackageInspection inspection(io.PackagePath(package));
        if (line.json) {
            WriteInspectionJson(inspection, WidenPathArgument(package), io.out);
        } else {
            if (!first) io.out << '\n';
            WriteInspectionReport(inspection, std::string(package) == "-" ? "(standard input)" : package, io.out);
        }
        first = false;
        return 0;
    });
}

}  // namespace resver
