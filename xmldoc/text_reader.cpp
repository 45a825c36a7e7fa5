// Reads a text package: byte-order mark, one read of the body into a zero-filled buffer, one conversion to
// UTF-16, and one parse that fills the element tree: the first top-level element becomes the document's
// root.
#include "xmldoc/text_reader.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "platform/codepage.h"
#include "platform/heap.h"
#include "xmldoc/element_from_text.h"
#include "xmldoc/text_body.h"
#include "xmlparser/xml_parse_tables.h"

namespace KelXmlDoc {

namespace {

constexpr char16_t kSizeUnavailable[] = u"无法读取XML文件大小。";
constexpr char16_t kTooLarge[] = u"XML文件太大，无法读取。";
constexpr char16_t kConversionFailed[] = u"无法转换XML文件的文本。";
constexpr char16_t kUnknownError[] = u"Unknown";

// The thread's ANSI code page converts into an output of at most this many code units.
constexpr uint64_t kMaxAnsiUnits = 1073741823;
// Each ReadFile asks for at most this much, so bodies of 4 GiB and more are read in whole pieces.
constexpr uint32_t kMaxReadPiece = 1u << 30;
// Zero bytes after the body: one whole zero code unit even after an odd byte, rounded up.
constexpr std::size_t kTerminatorBytes = 4;

struct FreeDeleter {
    void operator()(void* block) const { std::free(block); }
};
using HeapBlock = std::unique_ptr<void, FreeDeleter>;


// Why a text load stopped before its parse: the message it leaves in lastError, and what that says.
struct TextFailure {
    const char16_t* message;
    LoadOutcome outcome;
};
const TextFailure kNoMemory{kTextBufferNoMemory, LoadOutcome::OutOfMemory};
const TextFailure kCannotConvert{kConversionFailed, LoadOutcome::NotLoaded};

LoadOutcome Fail(CDocument& document, const TextFailure& failure) {
    document.lastError = failure.message;
    return failure.outcome;
}

void* AllocateTextBuffer(std::size_t bytes) {
    return platform::AllocateHeapBlock(bytes, platform::AllocationPoint::TextBuffer);
}

// Reads `length` bytes into `buffer`; what does not arrive stays zero, and a failed read is not an error.
void ReadBody(platform::FileHandle file, unsigned char* buffer, uint64_t length) {
    while (length > 0) {
        const uint32_t piece = length > kMaxReadPiece ? kMaxReadPiece : static_cast<uint32_t>(length);
        uint32_t delivered = 0;
        platform::ReadFile(file, buffer, piece, &delivered);
        if (delivered != piece) return;
        buffer += piece;
        length -= piece;
    }
}

// Converts the first `bytes` bytes of `body` (its terminator included) into a new text with room for one
// unit per byte, which is never too little: no code page, UTF-8 included, makes more units of a text than it
// has bytes. One pass over the body, where counting first would read it twice.
HeapBlock ConvertInOneCall(platform::CodePage codePage, const char* body, std::size_t bytes,
                           const TextFailure** failure) {
    HeapBlock text(AllocateTextBuffer(sizeof(char16_t) * bytes));
    if (!text) {
        *failure = &kNoMemory;
        return nullptr;
    }
    const int length = static_cast<int>(bytes);
    if (platform::MultiByteToUtf16(codePage, body, length, static_cast<char16_t*>(text.get()), length) == 0) {
        *failure = &kCannotConvert;
        return nullptr;
    }
    return text;
}

// A UTF-8 body too long for one call's unit count (2 GiB and more) may still convert into fewer units:
// counted first, then converted into exactly that many.
HeapBlock ConvertCountingFirst(const char* body, const TextFailure** failure) {
    const int needed = platform::MultiByteToUtf16(platform::CodePage::Utf8, body, -1, nullptr, 0);
    if (needed <= 0) {
        *failure = &kCannotConvert;
        return nullptr;
    }
    HeapBlock text(AllocateTextBuffer(sizeof(char16_t) * static_cast<std::size_t>(needed)));
    if (!text) {
        *failure = &kNoMemory;
        return nullptr;
    }
    if (platform::MultiByteToUtf16(platform::CodePage::Utf8, body, -1, static_cast<char16_t*>(text.get()),
                                   needed) == 0) {
        *failure = &kCannotConvert;
        return nullptr;
    }
    return text;
}

// Converts the zero-terminated body into a new UTF-16 text; null when the body cannot be converted. The
// ANSI code page converts at most 1073741823 units.
HeapBlock ConvertBody(const char* body, TextBodyForm encoding, const TextFailure** failure) {
    const std::size_t bytes = std::strlen(body) + 1;
    if (encoding == TextBodyForm::Utf8) {
        if (bytes > static_cast<std::size_t>(INT_MAX)) return ConvertCountingFirst(body, failure);
        return ConvertInOneCall(platform::CodePage::Utf8, body, bytes, failure);
    }
    if (bytes > kMaxAnsiUnits) {
        *failure = &kCannotConvert;
        return nullptr;
    }
    return ConvertInOneCall(platform::CodePage::ThreadAnsi, body, bytes, failure);
}

std::u16string DecimalText(int32_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// Leaves the located message of a parse error in lastError.
LoadOutcome ReportParseError(CDocument& document, const XmlParseResult& result) {
    const char16_t* message = FindXmlParseErrorMessage(result.code);
    std::u16string located = u"Line: ";
    located += DecimalText(result.line);
    located += u", Column: ";
    located += DecimalText(result.column);
    located += u", Error: ";
    located += message != nullptr ? message : kUnknownError;
    located += u"。";
    document.lastError = std::move(located);
    document.parseErrorPlace = CDocument::ParseErrorPlace{result.code, result.line, result.column};
    return LoadOutcome::NotLoaded;
}

// Replaces the document's tree with the first top-level element of the text. After a parse error the tree
// stays as it was and lastError holds the located message.
LoadOutcome FillFromText(CDocument& document, const char16_t* text) {
    XmlParseResult result{0, 0, 0};
    if (document.ReplaceTree([text, &result](CElement& root) { return FillFromXmlText(root, text, &result); })) {
        return LoadOutcome::Loaded;
    }
    return ReportParseError(document, result);
}

// FillFromText for a text in a heap block of the reader's own. The block goes to the new tree, which
// decodes its strings over the units already read and keeps it: the strings need no memory of their own.
LoadOutcome FillFromTextBlock(CDocument& document, HeapBlock block) {
    XmlParseResult result{0, 0, 0};
    auto* text = static_cast<char16_t*>(block.get());
    const auto fill = [text, &result](CElement& root) { return FillFromConsumableXmlText(root, text, &result); };
    if (document.ReplaceTree(fill, block.release())) {
        return LoadOutcome::Loaded;
    }
    return ReportParseError(document, result);
}

}  // namespace

const char16_t kTextBufferNoMemory[] = u"无法为XML文件分配内存。";

LoadOutcome ReadTextPackage(CDocument& document, platform::FileHandle file, int32_t mode) {
    platform::SeekFile(file, 0, platform::SeekOrigin::Begin, nullptr);

    uint64_t size = 0;
    if (!platform::QueryFileSize(file, &size)) {
        document.lastError = kSizeUnavailable;
        return LoadOutcome::NotLoaded;
    }

    unsigned char mark[3] = {0, 0, 0};
    uint32_t markDelivered = 0;
    platform::ReadFile(file, mark, sizeof mark, &markDelivered);

    const TextBodyStart start = FindTextBodyStart(mark, mode == LoadModeTextUtf8);
    const TextBodyForm encoding = start.form;
    // The 3-byte read left the position just after a UTF-8 mark; for the others the body begins at the
    // mark's end (2 for FF FE, a byte FF followed by anything else included) or at 0.
    if (start.markLength != sizeof mark) {
        platform::SeekFile(file, static_cast<int64_t>(start.markLength), platform::SeekOrigin::Begin, nullptr);
    }
    const uint64_t bodyLength = size >= start.markLength ? size - start.markLength : 0;

    if (bodyLength > SIZE_MAX - kTerminatorBytes) {
        document.lastError = kTooLarge;
        return LoadOutcome::NotLoaded;
    }
    HeapBlock content(platform::AllocateZeroedHeapBlock(static_cast<std::size_t>(bodyLength) + kTerminatorBytes,
                                                        platform::AllocationPoint::TextBuffer));
    if (!content) return Fail(document, kNoMemory);
    ReadBody(file, static_cast<unsigned char*>(content.get()), bodyLength);

    // The raw bytes are not needed once converted: they go before the parse, which is when a load holds
    // the most memory. The text stays with the tree.
    if (encoding == TextBodyForm::Utf16Le) return FillFromTextBlock(document, std::move(content));
    const TextFailure* failure = nullptr;
    HeapBlock text = ConvertBody(static_cast<const char*>(content.get()), encoding, &failure);
    content.reset();
    if (!text) return Fail(document, *failure);
    return FillFromTextBlock(document, std::move(text));
}

bool ReadTextDocument(CDocument& document, platform::FileHandle file, int32_t mode) {
    return ReadTextPackage(document, file, mode) == LoadOutcome::Loaded;
}

bool BuildFromText(CDocument& document, const char16_t* text) {
    return FillFromText(document, text) == LoadOutcome::Loaded;
}

}  // namespace KelXmlDoc
