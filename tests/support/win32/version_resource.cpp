// Reads a file's version resource through the version API, as Explorer and installers do.
#include "tests/support/win32/version_resource.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cwchar>
#include <vector>

namespace testing_support {

namespace {

// The twelve standard names looked up under StringFileInfo; any of them the resource lacks is left
// out of strings rather than stored empty.
const wchar_t* const kStandardStrings[] = {L"Comments",         L"CompanyName",     L"FileDescription",
                                           L"FileVersion",      L"InternalName",    L"LegalCopyright",
                                           L"LegalTrademarks",  L"OriginalFilename", L"PrivateBuild",
                                           L"ProductName",      L"ProductVersion",  L"SpecialBuild"};

}  // namespace

std::optional<VersionResource> ReadVersionResource(const std::wstring& path) {
    DWORD ignored = 0;
    // GetFileVersionInfoSizeW gives the size of the whole version block, or zero when the file has
    // none or cannot be read; the second argument must be passed but its value is not used.
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0) return std::nullopt;
    std::vector<unsigned char> block(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data())) return std::nullopt;

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // "\\" asks for the root of the block, which holds VS_FIXEDFILEINFO; a length shorter than
    // that struct means the fixed part is not whole, so none of it is read.
    if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) ||
        length < sizeof(VS_FIXEDFILEINFO)) {
        return std::nullopt;
    }
    VersionResource resource;
    resource.signature = fixed->dwSignature;
    resource.fileVersionMs = fixed->dwFileVersionMS;
    resource.fileVersionLs = fixed->dwFileVersionLS;
    resource.productVersionMs = fixed->dwProductVersionMS;
    resource.productVersionLs = fixed->dwProductVersionLS;
    resource.fileType = fixed->dwFileType;
    // Only bits that dwFileFlagsMask marks as valid are kept, so a flag set outside the mask never
    // shows in fileFlags.
    resource.fileFlags = fixed->dwFileFlags & fixed->dwFileFlagsMask;

    // Each entry of the Translation value is a 16-bit language id followed by a 16-bit code page;
    // the value is an array of these pairs.
    struct Translation {
        WORD language;
        WORD codePage;
    }* translations = nullptr;
    // Without a translation there is no key to find the strings under, so the fixed values are
    // returned with strings empty.
    if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations),
                        &length) ||
        length < sizeof(Translation)) {
        return resource;
    }
    for (const wchar_t* name : kStandardStrings) {
        wchar_t query[96];
        // Only the first translation is used; language and code page become eight lowercase hex
        // digits, e.g. language 0x0409 and code page 0x04b0 give
        // "\StringFileInfo\040904b0\ProductName".
        std::swprintf(query, sizeof query / sizeof query[0], L"\\StringFileInfo\\%04x%04x\\%ls",
                      translations[0].language, translations[0].codePage, name);
        wchar_t* value = nullptr;
        // A zero length counts as absent, so an empty string in the resource does not appear in
        // the map.
        if (VerQueryValueW(block.data(), query, reinterpret_cast<void**>(&value), &length) && length > 0) {
            resource.strings[name] = value;
        }
    }
    return resource;
}

std::wstring BesideThisProgram(const std::wstring& name) {
    std::wstring program(MAX_PATH, L'\0');
    // A null module names the running program; the buffer holds MAX_PATH characters and is cut to
    // the length the call returns.
    const DWORD length = GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
    program.resize(length);
    // Keeps everything up to and including the last slash or backslash; with neither, npos + 1
    // wraps to 0 and name is returned alone.
    return program.substr(0, program.find_last_of(L"\\/") + 1) + name;
}

}  // namespace testing_support
