// resver set-version: the root's Version value changed in place, checked by reading the package back.
#include <stdexcept>

#include "entry/package_version.h"
#include "entry/version_compare.h"
#include "tools/resver/commands.h"
#include "tools/resver/common/element_tree_comparison.h"
#include "tools/resver/common/package_file.h"
#include "tools/resver/files/package_output.h"
#include "tools/resver/inspect/package_inspection.h"
#include "tools/resver/set_version/version_setting.h"

namespace resver {

int RunSetVersion(const CommandLine& line, ResverIo& io) {
    const char* package = line.packages[0];
    const std::u16string path = io.PackagePath(package);
    const std::u16string newVersion = WidenArgument(line.version);
    PackageInspection inspection(path);
    const std::string bytes = PackageBytesWithVersion(inspection, path, line.version, newVersion);

    // "-" reads standard input and writes the changed package to standard output.
    PackageOutput output(package, io.out);
    output.Stream().write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const std::u16string written = output.Finish();

    // The package must read back with the new version and, that value aside, the tree it had.
    SetRootVersion(inspection.document.GetRoot(), newVersion);
    KelXmlDoc::CDocument reread;
    const bool loaded = LoadPackage(reread, written, *inspection.format);
    std::optional<std::string> difference =
        loaded ? FirstDifference(inspection.document.GetRoot(), reread.GetRoot()) : std::optional<std::string>("/");
    if (!difference && ReadPackageVersion(written) != newVersion) difference = "/";
    if (difference) {
        throw std::runtime_error("changing the version in place would change element " + *difference +
                                 " as well; the package was left as it was");
    }
    output.Commit();
    return 0;
}

}  // namespace resver
