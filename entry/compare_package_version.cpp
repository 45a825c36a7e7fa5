// The whole question the export answers, with failures still ordinary C++ exceptions.
#include "entry/package_version.h"
#include "entry/version_compare.h"

int32_t ComparePackageVersion(const char* version, const char* packagePath) {
    // The version is converted first, so its conversion failure is the one reported when both would fail.
    const std::u16string ours = WidenArgument(version);
    const std::u16string theirs = ReadPackageVersion(WidenPathArgument(packagePath));
    return CompareVersionTexts(ours, theirs);
}
