// CDocument: owns the root of one tree; Load opens the package and hands it to the reader of the mode.
#include "xmldoc/document.h"

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

#include "platform/file_handle_holder.h"
#include "platform/hresult_error.h"
#include "platform/syserror.h"
#include "xmldoc/binary_reader.h"
#include "xmldoc/text_reader.h"

namespace KelXmlDoc {

namespace {
constexpr char16_t kRootName[] = u"Document";
constexpr std::size_t kRootNameLength = sizeof kRootName / sizeof kRootName[0] - 1;
}

// The root is made before the document takes it: a constructor that throws runs no destructor, so a root
// already stored in the field would be lost.
CDocument::CDocument() : root(nullptr) {
    auto fresh = std::make_unique<CElement>();
    NameRoot(*fresh);
    root = fresh.release();
}

// The root takes its tree's storage with it.
CDocument::~CDocument() { delete root; }

void CDocument::Reset() {
    root->Clear();
    NameRoot(*root);
}

void CDocument::NameRoot(CElement& element) noexcept { element.NameConstant(kRootName, kRootNameLength); }

bool CDocument::Load(const char16_t* path, int32_t mode) { return LoadFile(path, mode) == LoadOutcome::Loaded; }

LoadOutcome CDocument::TryLoad(const char16_t* path, int32_t mode) {
    try {
        return LoadFile(path, mode);
    } catch (const std::bad_alloc&) {
        return LoadOutcome::OutOfMemory;
    } catch (const HResultError& error) {
        if (error.Code() != hresult::kOutOfMemory) throw;
        return LoadOutcome::OutOfMemory;
    }
}

LoadOutcome CDocument::LoadFile(const char16_t* path, int32_t mode) {
    parseErrorPlace = ParseErrorPlace{};
    FileHandleHolder file(
        platform::OpenFileForReading(path == nullptr ? std::u16string() : std::u16string(path),
                                     platform::OpenAccess::ReadShareReadWrite));
    if (file.Get() == nullptr) {
        const uint32_t code = platform::LastErrorCode();
        // Out of descriptors or memory is the system's failure, raised as running out of memory is.
        platform::RaiseIfOpenLackedResources(code);
        lastError = platform::SystemMessageText(code);
        return LoadOutcome::NotLoaded;
    }
    switch (mode) {
        case LoadModeText:
        case LoadModeTextUtf8:
            return ReadTextPackage(*this, file.Get(), mode);
        case LoadModeBinary:
            ReadBinaryDocument(*this, file.Get());
            return LoadOutcome::Loaded;
        default:
            return LoadOutcome::NotLoaded;
    }
}

}  // namespace KelXmlDoc
