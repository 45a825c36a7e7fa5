// What a binary load makes of a misbehaving disk, call by call. The stream reader's reads are all or nothing
// and a short one ends the data for the records still owed; a failed read delivers nothing; a refill that
// cannot move back over the unconsumed tail reads on from wherever the file position stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/faults/file_call_faults.h"
#include "tests/support/binary_package.h"
#include "tests/support/temp_files.h"
#include "tests/tools/case_label.h"
#include "tests/xmldoc/tree_dump.h"
#include "xmldoc/document.h"

namespace {

using testing_support::FailedCall;
using testing_support::FileCall;
using testing_support::FileFault;
using testing_support::ShortRead;

// The 70-byte example: marker (0-13), name "Pkg" (14-25), empty text (26-29), A = 1 (30-33), "Version"
// (34-53), "1.0" (54-65), N = 0 (66-69).
const std::string kExample = testing_support::ExamplePackage();

// The first refill delivers bytes 0-19: the marker, the name's header and 2 of its 8 data bytes.
constexpr uint32_t kFirstRefill = 20;

struct BinaryFaultCase {
    const char* label;
    std::vector<FileFault> faults;
    const char* tree;
    int reads;  // the reads the load made
    int seeks;
};

void PrintTo(const BinaryFaultCase& row, std::ostream* out) { *out << row.label; }

class BinaryLoadFileFault : public testing::TestWithParam<BinaryFaultCase> {};

TEST_P(BinaryLoadFileFault, ReadsWhatTheStreamRulesGive) {
    testing_support::TempDir dir;
    const auto file = dir.Write("package.xmd", kExample);
    KelXmlDoc::CDocument document;
    bool loaded = false;
    int reads = 0;
    int seeks = 0;
    {
        const testing_support::InjectedFileFaults injected(GetParam().faults);
        loaded = document.Load(testing_support::WidePath(file).c_str(), KelXmlDoc::LoadModeBinary);
        reads = injected.Calls(FileCall::Read);
        seeks = injected.Calls(FileCall::Seek);
    }
    // A binary read never fails; what it makes of the file is the whole answer.
    EXPECT_TRUE(loaded);
    EXPECT_EQ(testing_support::DumpTree(document.GetRoot()), GetParam().tree);
    EXPECT_EQ(reads, GetParam().reads);
    EXPECT_EQ(seeks, GetParam().seeks);
}

INSTANTIATE_TEST_SUITE_P(
    EveryCall, BinaryLoadFileFault,
    testing::Values(
        // One read of the whole buffer serves the whole file.
        BinaryFaultCase{"undisturbed", {}, "Pkg[Version=1.0]", 1, 0},
        // The marker's header finds nothing: the data has ended, so no attribute or child is added. The next
        // refill reads from offset 0 again, so the marker is taken for the root's name and "Pkg" for its text.
        BinaryFaultCase{"first_read_fails", {FailedCall(FileCall::Read, 1)}, "<XMD\"Pkg\"", 2, 0},
        // The name's data straddles the end of the short buffer: the refill moves back over the 2 bytes
        // left (a position query and a seek) and reads on; nothing is lost.
        BinaryFaultCase{"first_read_short", {ShortRead(1, kFirstRefill)}, "Pkg[Version=1.0]", 2, 2},
        BinaryFaultCase{"both_reads_short", {ShortRead(1, kFirstRefill), ShortRead(2, 30)}, "Pkg[Version=1.0]", 3, 4},
        // Without the move back the refill reads on from offset 20: the name is "kg", the next header
        // announces 1 byte, the attribute count reads 0x10000000 and the first attribute's strings announce
        // more than the file holds, which ends the data after that one empty attribute.
        BinaryFaultCase{"position_query_fails", {ShortRead(1, kFirstRefill), FailedCall(FileCall::Seek, 1)},
                        "kg[=]", 4, 5},
        BinaryFaultCase{"seek_back_fails", {ShortRead(1, kFirstRefill), FailedCall(FileCall::Seek, 2)}, "kg[=]", 4,
                        6},
        // The refill delivers nothing: the name reads as empty and the data has ended. The next refill reads
        // from offset 18, where the failed one should have: its header announces 107 bytes, more than remain.
        BinaryFaultCase{"refill_fails", {ShortRead(1, kFirstRefill), FailedCall(FileCall::Read, 2)}, "", 4, 4}),
    CaseLabel());

}  // namespace
