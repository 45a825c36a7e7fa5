// Replays every file kept under fuzz/corpus/<target>/ through that target's body, built by this platform's
// ordinary compiler: the seeds and every input that fuzzing turned into a regression stay checked on every
// leg, wine included, without libFuzzer. A broken property aborts the program (fuzz_support::Check).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/fuzz_targets.h"

namespace {

struct FuzzTarget {
    const char* name;  // the program, and its folder under fuzz/corpus
    int (*body)(const uint8_t* data, std::size_t size);
};

const FuzzTarget kTargets[] = {
    {"fuzz_xml_parser", FuzzXmlParser},
    {"fuzz_text_document", FuzzTextDocument},
    {"fuzz_binary_document", FuzzBinaryDocument},
    {"fuzz_version_probe", FuzzVersionProbe},
    {"fuzz_version_compare", FuzzVersionCompare},
    {"fuzz_memory_pool", FuzzMemoryPool},
};

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class CorpusReplay : public testing::TestWithParam<FuzzTarget> {};

TEST_P(CorpusReplay, EveryCorpusFileKeepsTheTargetsProperties) {
    // OSK_FUZZ_CORPUS is absolute; for the Windows build it names the Linux folder through wine's drive Z:.
    const std::filesystem::path folder = std::filesystem::path(OSK_FUZZ_CORPUS) / GetParam().name;
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder.string();
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << "no corpus in " << folder.string();

    for (const auto& file : files) {
        // Named before it runs: a broken property or a crash ends the program, and this line says where.
        std::fprintf(stderr, "replaying %s/%s\n", GetParam().name, file.filename().string().c_str());
        const std::vector<uint8_t> bytes = ReadFileBytes(file);
        EXPECT_EQ(GetParam().body(bytes.data(), bytes.size()), 0) << file.string();
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay, testing::ValuesIn(kTargets),
                         [](const testing::TestParamInfo<FuzzTarget>& row) { return std::string(row.param.name); });

}  // namespace
