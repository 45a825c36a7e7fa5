// Whole-load throughput: CDocument::Load per mode and the version probe on generated packages of 4 and
// 64 MiB, next to the floor of reading the same file into memory.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "bench/package_generator.h"
#include "entry/package_version.h"
#include "tests/support/temp_files.h"
#include "xmldoc/document.h"
#include "xmlparser/xml_parser.h"

namespace {

using testing_support::TempDir;

enum Form { kUtf8 = 0, kUtf16 = 1, kBinary = 2 };
const char* const kFormNames[] = {"utf8", "utf16le", "binary"};

struct Corpus {
    TempDir dir;
    std::map<std::pair<int, int>, std::filesystem::path> files;  // (form, MiB) -> file
    std::map<int, std::u16string> texts;                          // MiB -> text
};

Corpus& Files() {
    static Corpus corpus;
    return corpus;
}

const std::filesystem::path& PackageFile(int form, int mebibytes) {
    Corpus& corpus = Files();
    auto found = corpus.files.find({form, mebibytes});
    if (found != corpus.files.end()) return found->second;
    const auto tree = bench::GeneratePackage(static_cast<std::size_t>(mebibytes) << 20);
    const std::u16string text = bench::ToXmlText(tree);
    corpus.texts[mebibytes] = text;
    corpus.files[{kUtf8, mebibytes}] = corpus.dir.Write("p" + std::to_string(mebibytes) + ".utf8.xml",
                                                        bench::Utf8Bytes(text));
    corpus.files[{kUtf16, mebibytes}] = corpus.dir.Write(
        "p" + std::to_string(mebibytes) + ".utf16.xml", "\xFF\xFE" + testing_support::Utf16LeBytes(text));
    corpus.files[{kBinary, mebibytes}] =
        corpus.dir.Write("p" + std::to_string(mebibytes) + ".bin", testing_support::EncodeBinaryPackage(tree));
    return corpus.files[{form, mebibytes}];
}

int64_t FileBytes(const std::filesystem::path& file) { return static_cast<int64_t>(std::filesystem::file_size(file)); }

void BM_Load(benchmark::State& state) {
    const int form = static_cast<int>(state.range(0));
    const auto& file = PackageFile(form, static_cast<int>(state.range(1)));
    const std::u16string path = testing_support::WidePath(file);
    const int32_t mode = form == kBinary ? KelXmlDoc::LoadModeBinary : KelXmlDoc::LoadModeTextUtf8;
    for (auto _ : state) {
        KelXmlDoc::CDocument document;
        if (!document.Load(path.c_str(), mode)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(document.GetRoot().name.data());
    }
    state.SetBytesProcessed(state.iterations() * FileBytes(file));
    state.SetLabel(kFormNames[form]);
}

void BM_ReadPackageVersion(benchmark::State& state) {
    const int form = static_cast<int>(state.range(0));
    const auto& file = PackageFile(form, static_cast<int>(state.range(1)));
    const std::u16string path = testing_support::WidePath(file);
    for (auto _ : state) {
        const std::u16string version = ReadPackageVersion(path);
        if (version != u"2.1.13") state.SkipWithError("wrong version");
    }
    state.SetBytesProcessed(state.iterations() * FileBytes(file));
    state.SetLabel(kFormNames[form]);
}

void BM_ReadFileOnly(benchmark::State& state) {
    const int form = static_cast<int>(state.range(0));
    const auto& file = PackageFile(form, static_cast<int>(state.range(1)));
    for (auto _ : state) {
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * FileBytes(file));
    state.SetLabel(kFormNames[form]);
}

void BM_ParseXmlText(benchmark::State& state) {
    const int mebibytes = static_cast<int>(state.range(0));
    PackageFile(kUtf8, mebibytes);
    const std::u16string& text = Files().texts[mebibytes];
    for (auto _ : state) {
        XmlParseResult result{};
        XmlParseNode* tree = ParseXmlText(text.c_str(), &result);
        if (tree == nullptr) state.SkipWithError("parse failed");
        ReleaseXmlParseTree(tree);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size() * sizeof(char16_t)));
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    for (int form : {kUtf8, kUtf16, kBinary}) {
        for (int mebibytes : {4, 64}) benchmark->Args({form, mebibytes});
    }
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime();
}

}  // namespace

BENCHMARK(BM_Load)->Apply(Sizes);
BENCHMARK(BM_ReadPackageVersion)->Apply(Sizes);
BENCHMARK(BM_ReadFileOnly)->Apply(Sizes);
BENCHMARK(BM_ParseXmlText)->Arg(4)->Arg(64)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
