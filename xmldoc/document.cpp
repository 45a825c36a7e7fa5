// CDocument: owns the root of one tree; Load opens the package and hands it to the reader of the mode.
#include "xmldoc/document.h"

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

#include "platform/file_handle_holder.h"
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
    fresh->name.Refer(kRootName, kRootNameLength);
    fresh->arena_ = &CurrentArena();
    root = fresh.release();
}

// The tree is destroyed before the arena that holds it goes (members go after this body).
CDocument::~CDocument() { delete root; }

// Once the root is cleared nothing lives in the arena any more, so its blocks go back to the heap.
void CDocument::Reset() {
    root->Clear();
    CurrentArena().Release();
    root->name.Refer(kRootName, kRootNameLength);
}

void CDocument::ResetUnchangedTree() {
    // The root itself is the one element outside the storage; its strings only refer to units.
    root->children = nullptr;
    root->attributes = nullptr;
    root->text.clear();
    root->name.Refer(kRootName, kRootNameLength);
    arenas_[0].Release();
    arenas_[1].Release();
}

void CDocument::BeginTree(CElement& fresh, void* keptBlock) {
    fresh.arena_ = &arenas_[1 - current_];
    if (keptBlock != nullptr) fresh.arena_->Keep(keptBlock);
    fresh.name.Refer(kRootName, kRootNameLength);
}

void CDocument::DropTree(CElement& fresh) {
    fresh.Clear();
    fresh.arena_->Release();
}

void CDocument::AdoptTree(CElement& fresh) {
    root->Clear();
    CurrentArena().Release();
    root->children = fresh.children;
    root->attributes = fresh.attributes;
    fresh.children = nullptr;
    fresh.attributes = nullptr;
    root->name = std::move(fresh.name);
    root->text = std::move(fresh.text);
    root->arena_ = fresh.arena_;
    current_ = 1 - current_;
}

bool CDocument::Load(const char16_t* path, int32_t mode) {
    parseErrorPlace = ParseErrorPlace{};
    CFileHandleHolder file(
        platform::OpenFileForReading(path == nullptr ? std::u16string() : std::u16string(path),
                                     platform::OpenAccess::ReadShareReadWrite));
    if (file.Get() == nullptr) {
        const uint32_t code = platform::LastErrorCode();
        // Out of descriptors or memory is the system's failure, raised as running out of memory is.
        platform::RaiseIfOpenLackedResources(code);
        lastError = platform::SystemMessageText(code);
        return false;
    }
    switch (mode) {
        case LoadModeText:
        case LoadModeTextUtf8:
            return ReadTextDocument(*this, file.Get(), mode);
        case LoadModeBinary:
            return ReadBinaryDocument(*this, file.Get());
        default:
            return false;
    }
}

bool LoadRaisingOutOfMemory(CDocument& document, const char16_t* path, int32_t mode) {
    if (document.Load(path, mode)) return true;
    if (document.lastError == kTextBufferNoMemory) throw std::bad_alloc();
    return false;
}

}  // namespace KelXmlDoc
