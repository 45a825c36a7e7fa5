// generate_packages: writes the benchmark packages into a folder, so that every program being compared reads
// the same files. Usage: generate_packages FOLDER [SIZE...], SIZE one of 64KiB, 4MiB, 64MiB (default: these
// three), each in four forms, or 1GiB, in UTF-8 only. Prints, per size, a line "SIZE: ..." and then one line
// "  FORM FILE N bytes" per file written.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "bench/package_files.h"

namespace {

// A size asked for, and whether it is one of the large sizes that are written in UTF-8 only.
struct SizeChoice {
    const bench::PackageSize* size = nullptr;
    bool large = false;
};

template <std::size_t N>
const bench::PackageSize* FindIn(const bench::PackageSize (&sizes)[N], const char* label) {
    for (const bench::PackageSize& size : sizes) {
        if (std::strcmp(size.label, label) == 0) return &size;
    }
    return nullptr;
}

SizeChoice FindSize(const char* label) {
    if (const bench::PackageSize* size = FindIn(bench::kPackageSizes, label)) return {size, false};
    return {FindIn(bench::kLargePackageSizes, label), true};
}

void PrintFile(bench::PackageForm form, const std::filesystem::path& file) {
    std::printf("  %s %s %ju bytes\n", bench::PackageFormLabel(form), file.filename().c_str(),
                static_cast<std::uintmax_t>(std::filesystem::file_size(file)));
}

std::size_t CountElements(const testing_support::PackageElement& element) {
    std::size_t count = 1;
    for (const auto& child : element.children) count += CountElements(child);
    return count;
}

// The share of code units in the CJK Unified Ideographs block: what the generator aims at about 15%.
double CjkShare(const std::u16string& text) {
    std::size_t cjk = 0;
    for (char16_t unit : text) cjk += unit >= 0x4E00 && unit <= 0x9FFF;
    return text.empty() ? 0.0 : 100.0 * static_cast<double>(cjk) / static_cast<double>(text.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: generate_packages FOLDER [64KiB|4MiB|64MiB|1GiB]...\n");
        return 2;
    }
    std::vector<SizeChoice> sizes;
    for (int index = 2; index < argc; ++index) {
        const SizeChoice size = FindSize(argv[index]);
        if (size.size == nullptr) {
            std::fprintf(stderr, "generate_packages: unknown size '%s'\n", argv[index]);
            return 2;
        }
        sizes.push_back(size);
    }
    if (sizes.empty()) {
        for (const bench::PackageSize& size : bench::kPackageSizes) sizes.push_back({&size, false});
    }

    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const auto& [size, large] : sizes) {
        if (large) {
            std::printf("%s: UTF-8 only, written one group at a time\n", size->label);
            PrintFile(bench::PackageForm::Utf8, bench::WriteUtf8PackageFile(folder, *size));
            continue;
        }
        const bench::GeneratedPackage package = bench::GeneratePackage(size->utf8Bytes);
        std::printf("%s: %zu elements, %.1f%% CJK characters\n", size->label, CountElements(package.tree),
                    CjkShare(package.text));
        const auto files = bench::WritePackageFiles(folder, *size, package);
        for (std::size_t index = 0; index < files.size(); ++index) PrintFile(bench::kPackageForms[index], files[index]);
    }
    return 0;
}
