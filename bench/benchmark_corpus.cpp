// Generates each size once, on first use, in all four forms.
#include "bench/benchmark_corpus.h"

#include <map>
#include <vector>

#include "tests/support/temp_files.h"

namespace bench {

namespace {

// State shared by every benchmark in the process: one scratch folder, and per size index the four
// written files (in kPackageForms order) and the text they were encoded from.
struct Corpus {
    testing_support::TempDir folder;
    std::map<int64_t, std::vector<std::filesystem::path>> files;  // size index -> files in kPackageForms order
    std::map<int64_t, std::u16string> texts;
};

// A function-local static, so the corpus is built on the first call and lasts until the program
// ends.
Corpus& TheCorpus() {
    static Corpus corpus;
    return corpus;
}

void Generate(int64_t sizeIndex) {
    Corpus& corpus = TheCorpus();
    // Each size is generated and written once; later calls for the same index return here.
    if (corpus.files.count(sizeIndex) != 0) return;
    GeneratedPackage package = GeneratePackage(SizeAt(sizeIndex).utf8Bytes);
    corpus.files[sizeIndex] = WritePackageFiles(corpus.folder.Path(), SizeAt(sizeIndex), package);
    // The text is moved only after WritePackageFiles has encoded the three text forms from it;
    // moving it earlier would leave them empty.
    corpus.texts[sizeIndex] = std::move(package.text);
}

}  // namespace

const PackageSize& SizeAt(int64_t index) { return kPackageSizes[index]; }

const std::filesystem::path& CorpusFile(PackageForm form, int64_t sizeIndex) {
    Generate(sizeIndex);
    // The enum value indexes the vector because both follow kPackageForms order, so Binary (3)
    // picks the fourth file. The reference stays valid since map entries are never erased.
    return TheCorpus().files[sizeIndex][static_cast<std::size_t>(form)];
}

const std::u16string& CorpusText(int64_t sizeIndex) {
    Generate(sizeIndex);
    return TheCorpus().texts[sizeIndex];
}

int64_t FileBytes(const std::filesystem::path& file) { return static_cast<int64_t>(std::filesystem::file_size(file)); }

void ForEachSize(benchmark::internal::Benchmark* benchmark, std::vector<int64_t> prefix) {
    // With prefix {2}, this registers the argument lists {2,0}, {2,1} and {2,2}.
    for (int64_t index = 0; index < static_cast<int64_t>(std::size(kPackageSizes)); ++index) {
        std::vector<int64_t> arguments = prefix;
        arguments.push_back(index);
        benchmark->Args(arguments);
    }
    // Unit and real time are set once, after all argument lists, and apply to every case.
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime();
}

std::string CaseLabel(PackageForm form, int64_t sizeIndex) {
    return std::string(PackageFormLabel(form)) + "/" + SizeAt(sizeIndex).label;
}

}  // namespace bench
