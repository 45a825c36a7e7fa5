// What the library sees in one package.
#include "tools/resver/package_inspection.h"

#include "entry/package_version.h"

namespace resver {

PackageInspection::PackageInspection(const std::u16string& path) {
    // The same gates as the probe: no sniff without an entry at the path, no load without a sniff.
    exists = FileExists(path);
    int32_t mode = KelXmlDoc::LoadModeText;
    if (exists && SniffLoadMode(path, &mode)) format = mode;
    if (format) {
        loadAttempted = true;
        // Memory running out is the tool's failure to report, not a load error of the package.
        loaded = KelXmlDoc::LoadRaisingOutOfMemory(document, path.c_str(), *format);
    }
    version = ReadPackageVersion(path);
}

bool PackageInspection::VersionComesFromDeclaration() const {
    return format == KelXmlDoc::LoadModeText && document.GetRoot().name == u"xml";
}

}  // namespace resver
