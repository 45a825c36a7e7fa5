// Windows over a text package's body. The body is read a piece at a time; for the 8-bit forms each piece
// is converted up to a byte after which no code page's conversion depends on what follows (see
// IsSplitByte), so the units are exactly those of converting the whole body in one call. The window of units
// goes to the build loop, which suspends where it needs more; the units it no longer needs are dropped, more
// are appended, and it goes on.
#include "entry/streamed_text_version.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "entry/version_probe_tree.h"
#include "platform/codepage.h"
#include "platform/text/unit_scan.h"
#include "xmlparser/xml_build_loop.h"

namespace {

// A conversion may be cut after a byte below 0x40 that is no ASCII digit. In UTF-8 every such byte is a
// character of its own, which ends any unfinished sequence before it and begins none. In every double-byte
// code page the lead and trail bytes are 0x40 or above; GB18030's four-byte sequences also use the digits
// 0x30-0x39 in their second and fourth bytes, which is why those are left out.
bool IsSplitByte(unsigned char byte) { return byte < 0x30 || (byte >= 0x3A && byte < 0x40); }

// Index of the first zero unit among `count`, or `count` when there is none.
std::size_t FindZeroUnit(const char16_t* units, std::size_t count) {
    return static_cast<std::size_t>(platform::FindUnit(units, units + count, u'\0') - units);
}

class TextWindows {
public:
    TextWindows(TextBodySource& body, KelXmlDoc::TextBodyForm form, const TextWindowSizes& sizes)
        : body_(body), form_(form), pieceBytes_(sizes.pieceBytes > 0 ? sizes.pieceBytes : 1) {
        Reserve(sizes.windowUnits > 0 ? sizes.windowUnits : 1);
        if (form_ != KelXmlDoc::TextBodyForm::Utf16Le) {
            rawCapacity_ = pieceBytes_;
            raw_.reset(new unsigned char[rawCapacity_ + 1]);
        }
    }

    StreamedTextVersion Parse() {
        StreamedTextVersion result;
        if (!Fill()) return result;
        XmlParseState state;
        InitXmlParseState(&state, window_.get());
        VersionProbeTree tree;
        xml_build::BuildLoop<VersionProbeTree, true> loop(tree, &state);
        loop.Begin(0);
        for (;;) {
            // The NUL, and the units a scan may look at past it, which must hold defined values too.
            std::fill_n(window_.get() + length_, 1 + platform::kScanPadding, u'\0');
            loop.SetWindow(length_, final_);
            if (loop.Go() || !loop.Suspended()) break;
            Drop(loop, loop.KeepFrom());
            // Each time the loop goes on it may read again what it kept, so the window grows before that
            // is more than half of it: the units read again stay in proportion to the units read.
            if (length_ > capacity_ / 2) Grow(loop);
            const std::size_t before = length_;
            if (!Fill()) return result;
            while (length_ == before && !final_) {
                Grow(loop);
                if (!Fill()) return result;
            }
        }
        result.parsed = state.error == 0;
        result.found = tree.HasVersion();
        result.value = tree.Version();
        return result;
    }

private:
    // Moves the window into room for `units` units, the NUL and the scans' padding, and returns the block
    // it leaves.
    std::unique_ptr<char16_t[]> Reserve(std::size_t units) {
        constexpr std::size_t kBeyond = 1 + platform::kScanPadding;
        if (units > (SIZE_MAX / sizeof(char16_t)) - kBeyond) throw std::bad_alloc();
        std::unique_ptr<char16_t[]> larger(new char16_t[units + kBeyond]);
        if (length_ > 0) std::memcpy(larger.get(), window_.get(), length_ * sizeof(char16_t));
        window_.swap(larger);
        capacity_ = units;
        return larger;
    }

    template <class Loop>
    void Grow(Loop& loop) {
        if (capacity_ > SIZE_MAX / 4) throw std::bad_alloc();
        // The old block goes only after the loop has moved over to the new one.
        const std::unique_ptr<char16_t[]> old = Reserve(capacity_ * 2);
        loop.MoveText(window_.get(), 0);
    }

    template <class Loop>
    void Drop(Loop& loop, std::size_t units) {
        if (units == 0) return;
        std::memmove(window_.get(), window_.get() + units, (length_ - units) * sizeof(char16_t));
        length_ -= units;
        loop.MoveText(window_.get(), units);
    }

    // Appends units until the window is full or holds the end of the text. False when the body cannot be
    // read or converted, as then the text is not the package's.
    bool Fill() { return form_ == KelXmlDoc::TextBodyForm::Utf16Le ? FillUnits() : FillConverted(); }

    bool FillUnits() {
        while (!final_ && length_ < capacity_) {
            auto* bytes = reinterpret_cast<unsigned char*>(window_.get() + length_);
            std::size_t offset = 0;
            if (pendingByte_ >= 0) {
                bytes[0] = static_cast<unsigned char>(pendingByte_);
                offset = 1;
            }
            std::size_t delivered = 0;
            if (!body_.Read(bytes + offset, (capacity_ - length_) * sizeof(char16_t) - offset, &delivered)) {
                return false;
            }
            const std::size_t filled = offset + delivered;
            if (delivered == 0) {
                // The body has ended: an odd last byte is a unit with a zero high byte.
                if (pendingByte_ >= 0) {
                    bytes[1] = 0;
                    if (bytes[0] != 0) ++length_;
                }
                pendingByte_ = -1;
                final_ = true;
                break;
            }
            const std::size_t units = filled / sizeof(char16_t);
            pendingByte_ = filled % sizeof(char16_t) != 0 ? bytes[filled - 1] : -1;
            const std::size_t zero = FindZeroUnit(window_.get() + length_, units);
            length_ += zero;
            if (zero < units) {
                pendingByte_ = -1;
                final_ = true;
            }
        }
        return true;
    }

    bool FillConverted() {
        while (!final_ && length_ < capacity_) {
            const std::size_t room = capacity_ - length_;
            const std::size_t pending = rawEnd_ - rawBegin_;
            if (bodyEnded_ && pending < room) {
                if (!Convert(pending, true)) return false;
                break;
            }
            const std::size_t split = LastSplit(pending < room ? pending : room);
            if (split > 0) {
                if (!Convert(split, false)) return false;
                continue;
            }
            // No piece fits the window; only more bytes can help, and only when they may end a piece.
            if (bodyEnded_ || pending >= room) break;
            if (!ReadRaw()) return false;
        }
        return true;
    }

    // The length of the longest piece of the first `most` pending bytes that ends with a split byte; 0 when
    // there is none. Bytes already found to hold none are not looked at again, so a long stretch without one
    // that arrives a piece at a time is looked at once.
    std::size_t LastSplit(std::size_t most) {
        for (std::size_t length = most; length > noSplitIn_; --length) {
            if (IsSplitByte(raw_[rawBegin_ + length - 1])) return length;
        }
        if (most > noSplitIn_) noSplitIn_ = most;
        return 0;
    }

    // Converts the next `count` pending bytes; `last` when they are the end of the text, which then takes
    // its terminating zero along, as converting the whole text would.
    bool Convert(std::size_t count, bool last) {
        const platform::CodePage codePage =
            form_ == KelXmlDoc::TextBodyForm::Utf8 ? platform::CodePage::Utf8 : platform::CodePage::ThreadAnsi;
        std::size_t bytes = count;
        if (last) raw_[rawBegin_ + bytes++] = 0;
        const std::size_t room = capacity_ - length_;
        if (bytes > static_cast<std::size_t>(INT_MAX)) return false;
        const int capacity = room > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(room);
        const int units = platform::MultiByteToUtf16(codePage, reinterpret_cast<const char*>(raw_.get() + rawBegin_),
                                                     static_cast<int>(bytes), window_.get() + length_, capacity);
        if (units <= 0) return false;
        rawBegin_ += count;
        noSplitIn_ = 0;
        if (!last) {
            length_ += static_cast<std::size_t>(units);
            return true;
        }
        // The text ends at its first zero unit: the terminator's, unless the conversion made one before it.
        length_ += FindZeroUnit(window_.get() + length_, static_cast<std::size_t>(units));
        final_ = true;
        return true;
    }

    // Reads the next piece of the body behind the pending bytes; the text ends at its first zero byte.
    bool ReadRaw() {
        const std::size_t pending = rawEnd_ - rawBegin_;
        if (rawBegin_ > 0) {
            std::memmove(raw_.get(), raw_.get() + rawBegin_, pending);
            rawBegin_ = 0;
            rawEnd_ = pending;
        }
        if (rawEnd_ == rawCapacity_) {
            // The pending bytes hold no place to split: they are one long stretch that must be held whole.
            if (rawCapacity_ > (SIZE_MAX - 1) / 2) throw std::bad_alloc();
            std::unique_ptr<unsigned char[]> larger(new unsigned char[rawCapacity_ * 2 + 1]);
            std::memcpy(larger.get(), raw_.get(), rawEnd_);
            raw_ = std::move(larger);
            rawCapacity_ *= 2;
        }
        std::size_t delivered = 0;
        if (!body_.Read(raw_.get() + rawEnd_, rawCapacity_ - rawEnd_, &delivered)) return false;
        if (delivered == 0) {
            bodyEnded_ = true;
            return true;
        }
        const void* zero = std::memchr(raw_.get() + rawEnd_, 0, delivered);
        if (zero != nullptr) {
            rawEnd_ = static_cast<std::size_t>(static_cast<const unsigned char*>(zero) - raw_.get());
            bodyEnded_ = true;
        } else {
            rawEnd_ += delivered;
        }
        return true;
    }

    TextBodySource& body_;
    const KelXmlDoc::TextBodyForm form_;
    const std::size_t pieceBytes_;

    std::unique_ptr<char16_t[]> window_;  // capacity_ units, the NUL after the last, and the padding
    std::size_t capacity_ = 0;
    std::size_t length_ = 0;
    bool final_ = false;  // the window holds the end of the text

    // UTF-16LE: the first byte of a unit whose second has not arrived yet, or -1.
    int pendingByte_ = -1;

    // 8-bit forms: the bytes read but not converted yet, [rawBegin_, rawEnd_), with room for one more.
    std::unique_ptr<unsigned char[]> raw_;
    std::size_t rawCapacity_ = 0;
    std::size_t rawBegin_ = 0;
    std::size_t noSplitIn_ = 0;  // the first this many pending bytes hold no split byte
    std::size_t rawEnd_ = 0;
    bool bodyEnded_ = false;  // nothing follows the pending bytes
};

}  // namespace

StreamedTextVersion ReadStreamedTextVersion(TextBodySource& body, KelXmlDoc::TextBodyForm form,
                                            const TextWindowSizes& sizes) {
    return TextWindows(body, form, sizes).Parse();
}
