// An open that fails for want of descriptors or memory is the system's failure, not the file's: those codes
// raise HResultError with their HRESULT, every other code returns for the caller to read as a fact about the
// file.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/file.h"
#include "platform/hresult_error.h"
#include "platform/syserror.h"
#include "tests/support/open_lacking_resources.h"
#include "tests/support/posix/exhausted_descriptors.h"
#include "tests/support/temp_files.h"

namespace {

TEST(OpenLackingResources, ExhaustionRaisesAndFactsAboutTheFileDoNot) {
    EXPECT_EQ(testing_support::RaisedForOpenError(EMFILE), hresult::FromWin32(EMFILE));
    EXPECT_EQ(testing_support::RaisedForOpenError(ENFILE), hresult::FromWin32(ENFILE));
    EXPECT_EQ(testing_support::RaisedForOpenError(ENOMEM), hresult::FromWin32(ENOMEM));
    for (int code : {0, ENOENT, EACCES, EISDIR, ENOTSUP, ENOTDIR, ENAMETOOLONG, ELOOP, EILSEQ, EPERM}) {
        EXPECT_EQ(testing_support::RaisedForOpenError(static_cast<uint32_t>(code)), 0) << code;
    }
}

TEST(OpenLackingResources, AnOpenWithNoDescriptorLeftFailsWithEMFILE) {
    testing_support::TempDir dir;
    const auto path = testing_support::WidePath(dir.Write("package.xml", std::string("<a/>")));
    platform::FileHandle file = nullptr;
    uint32_t code = 0;
    bool exhausted = false;
    testing_support::RaisedWithoutDescriptors(
        [&] {
            file = platform::OpenFileForReading(path, platform::OpenAccess::ReadShareRead);
            code = platform::LastErrorCode();
        },
        &exhausted);
    ASSERT_TRUE(exhausted);
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(testing_support::RaisedForOpenError(code), hresult::FromWin32(EMFILE));
}

}  // namespace
