// The text path without the file: ParseXmlText alone, and the parse with the copy into an element tree and
// both releases, on the package's text already in memory.
#include <benchmark/benchmark.h>

#include "bench/benchmark_corpus.h"
#include "xmldoc/text_reader.h"
#include "xmlparser/reference/xml_parser.h"

namespace {

int64_t TextBytes(const std::u16string& text) { return static_cast<int64_t>(text.size() * sizeof(char16_t)); }

void BM_ParseXmlText(benchmark::State& state) {
    const std::u16string& text = bench::CorpusText(state.range(0));
    for (auto _ : state) {
        XmlParseResult result{};
        XmlParseNode* tree = ParseXmlText(text.c_str(), &result);
        if (tree == nullptr) state.SkipWithError("parse failed");
        ReleaseXmlParseTree(tree);
    }
    state.SetBytesProcessed(state.iterations() * TextBytes(text));
    state.SetLabel(bench::SizeAt(state.range(0)).label);
}

void BM_BuildFromText(benchmark::State& state) {
    const std::u16string& text = bench::CorpusText(state.range(0));
    for (auto _ : state) {
        KelXmlDoc::CDocument document;
        if (!KelXmlDoc::BuildFromText(document, text.c_str())) state.SkipWithError("parse failed");
    }
    state.SetBytesProcessed(state.iterations() * TextBytes(text));
    state.SetLabel(bench::SizeAt(state.range(0)).label);
}

void EverySize(benchmark::internal::Benchmark* benchmark) { bench::ForEachSize(benchmark); }

}  // namespace

BENCHMARK(BM_ParseXmlText)->Apply(EverySize);
BENCHMARK(BM_BuildFromText)->Apply(EverySize);
