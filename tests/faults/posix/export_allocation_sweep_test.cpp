// Fails each allocation of one CompareResPackageVersion call in turn, from outside, for every kind of
// package: the call either answers right or raises std::bad_alloc or HResultError(E_OUTOFMEMORY), and gives
// back every block and file. On Linux the export's failures are plain C++ exceptions, so a test can catch
// them. This program holds its own build of the export, so the countdown reaches all of its allocations;
// the shipped shared library is swept too, where only its object allocations (through the replaced
// operator new) can be made to fail.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <set>
#include <string>

#include "OskResourceVersionControl.h"
#include "platform/allocation_faults.h"
#include "tests/faults/allocation_sweep.h"
#include "tests/faults/counting_allocator.h"
#include "tests/faults/open_file_watch.h"
#include "tests/faults/sweep_packages.h"
#include "tests/support/temp_files.h"
#include "tests/tools/case_label.h"
#include "xmldoc/document.h"

namespace {

using platform::AllocationPoint;
using testing_support::SweepPackage;

using CompareFunction = int (*)(const char*, const char*);

// Orders before the packages' 2.0; against the "0.0.0" of a package that failed to load it would order after.
constexpr char kOlderVersion[] = "1.5";
constexpr int kRightAnswer = -1;

// As a load reports it, except that the probe will not answer from a body it could not hold either.
std::string PromisedFailure(AllocationPoint point) {
    return point == AllocationPoint::TextBuffer ? "std::bad_alloc" : testing_support::PromisedLoadFailure(point);
}

struct SweepResult {
    long allocations = -1;                 // how many the call makes
    std::set<AllocationPoint> kindsFailed;  // the kinds of those the sweep made fail
};

// Fails each allocation of one call of `compare` on the package in turn.
SweepResult SweepCompare(CompareFunction compare, const SweepPackage& package) {
    testing_support::TempDir dir;
    const auto file = dir.Write("package", package.bytes);
    const std::string path = testing_support::NarrowPath(file);
    SweepResult result;
    for (long n = 1;; ++n) {
        if (n >= 100000) {
            ADD_FAILURE() << "the call never stopped allocating";
            return result;
        }
        const testing_support::OpenFileWatch watch(file);
        const long liveBefore = testing_support::LiveObjectBlocks();
        constexpr int kNoAnswer = 99;
        int answer = kNoAnswer;
        const auto run =
            testing_support::RunWithAllocationFailure(n, [&] { answer = compare(kOlderVersion, path.c_str()); });
        if (!run.injected) {
            EXPECT_EQ(testing_support::DescribeFailure(run.failure), "none");
            EXPECT_EQ(answer, kRightAnswer);
        } else {
            // A failed allocation never comes back as an answer, right or wrong.
            EXPECT_EQ(answer, kNoAnswer) << "allocation " << n;
            EXPECT_EQ(testing_support::DescribeFailure(run.failure), PromisedFailure(run.point))
                << "allocation " << n << ", " << testing_support::AllocationPointName(run.point);
        }
        EXPECT_EQ(testing_support::LiveObjectBlocks(), liveBefore) << "blocks lost after failing allocation " << n;
        EXPECT_TRUE(watch.NothingLeftOpen()) << "a file was left open after failing allocation " << n;
        if (!run.injected) {
            result.allocations = n - 1;
            return result;
        }
        result.kindsFailed.insert(run.point);
    }
}

// The export builds no tree: a text package costs it objects only (its windows and the names of open
// elements), a binary one the stream reader's buffer and the pool blocks of the root's attribute strings.
std::set<AllocationPoint> ProbeAllocationKinds(const SweepPackage& package) {
    if (package.mode != KelXmlDoc::LoadModeBinary) return {AllocationPoint::Object};
    return {AllocationPoint::Object, AllocationPoint::PoolChunk, AllocationPoint::PoolChunkList};
}

class ExportAllocationSweep : public testing::TestWithParam<SweepPackage> {};

TEST_P(ExportAllocationSweep, EveryFailedAllocationRaisesAndNeverAnswersWrong) {
    const SweepResult result = SweepCompare(&CompareResPackageVersion, GetParam());
    RecordProperty("allocations", static_cast<int>(result.allocations));
    EXPECT_EQ(result.kindsFailed, ProbeAllocationKinds(GetParam()));
}

// The shipped library, loaded on its own: its heap blocks count down in its own copy of the countdown, which
// a test cannot reach, but its objects come from this program's operator new.
class SharedLibrary {
public:
    SharedLibrary() : handle_(dlopen(OSK_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL)) {}
    ~SharedLibrary() {
        if (handle_ != nullptr) dlclose(handle_);
    }
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    CompareFunction Compare() const {
        return handle_ == nullptr ? nullptr
                                  : reinterpret_cast<CompareFunction>(dlsym(handle_, "CompareResPackageVersion"));
    }

private:
    void* handle_;
};

TEST_P(ExportAllocationSweep, TheSharedLibraryRaisesForEveryFailedObjectAllocation) {
    const SharedLibrary library;
    const CompareFunction compare = library.Compare();
    ASSERT_NE(compare, nullptr) << dlerror();
    ASSERT_NE(compare, &CompareResPackageVersion) << "the shared library's own export must be the one swept";
    const SweepResult result = SweepCompare(compare, GetParam());
    RecordProperty("allocations", static_cast<int>(result.allocations));
    EXPECT_EQ(result.kindsFailed, std::set<AllocationPoint>{AllocationPoint::Object});
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfPackage, ExportAllocationSweep,
                         testing::ValuesIn(testing_support::SweepPackages()), CaseLabel());

}  // namespace
