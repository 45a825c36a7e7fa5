// Windows only: the version resources of the DLL and of resver.exe, read back as Explorer and installers
// read them: the numbers and the strings come from the project version.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "OskResourceVersionControlVersion.h"
#include "tests/support/win32/version_resource.h"

namespace {

using testing_support::ReadVersionResource;
using testing_support::VersionResource;

// One binary to check: the test-name suffix, the file name beside the test program, and the file
// type its fixed part must declare.
struct VersionedBinary {
    const char* name;
    const wchar_t* fileName;
    std::uint32_t fileType;
};

// Lets gtest print the binary's name in test output instead of the struct's raw bytes.
void PrintTo(const VersionedBinary& binary, std::ostream* out) { *out << binary.name; }

// The build names the files; resver.exe only when it builds the tool.
const VersionedBinary kBinaries[] = {
    {"Dll", L"" OSK_DLL_FILE_NAME, testing_support::kVersionFileTypeDll},
#ifdef OSK_RESVER_FILE_NAME
    {"Resver", L"" OSK_RESVER_FILE_NAME, testing_support::kVersionFileTypeApp},
#endif
};

// Copies each char into one wchar_t, which is only right for ASCII text such as the version
// macros.
std::wstring Widen(const char* ascii) { return std::wstring(ascii, ascii + std::char_traits<char>::length(ascii)); }

class VersionResourceTest : public testing::TestWithParam<VersionedBinary> {
protected:
    // A fatal failure here skips the test body, so the tests below never dereference an empty
    // resource_.
    void SetUp() override {
        resource_ = ReadVersionResource(testing_support::BesideThisProgram(GetParam().fileName));
        ASSERT_TRUE(resource_.has_value()) << "no readable version resource";
    }

    // An absent key returns a visible placeholder, so the comparison fails and shows it instead of
    // dereferencing end().
    std::wstring String(const wchar_t* name) const {
        const auto found = resource_->strings.find(name);
        return found == resource_->strings.end() ? L"(missing)" : found->second;
    }

    std::optional<VersionResource> resource_;
};

TEST_P(VersionResourceTest, FixedPartHoldsTheProjectVersionAndTheFileType) {
    // 0xFEEF04BD is the signature Windows requires at the start of the fixed-size version block.
    EXPECT_EQ(resource_->signature, 0xFEEF04BDu);
    // Each 32-bit word packs two 16-bit parts. For version 2.5.7 the high word is 0x00020005 and
    // the low word 0x00070000, with the fourth part zero.
    const std::uint32_t mostSignificant = (OSK_RVC_VERSION_MAJOR << 16) | OSK_RVC_VERSION_MINOR;
    const std::uint32_t leastSignificant = OSK_RVC_VERSION_PATCH << 16;
    EXPECT_EQ(resource_->fileVersionMs, mostSignificant);
    EXPECT_EQ(resource_->fileVersionLs, leastSignificant);
    EXPECT_EQ(resource_->productVersionMs, mostSignificant);
    EXPECT_EQ(resource_->productVersionLs, leastSignificant);
    EXPECT_EQ(resource_->fileType, GetParam().fileType);
    EXPECT_EQ(resource_->fileFlags, 0u) << "a release is no debug, patched or pre-release build";
}

TEST_P(VersionResourceTest, StringsNameTheProductTheFileAndTheVersion) {
    EXPECT_EQ(String(L"FileVersion"), Widen(OSK_RVC_VERSION_STRING));
    EXPECT_EQ(String(L"ProductVersion"), Widen(OSK_RVC_VERSION_STRING));
    EXPECT_EQ(String(L"ProductName"), L"OskResourceVersionControl");
    EXPECT_EQ(String(L"OriginalFilename"), GetParam().fileName);
    EXPECT_GT(String(L"FileDescription").size(), 20u);
    EXPECT_EQ(String(L"LegalCopyright").rfind(L"Copyright (c) ", 0), 0u);
}

// The lambda names each instance after its binary, which gives test-name suffixes such as Dll.
INSTANTIATE_TEST_SUITE_P(ShippedBinaries, VersionResourceTest, testing::ValuesIn(kBinaries),
                         [](const testing::TestParamInfo<VersionedBinary>& binary) {
                             return std::string(binary.param.name);
                         });

}  // namespace
