// What the version probe makes of a misbehaving disk, call by call. It opens the package once: one read of
// the 12 header bytes, then, for text, the size and the body's reads (the header's bytes are not read
// again); for binary, a seek back to the start and the stream reader's refills, exactly a load's. A read
// that fails or comes up short of the size, before the text's end, means the package could not be read:
// "0.0.0". A load in that case would go on with a text cut short and might answer from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/package_version.h"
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

const std::string kText = "<Package Version=\"2.1.13\"><Item/></Package>";
// A text that ends at a zero byte early in a body longer than the probe's first read of it.
const std::string kTextEndingEarly = "<Package Version=\"7\"/>" + std::string(1, '\0') + std::string(200000, 'x');

struct ProbeOutcome {
    std::u16string version;
    int reads;
    int seeks;
};

ProbeOutcome ProbeWithFaults(const std::string& bytes, const std::vector<FileFault>& faults) {
    testing_support::TempDir dir;
    const auto file = dir.Write("package", bytes);
    const testing_support::InjectedFileFaults injected(faults);
    ProbeOutcome outcome;
    outcome.version = ReadPackageVersion(testing_support::WidePath(file));
    outcome.reads = injected.Calls(FileCall::Read);
    outcome.seeks = injected.Calls(FileCall::Seek);
    return outcome;
}

struct TextFaultCase {
    const char* label;
    std::string bytes;
    std::vector<FileFault> faults;
    std::u16string version;
    int reads;
};

void PrintTo(const TextFaultCase& row, std::ostream* out) { *out << row.label; }

class ProbeTextFileFault : public testing::TestWithParam<TextFaultCase> {};

TEST_P(ProbeTextFileFault, AnswersOnlyFromThePackageAsItIs) {
    const ProbeOutcome outcome = ProbeWithFaults(GetParam().bytes, GetParam().faults);
    EXPECT_EQ(testing_support::Narrow(outcome.version), testing_support::Narrow(GetParam().version));
    EXPECT_EQ(outcome.reads, GetParam().reads);
    // A text is read front to back through the one handle.
    EXPECT_EQ(outcome.seeks, 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryCall, ProbeTextFileFault,
    testing::Values(
        TextFaultCase{"undisturbed", kText, {}, u"2.1.13", 2},
        // The header decides the form; bytes it did not get are not known to be zero.
        TextFaultCase{"header_read_fails", kText, {FailedCall(FileCall::Read, 1)}, u"0.0.0", 1},
        TextFaultCase{"header_read_short", kText, {ShortRead(1, 5)}, u"0.0.0", 1},
        TextFaultCase{"size_fails", kText, {FailedCall(FileCall::QuerySize, 1)}, u"0.0.0", 1},
        TextFaultCase{"body_read_fails", kText, {FailedCall(FileCall::Read, 2)}, u"0.0.0", 2},
        // The first 32 bytes hold the root's whole start tag: a load would answer 2.1.13 from them.
        TextFaultCase{"body_read_short", kText, {ShortRead(2, 20)}, u"0.0.0", 2},
        // The zero byte arrives in the first read of the body; what follows it is never read, so a disk
        // that fails there changes nothing (a load, which reads it all, would find no text at all).
        TextFaultCase{"read_after_the_text_fails", kTextEndingEarly, {FailedCall(FileCall::Read, 3)}, u"7", 2}),
    CaseLabel());

// The binary table of a load's faults, each shifted past the probe's own header read and seek back: the
// probe answers the version of the tree the load makes under the same fault.
const std::vector<std::vector<FileFault>> kLoadFaults = {
    {},
    {FailedCall(FileCall::Read, 1)},
    {ShortRead(1, 20)},
    {ShortRead(1, 20), ShortRead(2, 30)},
    {ShortRead(1, 20), FailedCall(FileCall::Seek, 1)},
    {ShortRead(1, 20), FailedCall(FileCall::Seek, 2)},
    {ShortRead(1, 20), FailedCall(FileCall::Read, 2)},
    {ShortRead(1, 54)},
    {ShortRead(1, 60), FailedCall(FileCall::Read, 2)},
};

std::u16string LoadedVersion(const std::string& bytes, const std::vector<FileFault>& faults) {
    testing_support::TempDir dir;
    const auto file = dir.Write("package", bytes);
    KelXmlDoc::CDocument document;
    const testing_support::InjectedFileFaults injected(faults);
    if (!document.Load(testing_support::WidePath(file).c_str(), KelXmlDoc::LoadModeBinary)) return u"(failed)";
    return document.GetRoot().GetAttribute(u"Version", u"0.0.0");
}

TEST(ProbeBinaryFileFault, EveryFaultOfALoadGivesTheLoadsAnswer) {
    const std::string example = testing_support::ExamplePackage();
    for (const std::vector<FileFault>& faults : kLoadFaults) {
        std::vector<FileFault> shifted = faults;
        for (FileFault& fault : shifted) {
            if (fault.call == FileCall::Read || fault.call == FileCall::Seek) ++fault.nth;
        }
        const std::u16string expected = LoadedVersion(example, faults);
        EXPECT_EQ(testing_support::Narrow(ProbeWithFaults(example, shifted).version), testing_support::Narrow(expected))
            << "fault set " << (&faults - kLoadFaults.data());
    }
}

TEST(ProbeBinaryFileFault, TheProbesOwnCallsFailToTheDefault) {
    const std::string example = testing_support::ExamplePackage();
    EXPECT_EQ(ProbeWithFaults(example, {}).version, u"1.0");
    // Without all 12 header bytes the package cannot be told to be binary, nor read as the text it is not.
    EXPECT_EQ(ProbeWithFaults(example, {FailedCall(FileCall::Read, 1)}).version, u"0.0.0");
    EXPECT_EQ(ProbeWithFaults(example, {ShortRead(1, 11)}).version, u"0.0.0");
    EXPECT_EQ(ProbeWithFaults(example, {FailedCall(FileCall::Seek, 1)}).version, u"0.0.0");
}

}  // namespace
