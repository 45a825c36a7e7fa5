// Fails each allocation of one in-process resver run in turn, for `version`, both forms of `inspect`, and the
// writers with their output on standard output: resver either prints what it prints with memory to spare,
// or reports the failure on standard error with exit status 1, never dying of the exception and never
// printing anything but a beginning of the answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/faults/allocation_sweep.h"
#include "tests/faults/counting_allocator.h"
#include "tests/faults/sweep_packages.h"
#include "tests/support/temp_files.h"
#include "tests/tools/argument_list.h"
#include "tests/tools/case_label.h"
#include "tools/resver/run_resver.h"

namespace {

struct ResverCommand {
    const char* label;
    std::vector<std::string> arguments;  // PACKAGE stands for the package file's path
    std::string whileDoing;              // how resver names the work in its report; PACKAGE as above, quoted
    std::size_t package;                 // which of the sweep packages
    bool fromStandardInput;              // the package's bytes go to standard input as well
};

// The sweep packages run here: the UTF-8 one (which the probe reads with byte-order-mark detection, as resver
// does) and the binary one.
constexpr std::size_t kUtf8Package = 1;
constexpr std::size_t kBinaryPackage = 4;

std::string WithPackage(const std::string& text, const std::string& replacement) {
    const std::size_t at = text.find("PACKAGE");
    return at == std::string::npos ? text : text.substr(0, at) + replacement + text.substr(at + 7);
}

struct ResverRun {
    testing_support::InjectedRun injection;
    int status = -1;
    std::string out;
    std::string err;
};

// The arguments and the streams exist before the countdown starts: only resver's own allocations count.
ResverRun RunResverFailingAllocation(long n, const std::vector<std::string>& arguments, const std::string& input) {
    ArgumentList list(arguments);
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    ResverRun result;
    result.injection = testing_support::RunWithAllocationFailure(
        n, [&] { result.status = RunResver(list.Count(), list.Values(), in, out, err); });
    result.out = out.str();
    result.err = err.str();
    return result;
}

bool StartsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

class ResverAllocationSweep : public testing::TestWithParam<ResverCommand> {};

TEST_P(ResverAllocationSweep, EveryFailedAllocationIsReportedWithStatusOne) {
    const testing_support::SweepPackage package = testing_support::SweepPackages()[GetParam().package];
    testing_support::TempDir dir;
    const std::string path = testing_support::NarrowPath(dir.Write("package", package.bytes));
    std::vector<std::string> arguments;
    for (const std::string& argument : GetParam().arguments) arguments.push_back(WithPackage(argument, path));
    const std::string input = GetParam().fromStandardInput ? package.bytes : std::string();

    const ResverRun answered = RunResverFailingAllocation(0, arguments, input);
    ASSERT_EQ(answered.status, 0) << answered.err;
    ASSERT_FALSE(answered.out.empty());

    const std::string report = "resver: " + WithPackage(GetParam().whileDoing, "'" + path + "'") + ": ";
    // The library's failures, the output stream's own failure to grow, or a failure while the arguments are
    // taken apart: memory running out is worded one way, whichever layer noticed.
    const std::vector<std::string> reports = {report + "out of memory\n",
                                              report + "the output could not be written\n",
                                              "resver: reading the command line: out of memory\n"};
    long n = 1;
    for (;; ++n) {
        ASSERT_LT(n, 100000) << "resver never stopped allocating";
        const long liveBefore = testing_support::LiveObjectBlocks();
        bool injected = false;
        {
            const ResverRun run = RunResverFailingAllocation(n, arguments, input);
            injected = run.injection.injected;
            EXPECT_EQ(testing_support::DescribeFailure(run.injection.failure), "none") << "allocation " << n;
            if (!injected) {
                EXPECT_EQ(run.status, 0);
                EXPECT_EQ(run.out, answered.out);
                EXPECT_EQ(run.err, "");
            } else {
                const char* kind = testing_support::AllocationPointName(run.injection.point);
                EXPECT_EQ(run.status, 1) << "allocation " << n << ", " << kind;
                EXPECT_TRUE(StartsWith(answered.out, run.out))
                    << "allocation " << n << ", " << kind << ":\n" << run.out;
                EXPECT_NE(std::find(reports.begin(), reports.end(), run.err), reports.end())
                    << "allocation " << n << ", " << kind << ": " << run.err;
            }
        }
        EXPECT_EQ(testing_support::LiveObjectBlocks(), liveBefore) << "blocks lost after failing allocation " << n;
        if (!injected) break;
    }
    RecordProperty("allocations", static_cast<int>(n - 1));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ResverAllocationSweep,
    testing::Values(
        ResverCommand{"version", {"version", "PACKAGE"}, "reading the version of PACKAGE", kUtf8Package, false},
        ResverCommand{"inspect", {"inspect", "PACKAGE"}, "inspecting PACKAGE", kUtf8Package, false},
        ResverCommand{"inspect_json", {"inspect", "--json", "PACKAGE"}, "inspecting PACKAGE", kUtf8Package, false},
        ResverCommand{"inspect_binary", {"inspect", "PACKAGE"}, "inspecting PACKAGE", kBinaryPackage, false},
        ResverCommand{"pack", {"pack", "PACKAGE", "-"}, "packing PACKAGE into standard output", kUtf8Package, false},
        ResverCommand{"unpack", {"unpack", "PACKAGE", "-"}, "unpacking PACKAGE into standard output", kBinaryPackage,
                      false},
        ResverCommand{"set_version", {"set-version", "-", "3.0"}, "setting the version of standard input to '3.0'",
                      kUtf8Package, true}),
    CaseLabel());

}  // namespace
