// A text nested ten million levels deep costs the version probe memory in proportion to its depth, not
// the many objects a tree would: each open element keeps its name and a unit or so more.
#include <gtest/gtest.h>

#include <string>

#include "entry/package_version.h"
#include "tests/faults/counting_allocator.h"
#include "tests/support/temp_files.h"

TEST(DeepNestMemory, TenMillionOpenLevelsTakeLessThanFourTimesTheText) {
    constexpr std::size_t kLevels = 10000000;
    std::string text = "<Package Version=\"4.2\">";
    text.reserve(text.size() + 3 * kLevels);
    for (std::size_t level = 0; level < kLevels; ++level) text += "<a>";
    testing_support::TempDir dir;
    const auto file = dir.Write("deep.xml", text);
    const std::u16string path = testing_support::WidePath(file);
    text = std::string();

    testing_support::ResetPeakObjectBytes();
    const std::size_t before = testing_support::LiveObjectBytes();
    EXPECT_EQ(ReadPackageVersion(path), u"4.2");
    const std::size_t peak = testing_support::PeakObjectBytes() - before;
    RecordProperty("peak_bytes", static_cast<int>(peak / 1024));
    EXPECT_LT(peak, 4 * (3 * kLevels));
}
