// The version resources of the DLL and of resver.exe, read back as Explorer and installers read them, with
// GetFileVersionInfoW and VerQueryValueW: the numbers and the strings come from the project version.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "OskResourceVersionControlVersion.h"

namespace {

struct VersionedBinary {
    const wchar_t* fileName;
    DWORD fileType;
};

const VersionedBinary kBinaries[] = {
    {L"" OSK_DLL_FILE_NAME, VFT_DLL},
    {L"" OSK_RESVER_FILE_NAME, VFT_APP},
};

// The built binaries lie beside this test program.
std::wstring BesideThisProgram(const wchar_t* fileName) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1) + fileName;
}

class VersionResourceTest : public ::testing::TestWithParam<VersionedBinary> {
protected:
    void SetUp() override {
        path_ = BesideThisProgram(GetParam().fileName);
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(path_.c_str(), &ignored);
        ASSERT_NE(size, 0u) << "no version resource, error " << GetLastError();
        block_.resize(size);
        ASSERT_TRUE(GetFileVersionInfoW(path_.c_str(), 0, size, block_.data())) << GetLastError();
    }

    // The value of the string NAME in the resource's first language, or a failure.
    std::wstring StringValue(const wchar_t* name) {
        struct Translation {
            WORD language;
            WORD codePage;
        }* translations = nullptr;
        UINT size = 0;
        if (!VerQueryValueW(block_.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations),
                            &size) ||
            size < sizeof(Translation)) {
            ADD_FAILURE() << "no translation table";
            return L"";
        }
        wchar_t query[128];
        std::swprintf(query, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translations[0].language,
                      translations[0].codePage, name);
        wchar_t* value = nullptr;
        if (!VerQueryValueW(block_.data(), query, reinterpret_cast<void**>(&value), &size) || size == 0) {
            ADD_FAILURE() << "no string " << Narrow(name);
            return L"";
        }
        return std::wstring(value);
    }

    static std::string Narrow(const std::wstring& text) {
        return std::string(text.begin(), text.end());
    }

    std::wstring path_;
    std::vector<unsigned char> block_;
};

TEST_P(VersionResourceTest, FixedPartHoldsTheProjectVersionAndTheFileType) {
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT size = 0;
    ASSERT_TRUE(VerQueryValueW(block_.data(), L"\\", reinterpret_cast<void**>(&fixed), &size));
    ASSERT_GE(size, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    const DWORD mostSignificant = (OSK_RVC_VERSION_MAJOR << 16) | OSK_RVC_VERSION_MINOR;
    const DWORD leastSignificant = OSK_RVC_VERSION_PATCH << 16;
    EXPECT_EQ(fixed->dwFileVersionMS, mostSignificant);
    EXPECT_EQ(fixed->dwFileVersionLS, leastSignificant);
    EXPECT_EQ(fixed->dwProductVersionMS, mostSignificant);
    EXPECT_EQ(fixed->dwProductVersionLS, leastSignificant);
    EXPECT_EQ(fixed->dwFileType, GetParam().fileType);
    EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, 0u) << "a release is no debug or pre-release build";
}

TEST_P(VersionResourceTest, StringsNameTheProductTheFileAndTheVersion) {
    EXPECT_EQ(Narrow(StringValue(L"FileVersion")), OSK_RVC_VERSION_STRING);
    EXPECT_EQ(Narrow(StringValue(L"ProductVersion")), OSK_RVC_VERSION_STRING);
    EXPECT_EQ(Narrow(StringValue(L"ProductName")), "OskResourceVersionControl");
    EXPECT_EQ(StringValue(L"OriginalFilename"), GetParam().fileName);
    EXPECT_GT(StringValue(L"FileDescription").size(), 20u);
    EXPECT_EQ(StringValue(L"LegalCopyright").rfind(L"Copyright (c) ", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(ShippedBinaries, VersionResourceTest, ::testing::ValuesIn(kBinaries),
                         [](const ::testing::TestParamInfo<VersionedBinary>& binary) {
                             return std::string(binary.param.fileType == VFT_DLL ? "Dll" : "Resver");
                         });

}  // namespace
