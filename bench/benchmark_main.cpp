// The benchmarks' entry point: the locale first, as resver and a host do, so the export reads BOM-less text
// in the locale's code page (run under a UTF-8 locale such as C.UTF-8 to read it as UTF-8).
#include <benchmark/benchmark.h>

#include <clocale>

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
