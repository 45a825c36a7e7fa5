// File names and bytes of the four package forms.
#include "bench/package_files.h"

#include <fstream>
#include <stdexcept>

#include "tests/support/temp_files.h"
#include "tools/resver/utf8_encoding.h"

namespace bench {

const char* PackageFormLabel(PackageForm form) {
    switch (form) {
        case PackageForm::Utf8: return "utf8";
        case PackageForm::Utf8Bom: return "utf8-bom";
        case PackageForm::Utf16Le: return "utf16le";
        case PackageForm::Binary: return "binary";
    }
    return "?";
}

std::string PackageFileName(PackageForm form, const PackageSize& size) {
    return std::string("package-") + size.label + "." + PackageFormLabel(form) +
           (form == PackageForm::Binary ? ".xmd" : ".xml");
}

std::string PackageBytes(const GeneratedPackage& package, PackageForm form) {
    switch (form) {
        case PackageForm::Utf8: return resver::EncodeUtf8(package.text);
        case PackageForm::Utf8Bom: return "\xEF\xBB\xBF" + resver::EncodeUtf8(package.text);
        case PackageForm::Utf16Le: return "\xFF\xFE" + testing_support::Utf16LeBytes(package.text);
        case PackageForm::Binary: return testing_support::EncodeBinaryPackage(package.tree);
    }
    return std::string();
}

std::vector<std::filesystem::path> WritePackageFiles(const std::filesystem::path& folder, const PackageSize& size,
                                                     const GeneratedPackage& package) {
    std::vector<std::filesystem::path> files;
    for (PackageForm form : kPackageForms) {
        const std::filesystem::path file = folder / PackageFileName(form, size);
        const std::string bytes = PackageBytes(package, form);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + file.string());
        files.push_back(file);
    }
    return files;
}

}  // namespace bench
