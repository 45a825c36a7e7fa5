// File names and bytes of the four package forms.
#include "bench/package_files.h"

#include <fstream>
#include <stdexcept>

#include "tests/support/temp_files.h"
#include "tools/resver/common/utf8_encoding.h"

namespace bench {

namespace {

// Encodes each piece of the text as it comes and appends it to the file; the groups' trees are not kept.
class Utf8FileWriter : public PackagePieces {
public:
    // If the file cannot be opened, the stream is left failed and writes do nothing; the error
    // only shows in Finish.
    explicit Utf8FileWriter(const std::filesystem::path& file) : out_(file, std::ios::binary | std::ios::trunc) {}

    // Root and Group are ignored, so no tree is kept and memory stays near one piece of text.
    void Root(const testing_support::PackageElement&) override {}
    void Text(std::u16string_view piece) override {
        const std::string bytes = resver::EncodeUtf8(piece);
        out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    void Group(testing_support::PackageElement&&) override {}

    bool Finish() {
        // Closing flushes the buffer, so a failed final write is caught by fail() too.
        out_.close();
        return !out_.fail();
    }

private:
    std::ofstream out_;
};

}  // namespace

const char* PackageFormLabel(PackageForm form) {
    switch (form) {
        case PackageForm::Utf8: return "utf8";
        case PackageForm::Utf8Bom: return "utf8-bom";
        case PackageForm::Utf16Le: return "utf16le";
        case PackageForm::Binary: return "binary";
    }
    // Reached only for a value outside the four enumerators.
    return "?";
}

// Utf16Le at 4MiB gives "package-4MiB.utf16le.xml"; Binary gives the .xmd extension.
std::string PackageFileName(PackageForm form, const PackageSize& size) {
    return std::string("package-") + size.label + "." + PackageFormLabel(form) +
           (form == PackageForm::Binary ? ".xmd" : ".xml");
}

std::string PackageBytes(const GeneratedPackage& package, PackageForm form) {
    switch (form) {
        case PackageForm::Utf8: return resver::EncodeUtf8(package.text);
        // The three UTF-8 byte-order mark bytes go ahead of the encoded text; the UTF-16LE form
        // takes FF FE instead.
        case PackageForm::Utf8Bom: return "\xEF\xBB\xBF" + resver::EncodeUtf8(package.text);
        case PackageForm::Utf16Le: return "\xFF\xFE" + testing_support::Utf16LeBytes(package.text);
        case PackageForm::Binary: return testing_support::EncodeBinaryPackage(package.tree);
    }
    return std::string();
}

std::filesystem::path WriteUtf8PackageFile(const std::filesystem::path& folder, const PackageSize& size) {
    const std::filesystem::path file = folder / PackageFileName(PackageForm::Utf8, size);
    Utf8FileWriter writer(file);
    // The generator calls Text once per group, so each group is encoded and written before the
    // next is built.
    GeneratePackagePieces(size.utf8Bytes, writer);
    // Throws instead of returning a partial file.
    if (!writer.Finish()) throw std::runtime_error("cannot write " + file.string());
    return file;
}

std::vector<std::filesystem::path> WritePackageFiles(const std::filesystem::path& folder, const PackageSize& size,
                                                     const GeneratedPackage& package) {
    std::vector<std::filesystem::path> files;
    for (PackageForm form : kPackageForms) {
        // The folder must exist already; each form is built whole in memory before it is written.
        const std::filesystem::path file = folder / PackageFileName(form, size);
        const std::string bytes = PackageBytes(package, form);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // A failed open leaves the stream failed, so this check catches open and write errors
        // alike.
        if (!out) throw std::runtime_error("cannot write " + file.string());
        // Paths are pushed in kPackageForms order, the order CorpusFile relies on when it indexes
        // by form.
        files.push_back(file);
    }
    return files;
}

}  // namespace bench
