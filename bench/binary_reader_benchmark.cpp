// The binary path: ReadBinaryDocument over an open file, and the stream reader's records alone, without the
// element tree, so the two costs can be told apart.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/benchmark_corpus.h"
#include "platform/file.h"
#include "platform/file_handle_holder.h"
#include "stream/file_data_stream_reader.h"
#include "tests/support/temp_files.h"
#include "xmldoc/binary_reader.h"

namespace {

FileHandleHolder OpenPackage(const std::filesystem::path& file) {
    return FileHandleHolder(platform::OpenFileForReading(testing_support::WidePath(file),
                                                          platform::OpenAccess::ReadShareReadWrite));
}

// Passes over the marker and the root record with its subtree, asking for every string and count and
// keeping none; returns the number of records.
int64_t PassOverRecords(IDataStreamReader& reader) {
    int64_t records = 0;
    std::vector<int32_t> childrenOwed;
    reader.ReadString();
    do {
        ++records;
        reader.ReadString();
        reader.ReadString();
        const int32_t attributes = reader.ReadInt32();
        for (int32_t index = 0; index < attributes && !reader.HasEnded(); ++index) {
            reader.ReadString();
            reader.ReadString();
        }
        childrenOwed.push_back(reader.ReadInt32());
        while (!childrenOwed.empty() && (childrenOwed.back() <= 0 || reader.HasEnded())) childrenOwed.pop_back();
        if (!childrenOwed.empty()) --childrenOwed.back();
    } while (!childrenOwed.empty());
    return records;
}

void BM_ReadBinaryDocument(benchmark::State& state) {
    const auto& file = bench::CorpusFile(bench::PackageForm::Binary, state.range(0));
    for (auto _ : state) {
        FileHandleHolder handle = OpenPackage(file);
        KelXmlDoc::CDocument document;
        KelXmlDoc::ReadBinaryDocument(document, handle.Get());
        benchmark::DoNotOptimize(document.GetRoot().name.data());
    }
    state.SetBytesProcessed(state.iterations() * bench::FileBytes(file));
    state.SetLabel(bench::CaseLabel(bench::PackageForm::Binary, state.range(0)));
}

void BM_StreamRecordsOnly(benchmark::State& state) {
    const auto& file = bench::CorpusFile(bench::PackageForm::Binary, state.range(0));
    for (auto _ : state) {
        FileHandleHolder handle = OpenPackage(file);
        CFileDataStreamReader reader(handle.Get());
        benchmark::DoNotOptimize(PassOverRecords(reader));
    }
    state.SetBytesProcessed(state.iterations() * bench::FileBytes(file));
    state.SetLabel(bench::CaseLabel(bench::PackageForm::Binary, state.range(0)));
}

void EverySize(benchmark::internal::Benchmark* benchmark) { bench::ForEachSize(benchmark); }

}  // namespace

BENCHMARK(BM_ReadBinaryDocument)->Apply(EverySize);
BENCHMARK(BM_StreamRecordsOnly)->Apply(EverySize);
