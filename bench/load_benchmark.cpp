// Whole loads of the generated packages: the export's full call through the shared library, CDocument::Load
// per mode, and the floor of reading the same file into memory.
#include <benchmark/benchmark.h>

#include "OskResourceVersionControl.h"
#include "bench/benchmark_corpus.h"
#include "bench/read_whole_file.h"
#include "tests/support/temp_files.h"
#include "xmldoc/document.h"

namespace {

using bench::CorpusFile;
using bench::PackageForm;

// Argument 0 always holds the form, because EveryForm and FormsAndModes both put the form first.
PackageForm FormOf(const benchmark::State& state) { return static_cast<PackageForm>(state.range(0)); }

// The export reads every text package in its thread's locale unless a byte-order mark says otherwise.
void BM_CompareResPackageVersion(benchmark::State& state) {
    // Arguments here are {form, size}, so the size index is argument 1.
    const int64_t size = state.range(1);
    const auto& file = CorpusFile(FormOf(state), size);
    const std::string path = testing_support::NarrowPath(file);
    for (auto _ : state) {
        // The generator writes Version "2.1.13" on the root, so any nonzero result marks the case
        // as failed instead of timing a wrong path.
        if (CompareResPackageVersion("2.1.13", path.c_str()) != 0) state.SkipWithError("wrong version");
    }
    // Bytes are the file's own size on disk, so the same size reports different throughput per
    // form; the UTF-16LE file is larger than the UTF-8 one.
    state.SetBytesProcessed(state.iterations() * bench::FileBytes(file));
    state.SetLabel(bench::CaseLabel(FormOf(state), size));
}

// The default covers LoadModeTextUtf8 and any other value.
const char* ModeLabel(int64_t mode) {
    switch (mode) {
        case KelXmlDoc::LoadModeText: return "text";
        case KelXmlDoc::LoadModeBinary: return "binary";
        default: return "text-utf8";
    }
}

void BM_Load(benchmark::State& state) {
    // Arguments here are {form, mode, size}, so the mode is argument 1 and the size is argument 2.
    const auto mode = static_cast<int32_t>(state.range(1));
    const int64_t size = state.range(2);
    const auto& file = CorpusFile(FormOf(state), size);
    // The path is converted once, outside the timed loop.
    const std::u16string path = testing_support::WidePath(file);
    for (auto _ : state) {
        // A new document in each iteration, so every load starts from an empty tree and its
        // teardown is timed too.
        KelXmlDoc::CDocument document;
        if (!document.Load(path.c_str(), mode)) state.SkipWithError("load failed");
        // Touching the root's name keeps the load from being optimized away.
        benchmark::DoNotOptimize(document.GetRoot().name.data());
    }
    state.SetBytesProcessed(state.iterations() * bench::FileBytes(file));
    state.SetLabel(bench::CaseLabel(FormOf(state), size) + " mode " + ModeLabel(mode));
}

void BM_ReadFileOnly(benchmark::State& state) {
    const int64_t size = state.range(1);
    const auto& file = CorpusFile(FormOf(state), size);
    for (auto _ : state) {
        std::size_t length = 0;
        // Reads the same file as the loads, giving the cost of I/O alone for comparison.
        const bench::FileContent content = bench::ReadWholeFile(file.c_str(), &length);
        if (!content) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(content.get());
    }
    state.SetBytesProcessed(state.iterations() * bench::FileBytes(file));
    state.SetLabel(bench::CaseLabel(FormOf(state), size));
}

// 4 forms × 3 sizes gives 12 cases, each with arguments {form, size}.
void EveryForm(benchmark::internal::Benchmark* benchmark) {
    for (PackageForm form : bench::kPackageForms) bench::ForEachSize(benchmark, {static_cast<int64_t>(form)});
}

// The BOM-less UTF-8 file in both text modes (the thread's locale, UTF-8); the others as the probe reads them.
void FormsAndModes(benchmark::internal::Benchmark* benchmark) {
    using namespace KelXmlDoc;
    // 5 form and mode pairs × 3 sizes gives 15 BM_Load cases.
    const std::pair<PackageForm, LoadMode> cases[] = {{PackageForm::Utf8, LoadModeText},
                                                      {PackageForm::Utf8, LoadModeTextUtf8},
                                                      {PackageForm::Utf8Bom, LoadModeText},
                                                      {PackageForm::Utf16Le, LoadModeText},
                                                      {PackageForm::Binary, LoadModeBinary}};
    for (const auto& [form, mode] : cases) {
        bench::ForEachSize(benchmark, {static_cast<int64_t>(form), static_cast<int64_t>(mode)});
    }
}

}  // namespace

// Each benchmark registers all its cases at static initialization, through its Apply function.
BENCHMARK(BM_CompareResPackageVersion)->Apply(EveryForm);
BENCHMARK(BM_Load)->Apply(FormsAndModes);
BENCHMARK(BM_ReadFileOnly)->Apply(EveryForm);
