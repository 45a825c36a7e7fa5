// A package file's bytes read whole, and file names passed between std::filesystem and the library.
#include "tools/resver/common/package_file.h"

#include <new>
#include <type_traits>

#include "entry/version_compare.h"
#include "platform/file.h"
#include "platform/file_handle_holder.h"
#include "platform/syserror.h"
#include "tools/resver/common/person_text.h"

namespace resver {

namespace {

// Each read asks for at most this much, so that any size fits the 32-bit read count.
constexpr std::size_t kLargestRead = std::size_t{1} << 30;
// What is read beyond the size the file had when it was opened: a file may grow meanwhile.
constexpr std::size_t kGrowthPiece = 64 * 1024;

// Appends up to `wanted` bytes; false when the read failed before delivering anything.
bool Append(platform::FileHandle file, std::string* bytes, std::size_t wanted, std::size_t* delivered) {
    const std::size_t before = bytes->size();
    bytes->resize(before + wanted);
    uint32_t got = 0;
    const bool ok = platform::ReadFile(file, &(*bytes)[before], static_cast<uint32_t>(wanted), &got);
    bytes->resize(before + got);
    *delivered = got;
    return ok || got != 0;
}

// A native path as the library reads a path: narrow bytes as an argument is read, wide units as they are.
// A template, so that only the branch of this platform's path type is compiled.
template <class Native>
std::u16string FromNative(const Native& native) {
    if constexpr (std::is_same_v<typename Native::value_type, char>) {
        return WidenPathArgument(native.c_str());
    } else {
        return std::u16string(native.begin(), native.end());
    }
}

}  // namespace

bool ReadWholeFile(const std::u16string& path, std::string* bytes, uint32_t* error) {
    FileHandleHolder file(platform::OpenFileForReading(path, platform::OpenAccess::ReadShareReadWrite));
    if (file.Get() == nullptr) {
        *error = platform::LastErrorCode();
        bytes->clear();
        return false;
    }
    return ReadWholeFile(file.Get(), bytes, error);
}

bool ReadWholeFile(platform::FileHandle file, std::string* bytes, uint32_t* error) {
    *error = 0;
    bytes->clear();
    uint64_t size = 0;
    if (!platform::SeekFile(file, 0, platform::SeekOrigin::Begin, nullptr) || !platform::QueryFileSize(file, &size)) {
        *error = platform::LastErrorCode();
        return false;
    }
    // The size is where reading starts from; the file is read to wherever it ends by then.
    std::size_t remaining = static_cast<std::size_t>(size);
    for (;;) {
        const std::size_t wanted = remaining == 0 ? kGrowthPiece : remaining < kLargestRead ? remaining : kLargestRead;
        std::size_t delivered = 0;
        if (!Append(file, bytes, wanted, &delivered)) {
            *error = platform::LastErrorCode();
            return false;
        }
        if (delivered == 0) return true;
        remaining = remaining > delivered ? remaining - delivered : 0;
    }
}

bool LoadPackage(KelXmlDoc::CDocument& document, const std::u16string& path, int32_t mode) {
    const KelXmlDoc::LoadOutcome outcome = document.TryLoad(path.c_str(), mode);
    if (outcome == KelXmlDoc::LoadOutcome::OutOfMemory) throw std::bad_alloc();
    return outcome == KelXmlDoc::LoadOutcome::Loaded;
}

std::u16string LibraryPath(const std::filesystem::path& path) { return FromNative(path.native()); }

std::u16string SystemErrorText(uint32_t code) {
    std::u16string text = WithoutTrailingLineBreaks(platform::SystemMessageText(code));
    if (text.empty()) {
        const std::string number = "error " + std::to_string(code);
        text.assign(number.begin(), number.end());
    }
    return text;
}

}  // namespace resver
