// Fails each allocation of one in-process resver run in turn, for `version` and both forms of `inspect`:
// resver either prints what it prints with memory to spare, or reports the failure on standard error with
// exit status 1, never dying of the exception and never printing anything but a beginning of the answer.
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
    std::vector<std::string> arguments;  // before the package path
    const char* whileDoing;              // how resver names the work in its report, before the quoted path
};

struct ResverRun {
    testing_support::InjectedRun injection;
    int status = -1;
    std::string out;
    std::string err;
};

// The arguments and both streams exist before the countdown starts: only resver's own allocations count.
ResverRun RunResverFailingAllocation(long n, const std::vector<std::string>& arguments) {
    ArgumentList list(arguments);
    std::istringstream in;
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
    // The UTF-8 package: the probe reads it with byte-order-mark detection, as resver does.
    const testing_support::SweepPackage package = testing_support::SweepPackages()[1];
    testing_support::TempDir dir;
    const std::string path = testing_support::NarrowPath(dir.Write("package.xml", package.bytes));
    std::vector<std::string> arguments = GetParam().arguments;
    arguments.push_back(path);

    const ResverRun answered = RunResverFailingAllocation(0, arguments);
    ASSERT_EQ(answered.status, 0) << answered.err;
    ASSERT_FALSE(answered.out.empty());

    const std::string report = std::string("resver: ") + GetParam().whileDoing + " '" + path + "': ";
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
            const ResverRun run = RunResverFailingAllocation(n, arguments);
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
    VersionAndInspect, ResverAllocationSweep,
    testing::Values(ResverCommand{"version", {"version"}, "reading the version of"},
                    ResverCommand{"inspect", {"inspect"}, "inspecting"},
                    ResverCommand{"inspect_json", {"inspect", "--json"}, "inspecting"}),
    CaseLabel());

}  // namespace
