// The benchmark packages as files: every size in four forms (UTF-8, UTF-8 with BOM, UTF-16LE with BOM, binary),
// so the library and the loaders it is compared with read the very same bytes.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/package_generator.h"

namespace bench {

enum class PackageForm { Utf8, Utf8Bom, Utf16Le, Binary };

inline constexpr PackageForm kPackageForms[] = {PackageForm::Utf8, PackageForm::Utf8Bom, PackageForm::Utf16Le,
                                                PackageForm::Binary};

struct PackageSize {
    const char* label;  // as it appears in file names: "64KiB", "4MiB", "64MiB"
    std::size_t utf8Bytes;
};

inline constexpr PackageSize kPackageSizes[] = {{"64KiB", std::size_t{64} << 10},
                                                {"4MiB", std::size_t{4} << 20},
                                                {"64MiB", std::size_t{64} << 20}};

// Sizes only generate_packages writes, and only in UTF-8: a package this large is written from the generator one
// group at a time (holding the whole tree and text would take gigabytes). The in-process benchmarks leave it out.
inline constexpr PackageSize kLargePackageSizes[] = {{"1GiB", std::size_t{1} << 30}};

// "utf8", "utf8-bom", "utf16le", "binary".
const char* PackageFormLabel(PackageForm form);

// For example package-4MiB.utf16le.xml, or package-4MiB.binary.xmd.
std::string PackageFileName(PackageForm form, const PackageSize& size);

// The file's bytes: the text behind its byte-order mark, or the binary element stream of the tree.
std::string PackageBytes(const GeneratedPackage& package, PackageForm form);

// Writes the UTF-8 form of the package of that size as it is generated, without holding it; returns the file.
std::filesystem::path WriteUtf8PackageFile(const std::filesystem::path& folder, const PackageSize& size);

// Writes the four forms of one package into `folder` (which must exist); returns them in kPackageForms order.
std::vector<std::filesystem::path> WritePackageFiles(const std::filesystem::path& folder, const PackageSize& size,
                                                     const GeneratedPackage& package);

}  // namespace bench
