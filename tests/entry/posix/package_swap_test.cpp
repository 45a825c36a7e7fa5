// A package that is replaced by its other form while it is probed, as updates commonly replace files (a new
// file renamed over the old one), is read in one piece: the probe looks at the header and reads the package
// through the same handle, so it never takes a text for binary or a binary package for text. (On Windows a
// rename over the package holds it for deletion for a moment, and the probe, which shares reading only, may
// then not open it at all: that answers "0.0.0" by its sharing rule, so the test runs where files have none.)
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "entry/package_version.h"
#include "tests/entry/sample_packages.h"
#include "tests/support/temp_files.h"

TEST(PackageSwap, APackageReplacedByItsOtherFormIsReadWhole) {
    testing_support::TempDir dir;
    const std::filesystem::path package = dir.Path() / "package";
    const std::filesystem::path forms[] = {
        dir.Write("text", sample_packages::TextWithVersion("2.1.13")),
        dir.Write("binary", sample_packages::BinaryWithVersion(u"2.1.13")),
    };
    std::filesystem::copy_file(forms[0], package);

    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        for (unsigned round = 0; !stop.load(); ++round) {
            const std::filesystem::path next = dir.Path() / ("next" + std::to_string(round));
            std::error_code failed;
            std::filesystem::copy_file(forms[round % 2], next, failed);
            if (!failed) std::filesystem::rename(next, package, failed);
            if (failed) std::filesystem::remove(next, failed);
        }
    });
    const std::u16string path = testing_support::WidePath(package);
    int wrong = 0;
    for (int call = 0; call < 300; ++call) {
        if (ReadPackageVersion(path) != u"2.1.13") ++wrong;
    }
    stop = true;
    swapper.join();
    EXPECT_EQ(wrong, 0);
}
