// The probe reads regular files only, and an open that fails for want of descriptors raises instead of
// passing for a missing package: a FIFO held open by a writer, a terminal or a device answers "0.0.0" at
// once, and a process with no descriptor left gets HResultError with EMFILE's HRESULT from the call.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "OskResourceVersionControl.h"
#include "entry/package_version.h"
#include "entry/version_compare.h"
#include "platform/hresult_error.h"
#include "tests/entry/sample_packages.h"
#include "tests/support/posix/exhausted_descriptors.h"
#include "tests/support/temp_files.h"

namespace {

using testing_support::NarrowPath;
using testing_support::TempDir;
using testing_support::WidePath;

TEST(HostileFiles, WhatIsNotARegularFileAnswersTheDefaultAtOnce) {
    TempDir dir;
    const auto fifo = dir.Path() / "package.xml";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A writer holds the FIFO open and has written a binary package's first bytes: reading the header
    // window, or the rest, would wait for ever.
    const int writer = open(fifo.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_NE(writer, -1);
    const std::string head = sample_packages::BinaryWithVersion(u"9.9").substr(0, 20);
    EXPECT_EQ(write(writer, head.data(), head.size()), static_cast<ssize_t>(head.size()));
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_NE(terminal, -1);
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    const std::filesystem::path terminalPath = ptsname(terminal);

    for (const std::filesystem::path& path : {fifo, terminalPath, std::filesystem::path("/dev/zero"),
                                              std::filesystem::path("/dev/null")}) {
        EXPECT_EQ(ReadPackageVersion(WidePath(path)), u"0.0.0") << path;
        EXPECT_EQ(CompareResPackageVersion("0.0.0", NarrowPath(path).c_str()), 0) << path;
    }
    close(terminal);
    close(writer);
}

TEST(HostileFiles, NoDescriptorLeftRaisesInsteadOfAnsweringTheDefault) {
    if (testing_support::TypeChecksNeedDescriptors()) {
        GTEST_SKIP() << "UndefinedBehaviorSanitizer's type checks need a descriptor; the other legs run this";
    }
    TempDir dir;
    const auto path = dir.Write("package.xml", sample_packages::TextWithVersion("1.2.3"));
    const std::string narrow = NarrowPath(path);
    const std::u16string wide = WidePath(path);
    const int32_t emfile = hresult::FromWin32(EMFILE);
    bool exhausted = false;
    int32_t mode = -1;
    using testing_support::HResultOf;
    using testing_support::RaisedWithoutDescriptors;
    EXPECT_EQ(HResultOf(RaisedWithoutDescriptors([&] { ReadPackageVersion(wide); }, &exhausted)), emfile);
    ASSERT_TRUE(exhausted);
    EXPECT_EQ(HResultOf(RaisedWithoutDescriptors([&] { SniffLoadMode(wide, &mode); }, &exhausted)), emfile);
    EXPECT_EQ(HResultOf(RaisedWithoutDescriptors([&] { ComparePackageVersion("1.2.3", narrow.c_str()); },
                                                 &exhausted)),
              emfile);
    // Through the shared library's export, whose exception leaves it unchanged.
    EXPECT_EQ(HResultOf(RaisedWithoutDescriptors([&] { CompareResPackageVersion("1.2.3", narrow.c_str()); },
                                                 &exhausted)),
              emfile);
    // With descriptors back, the same package answers.
    EXPECT_EQ(CompareResPackageVersion("1.2.3", narrow.c_str()), 0);
}

}  // namespace
