// A document: the root of one element tree and the text of its last loading failure, with Load.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "xmldoc/element.h"

namespace KelXmlDoc {

enum LoadMode : int32_t {
    LoadModeText = 0,      // byte-order mark, else the thread's ANSI code page
    LoadModeBinary = 1,    // the "<XMD" element stream
    LoadModeTextUtf8 = 2,  // byte-order mark, else UTF-8
};

// What one load did, as a value: whether the document now holds the package, and when it does not, whether
// the package is at fault (lastError says how) or memory ran out, which says nothing about the package.
enum class LoadOutcome {
    Loaded,
    NotLoaded,
    OutOfMemory,
};

class CDocument {
public:
    CDocument();
    ~CDocument();
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    CElement& GetRoot() const { return *root; }
    const std::u16string& GetErrorText() const { return lastError; }

    // The parser's error code with its line and column, for a caller that shows them apart from the
    // message text (a tool printing FILE:LINE:COLUMN). All 0 unless the last Load ended in a parse error.
    struct ParseErrorPlace {
        int32_t code = 0;
        int32_t line = 0;
        int32_t column = 0;
    };
    const ParseErrorPlace& GetParseErrorPlace() const { return parseErrorPlace; }

    // The root is cleared, which releases the tree's storage, and named "Document" again.
    void Reset();

    // Opens the file and hands it to the reader of the mode; true when that reader succeeded. A file that
    // does not open gives false with the system's message in lastError, except when the open failed for want
    // of descriptors or memory, which says nothing about the file: that raises HResultError with the error's
    // HRESULT, as running out of memory while loading raises. Memory that runs out for an object raises
    // std::bad_alloc, for a container's array HResultError (E_OUTOFMEMORY); the text reader's own buffers
    // give false with their message.
    bool Load(const char16_t* path, int32_t mode);

    // Load, telling what happened as a value: memory running out anywhere in the load is OutOfMemory,
    // whichever way the layer that noticed reports it. Only an open short of descriptors or memory still
    // raises. The tree and lastError are left as Load leaves them.
    LoadOutcome TryLoad(const char16_t* path, int32_t mode);

    CElement* root;
    std::u16string lastError;
    ParseErrorPlace parseErrorPlace;

    // Builds a new tree beside the document's with `fill` (called with a fresh root named "Document", the
    // root of a storage of its own, returning true when the tree is complete), and when it is, makes it the
    // document's tree. Otherwise, or when `fill` raises, the new tree is dropped and the document stays as
    // it was. `keptBlock`, when not null, is a heap block (released with std::free) that the new tree's
    // strings may refer into (CElement::ReferTo): it goes with the new tree's storage, whether that
    // is kept or dropped.
    template <class Fill>
    bool ReplaceTree(Fill fill, void* keptBlock = nullptr);

private:
    // Load's steps, with the text reader's out-of-memory as OutOfMemory.
    LoadOutcome LoadFile(const char16_t* path, int32_t mode);
    // Names an element "Document", as a new document's root is named.
    static void NameRoot(CElement& element) noexcept;
    // The block of a fresh tree's storage, kept by it from the start.
    static void KeepBlock(CElement& fresh, void* keptBlock) { fresh.Storage().Keep(keptBlock); }
};

template <class Fill>
bool CDocument::ReplaceTree(Fill fill, void* keptBlock) {
    // The block is the new tree's before anything can fail, so that it goes whichever way this ends.
    struct FreeBlock {
        void operator()(void* block) const { std::free(block); }
    };
    std::unique_ptr<void, FreeBlock> kept(keptBlock);
    CElement fresh;
    if (kept) {
        KeepBlock(fresh, kept.get());
        kept.release();
    }
    NameRoot(fresh);
    // The fresh root's storage goes with it, and with the storage everything built in it.
    if (!fill(fresh)) return false;
    root->SwapTree(fresh);
    return true;
}

}  // namespace KelXmlDoc
