// A text package's body as a load sees it: the byte-order mark picks the form, and the body is the rest of
// the file as its size says, of which the header already holds the first bytes. Any read that comes up short
// of that size, before the text's end, leaves the text unknown.
#include "entry/text_package_version.h"

#include <cstring>

#include "entry/package_version.h"
#include "entry/streamed_text_version.h"

namespace {

// The bytes after the mark: those the header holds, then the file's, up to the size the file had when asked.
class PackageTextBody : public TextBodySource {
public:
    PackageTextBody(platform::FileHandle file, const unsigned char* head, std::size_t headCount, uint64_t length)
        : file_(file), head_(head), headLeft_(headCount < length ? headCount : static_cast<std::size_t>(length)),
          remaining_(length) {}

    bool Read(unsigned char* out, std::size_t capacity, std::size_t* delivered) override {
        *delivered = 0;
        if (remaining_ == 0) return true;
        if (headLeft_ > 0) {
            const std::size_t count = capacity < headLeft_ ? capacity : headLeft_;
            std::memcpy(out, head_, count);
            head_ += count;
            headLeft_ -= count;
            remaining_ -= count;
            *delivered = count;
            return true;
        }
        uint32_t ask = kLargestRead;
        if (capacity < ask) ask = static_cast<uint32_t>(capacity);
        if (remaining_ < ask) ask = static_cast<uint32_t>(remaining_);
        uint32_t got = 0;
        if (!platform::ReadFile(file_, out, ask, &got) || got != ask) return false;
        remaining_ -= got;
        *delivered = got;
        return true;
    }

private:
    static constexpr uint32_t kLargestRead = 1u << 30;

    platform::FileHandle file_;
    const unsigned char* head_;
    std::size_t headLeft_;
    uint64_t remaining_;  // of the body, the header's bytes included
};

constexpr uint32_t kHeaderWindowSize = 12;
// The least a window and a piece of the body start with, however small the package.
constexpr std::size_t kSmallestPiece = 256;

}  // namespace

std::u16string ReadTextPackageVersion(platform::FileHandle file, const unsigned char* header, uint32_t delivered) {
    uint64_t size = 0;
    if (!platform::QueryFileSize(file, &size)) return kDefaultPackageVersion;
    // The header read must have delivered what the file holds there.
    if (delivered < (size < kHeaderWindowSize ? size : kHeaderWindowSize)) return kDefaultPackageVersion;
    const std::size_t headCount = size < delivered ? static_cast<std::size_t>(size) : delivered;

    const KelXmlDoc::TextBodyStart start = KelXmlDoc::FindTextBodyStart(header, false);
    const std::size_t mark = start.markLength;
    const uint64_t bodyLength = size >= mark ? size - mark : 0;
    PackageTextBody body(file, header + mark, headCount > mark ? headCount - mark : 0, bodyLength);
    // A small package gets windows of its own size: most packages are small, and a probe of one should not
    // cost the memory of a large one.
    TextWindowSizes sizes;
    if (bodyLength < sizes.pieceBytes) {
        sizes.pieceBytes = bodyLength < kSmallestPiece ? kSmallestPiece : static_cast<std::size_t>(bodyLength);
        sizes.windowUnits = sizes.pieceBytes;
    }
    const StreamedTextVersion text = ReadStreamedTextVersion(body, start.form, sizes);
    return text.parsed && text.found ? text.value : std::u16string(kDefaultPackageVersion);
}
