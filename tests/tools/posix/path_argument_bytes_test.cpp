// resver hands its file arguments to the library byte for byte, as the export takes them: a name with a byte
// that begins no character is that file and no other, in the C locale of a shell without LANG and in a UTF-8
// one alike, and pack writes its target under exactly the name given.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/platform/posix/thread_locale.h"
#include "tests/support/temp_files.h"
#include "tests/tools/package_bytes.h"
#include "tests/tools/resver_outcome.h"

namespace {

using testing_support::NarrowPath;
using testing_support::TempDir;

void ExpectEachFileByItsOwnBytes() {
    TempDir folder;
    const std::string prefix = NarrowPath(folder.Path()) + "/";
    folder.Write("evil\xEF\xBF\xBD.xml", kUtf8Mark + "<Package Version=\"6.6.6\"/>");
    EXPECT_EQ(RunResverWith({"version", prefix + "evil\xFF.xml"}).out, "0.0.0\n");

    folder.Write("evil\xFF.xml", kUtf8Mark + "<Package Version=\"1.2.3\"/>");
    EXPECT_EQ(RunResverWith({"version", prefix + "evil\xFF.xml"}).out, "1.2.3\n");
    EXPECT_EQ(RunResverWith({"compare", "1.2.3", prefix + "evil\xFF.xml"}).out, "0\n");

    const ResverOutcome packed = RunResverWith({"pack", prefix + "evil\xFF.xml", prefix + "out\xFE.xmd"});
    EXPECT_EQ(packed.status, 0) << packed.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() / "out\xFE.xmd"));
    EXPECT_EQ(RunResverWith({"version", prefix + "out\xFE.xmd"}).out, "1.2.3\n");
}

TEST(ResverPathBytes, InTheCLocale) {
    testing_support::ScopedThreadLocale locale("C");
    ExpectEachFileByItsOwnBytes();
}

TEST(ResverPathBytes, InAUtf8Locale) {
    testing_support::ScopedThreadLocale locale("C.UTF-8");
    ExpectEachFileByItsOwnBytes();
}

}  // namespace
