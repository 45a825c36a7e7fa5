// The open-file watch that the sweeps rely on sees a handle left open, and sees it closed again.
#include "tests/faults/open_file_watch.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/file.h"
#include "tests/support/temp_files.h"

namespace {

TEST(OpenFileWatch, SeesAFileLeftOpenUntilItIsClosed) {
    testing_support::TempDir dir;
    const auto file = dir.Write("package.xml", std::string("<a/>"));
    const testing_support::OpenFileWatch watch(file);
    EXPECT_TRUE(watch.NothingLeftOpen());

    // The loader's own way of opening: shared for reading and writing, never for deletion.
    const platform::FileHandle handle =
        platform::OpenFileForReading(testing_support::WidePath(file), platform::OpenAccess::ReadShareReadWrite);
    ASSERT_NE(handle, nullptr);
    EXPECT_FALSE(watch.NothingLeftOpen());
    platform::CloseFile(handle);
    EXPECT_TRUE(watch.NothingLeftOpen());
}

}  // namespace
