// What pack, unpack and set-version write onto, on POSIX: a symbolic link is written through and stays a
// link, a FIFO, device or folder is refused without being opened, a replaced file keeps its mode and owner,
// and a file-size limit fails the write cleanly instead of killing resver with SIGXFSZ.
#include <gtest/gtest.h>

#include <climits>
#include <system_error>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/binary_package.h"
#include "tests/support/temp_files.h"
#include "tests/tools/case_label.h"
#include "tests/tools/resver_outcome.h"
#include "tests/tools/written_files.h"

namespace {

using testing_support::NarrowPath;
using testing_support::TempDir;

const std::string kText = "<P Version=\"1.5\"/>";

std::string Packed() { return testing_support::EncodeBinaryPackage({u"P", u"", {{u"Version", u"1.5"}}, {}}); }

ResverOutcome Pack(const std::filesystem::path& text, const std::string& target) {
    return RunResverWith({"pack", NarrowPath(text), target});
}

TEST(ReplacementTargetTest, ASymbolicLinkIsWrittenThroughAndStaysALink) {
    TempDir folder;
    const auto text = folder.Write("package.xml", kText);
    std::filesystem::create_directory(folder.Path() / "real");
    const auto real = folder.Write("real/package.xmd", "old");
    // A relative link to a relative link to the file.
    std::filesystem::create_symlink("real/package.xmd", folder.Path() / "first");
    std::filesystem::create_symlink("first", folder.Path() / "second");

    const ResverOutcome outcome = Pack(text, NarrowPath(folder.Path() / "second"));
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(FileBytes(real), Packed());
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / "second"));
    EXPECT_EQ(std::filesystem::read_symlink(folder.Path() / "second"), "first");
    EXPECT_EQ(std::filesystem::read_symlink(folder.Path() / "first"), "real/package.xmd");
    EXPECT_EQ(FolderEntries(folder.Path() / "real"), std::vector<std::string>{"package.xmd"});
}

TEST(ReplacementTargetTest, ADanglingLinkGetsItsFile) {
    TempDir folder;
    const auto text = folder.Write("package.xml", kText);
    std::filesystem::create_symlink(folder.Path() / "made.xmd", folder.Path() / "link");
    ASSERT_EQ(Pack(text, NarrowPath(folder.Path() / "link")).status, 0);
    EXPECT_EQ(FileBytes(folder.Path() / "made.xmd"), Packed());
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / "link"));
}

TEST(ReplacementTargetTest, SetVersionThroughALinkChangesTheFileItLeadsTo) {
    TempDir folder;
    const auto real = folder.Write("package.xml", kText);
    std::filesystem::create_symlink("package.xml", folder.Path() / "link.xml");
    ASSERT_EQ(RunResverWith({"set-version", NarrowPath(folder.Path() / "link.xml"), "1.6"}).status, 0);
    EXPECT_EQ(FileBytes(real), "<P Version=\"1.6\"/>");
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / "link.xml"));
}

struct SpecialTargetCase {
    const char* label;
    const char* kind;  // how the refusal names it
};

class SpecialTargetTest : public testing::TestWithParam<SpecialTargetCase> {};

// Made in the test, so every kind is there whatever the machine has: a FIFO held open by a writer, a
// character device reached through a link, a pipe named by /proc/self/fd, a folder.
TEST_P(SpecialTargetTest, IsRefusedUnopenedAndLeftAsItWas) {
    TempDir folder;
    const auto text = folder.Write("package.xml", kText);
    const std::string label = GetParam().label;
    std::filesystem::path target = folder.Path() / "target";
    int pipeEnds[2] = {-1, -1};
    int heldWriter = -1;
    if (label == "fifo") {
        ASSERT_EQ(mkfifo(target.c_str(), 0600), 0);
        // A reader end kept open too, so that the writer's open does not wait and a wrongly opened FIFO
        // would take the bytes instead of blocking the test.
        heldWriter = open(target.c_str(), O_RDWR | O_NONBLOCK);
        ASSERT_NE(heldWriter, -1);
    } else if (label == "character_device_through_a_link") {
        std::filesystem::create_symlink("/dev/null", target);
    } else if (label == "pipe_through_proc_self_fd") {
        ASSERT_EQ(pipe(pipeEnds), 0);
        target = "/proc/self/fd/" + std::to_string(pipeEnds[1]);
    } else {
        std::filesystem::create_directory(target);
    }
    const std::vector<std::string> before = FolderEntries(folder.Path());

    const ResverOutcome outcome = Pack(text, NarrowPath(target));
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "resver: packing '" + NarrowPath(text) + "' into '" + NarrowPath(target) + "': '" +
                               NarrowPath(target) + "' is " + GetParam().kind +
                               ", not a regular file, so it is not replaced (- writes to standard output)\n");
    EXPECT_EQ(FolderEntries(folder.Path()), before);
    if (label == "character_device_through_a_link") {
        EXPECT_TRUE(std::filesystem::is_symlink(target));
    }
    if (pipeEnds[0] != -1) {
        // Nothing went into the pipe.
        fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
        char byte;
        EXPECT_EQ(read(pipeEnds[0], &byte, 1), -1);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
    }
    if (heldWriter != -1) close(heldWriter);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialTargetTest,
                         testing::Values(SpecialTargetCase{"fifo", "a FIFO (named pipe)"},
                                         SpecialTargetCase{"character_device_through_a_link", "a character device"},
                                         SpecialTargetCase{"pipe_through_proc_self_fd", "a FIFO (named pipe)"},
                                         SpecialTargetCase{"folder", "a folder"}),
                         CaseLabel());

TEST(ReplacementTargetTest, AReplacedFileKeepsItsModeAndOwner) {
    TempDir folder;
    const auto text = folder.Write("package.xml", kText);
    const auto target = folder.Write("package.xmd", "old");
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    // Only a privileged user may give a file away; others keep the owner they have anyway.
    const bool privileged = geteuid() == 0;
    if (privileged) {
        ASSERT_EQ(chown(target.c_str(), 4321, 8765), 0);
    }

    ASSERT_EQ(Pack(text, NarrowPath(target)).status, 0);
    struct stat status;
    ASSERT_EQ(stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    if (privileged) {
        EXPECT_EQ(status.st_uid, 4321u);
        EXPECT_EQ(status.st_gid, 8765u);
    }
    EXPECT_EQ(FileBytes(target), Packed());

    // A read-only file is replaced all the same (the folder is writable) and stays read-only.
    ASSERT_EQ(chmod(target.c_str(), 0444), 0);
    ASSERT_EQ(RunResverWith({"unpack", NarrowPath(target), NarrowPath(target)}).status, 0);
    ASSERT_EQ(stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0444u);
}

struct LimitCase {
    const char* label;
    std::vector<std::string> arguments;  // PACKAGE stands for the file written
    std::string package;
};

class FileSizeLimitTest : public testing::TestWithParam<LimitCase> {};

// Under `ulimit -f 0` the first byte written exceeds the limit. The run happens in a child process, which the
// limit and a SIGXFSZ would otherwise end.
TEST_P(FileSizeLimitTest, TheWriteFailsTheTemporaryFileGoesAndTheStatusIsOne) {
    TempDir folder;
    const auto input = folder.Write("input", GetParam().package == "binary" ? Packed() : kText);
    const auto target = folder.Write("target", kText);
    std::vector<std::string> arguments;
    for (const std::string& argument : GetParam().arguments) {
        arguments.push_back(argument == "INPUT" ? NarrowPath(input) : argument == "TARGET" ? NarrowPath(target) : argument);
    }
    const std::vector<std::string> before = FolderEntries(folder.Path());

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        const struct rlimit none = {0, RLIM_INFINITY};
        if (setrlimit(RLIMIT_FSIZE, &none) != 0) _exit(10);
        const ResverOutcome outcome = RunResverWith(arguments);
        const bool said = outcome.err.find("cannot write the temporary file") != std::string::npos &&
                          outcome.err.find(std::generic_category().message(EFBIG)) != std::string::npos;
        _exit(outcome.status == 1 && said ? 0 : 20 + outcome.status);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(FolderEntries(folder.Path()), before);
    EXPECT_EQ(FileBytes(target), kText);
}

INSTANTIATE_TEST_SUITE_P(
    Writers, FileSizeLimitTest,
    testing::Values(LimitCase{"pack", {"pack", "INPUT", "TARGET"}, "text"},
                    LimitCase{"unpack", {"unpack", "INPUT", "TARGET"}, "binary"},
                    LimitCase{"set_version", {"set-version", "TARGET", "2"}, "text"}),
    CaseLabel());

struct UnexaminableCase {
    const char* label;
    int error;  // what the system says about the path
};

class UnexaminablePathTest : public testing::TestWithParam<UnexaminableCase> {};

// "exists: no" only when nothing is there: a path the system will not look at says why.
TEST_P(UnexaminablePathTest, IsReportedWithTheSystemsReason) {
    TempDir folder;
    std::string path;
    if (GetParam().error == ENAMETOOLONG) {
        path = NarrowPath(folder.Path()) + "/" + std::string(PATH_MAX, 'n');
    } else {
        std::filesystem::create_symlink("loop", folder.Path() / "loop");
        path = NarrowPath(folder.Path() / "loop") + "/package.xml";
    }
    const std::string reason = std::generic_category().message(GetParam().error);
    const ResverOutcome person = RunResverWith({"inspect", path});
    EXPECT_NE(person.out.find("\nexists: cannot tell (" + reason + ")\n"), std::string::npos) << person.out;
    const ResverOutcome json = RunResverWith({"inspect", "--json", path});
    EXPECT_NE(json.out.find(R"("exists":null,"format":null,"encoding":null,"loaded":false,"error":")" + reason +
                            R"(","version":"0.0.0","reasons":[{"code":"not-examined","text":"the path cannot be )"
                            R"(examined: )" + reason + "\"}]"),
              std::string::npos)
        << json.out;
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnexaminablePathTest,
                         testing::Values(UnexaminableCase{"name_longer_than_path_max", ENAMETOOLONG},
                                         UnexaminableCase{"link_loop", ELOOP}),
                         CaseLabel());

TEST(UnexaminablePathTest, AFolderThatMayNotBeSearchedHidesItsFilesWithoutDenyingThem) {
    if (geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind a privileged user";
    TempDir folder;
    const auto package = folder.Write("closed/package.xml", kText);
    ASSERT_EQ(chmod((folder.Path() / "closed").c_str(), 0), 0);
    const ResverOutcome person = RunResverWith({"inspect", NarrowPath(package)});
    chmod((folder.Path() / "closed").c_str(), 0700);
    EXPECT_NE(person.out.find("\nexists: cannot tell (" + std::generic_category().message(EACCES) + ")\n"),
              std::string::npos)
        << person.out;
}

// A character device is no package: whether it opens or not, its 0.0.0 comes with a reason.
TEST(UnexaminablePathTest, DevNullReadsAsZeroWithAReason) {
    const ResverOutcome outcome = RunResverWith({"version", "/dev/null"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "0.0.0\n");
    EXPECT_EQ(outcome.err.rfind("resver: note: '/dev/null' reads as version 0.0.0 by default: ", 0), 0u) << outcome.err;
}

}  // namespace
