// The packages the in-process benchmarks read: generated on first use into a scratch folder, removed at exit.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/package_files.h"

namespace bench {

// Index into kPackageSizes, as the benchmarks take it from their arguments.
const PackageSize& SizeAt(int64_t index);

const std::filesystem::path& CorpusFile(PackageForm form, int64_t sizeIndex);

// The text of the package of that size, as it is before any encoding.
const std::u16string& CorpusText(int64_t sizeIndex);

int64_t FileBytes(const std::filesystem::path& file);

// Registers one case per size, after the arguments already given in `prefix`; times in milliseconds.
void ForEachSize(benchmark::internal::Benchmark* benchmark, std::vector<int64_t> prefix = {});

// "utf8/4MiB" and the like, for the report.
std::string CaseLabel(PackageForm form, int64_t sizeIndex);

}  // namespace bench
