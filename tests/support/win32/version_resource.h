// Windows only: the version resource of a file, read back as Explorer and installers read it
// (GetFileVersionInfoW, VerQueryValueW), for tests of what the build writes into its binaries.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace testing_support {

// The values of VS_FIXEDFILEINFO's dwFileType that the project's binaries carry.
constexpr std::uint32_t kVersionFileTypeApp = 1;  // VFT_APP
constexpr std::uint32_t kVersionFileTypeDll = 2;  // VFT_DLL

struct VersionResource {
    std::uint32_t signature = 0;  // 0xFEEF04BD in every well-formed resource
    std::uint32_t fileVersionMs = 0;
    std::uint32_t fileVersionLs = 0;
    std::uint32_t productVersionMs = 0;
    std::uint32_t productVersionLs = 0;
    std::uint32_t fileType = 0;
    std::uint32_t fileFlags = 0;  // already masked with dwFileFlagsMask
    // The standard strings (FileDescription, FileVersion, ProductName, ...) of the first language listed,
    // by name; a string the resource lacks is absent.
    std::map<std::wstring, std::wstring> strings;
};

// The resource of the file at path, or nothing when it has none or cannot be read.
std::optional<VersionResource> ReadVersionResource(const std::wstring& path);

// The path of name in the folder of the running program, where the build puts its programs and DLLs.
std::wstring BesideThisProgram(const std::wstring& name);

}  // namespace testing_support
