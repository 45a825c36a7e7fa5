// A document: the root of one element tree and the text of its last loading failure, with Load.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "xmldoc/element.h"

namespace KelXmlDoc {

enum LoadMode : int32_t {
    LoadModeText = 0,      // byte-order mark, else the thread's ANSI code page
    LoadModeBinary = 1,    // the "<XMD" element stream
    LoadModeTextUtf8 = 2,  // byte-order mark, else UTF-8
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

    // The root is cleared and named "Document" again.
    void Reset();

    // Reset for a tree exactly as Load left it, which nothing has changed since: every object and string of
    // such a tree lives in the document's storage, so the storage goes back at once, without a visit to
    // each element. A tree changed through its fields or containers (a string assigned, an item appended)
    // may hold memory of its own, which only Reset gives back. For callers that keep the tree to
    // themselves, like the package probe.
    void ResetUnchangedTree();

    // Opens the file and hands it to the reader of the mode; true when that reader succeeded. A file that
    // does not open gives false with the system's message in lastError, except when the open failed for want
    // of descriptors or memory, which says nothing about the file: that raises HResultError with the error's
    // HRESULT, as running out of memory while loading raises.
    bool Load(const char16_t* path, int32_t mode);

    CElement* root;
    std::u16string lastError;
    ParseErrorPlace parseErrorPlace;

    // Builds a new tree beside the document's with `fill` (called with a fresh root named "Document" in the
    // document's storage, returning true when the tree is complete), and when it is, replaces the tree with
    // it. Otherwise, or when `fill` raises, the new tree is dropped and the document stays as it was.
    // `keptBlock`, when not null, is a heap block (released with std::free) that the new tree may refer
    // into: it goes with the new tree, whether that is kept or dropped.
    template <class Fill>
    bool ReplaceTree(Fill fill, void* keptBlock = nullptr);

private:
    CTreeArena& CurrentArena() { return arenas_[current_]; }
    // Makes `fresh` a new root, named "Document", in the arena the document is not using, which keeps
    // `keptBlock`.
    void BeginTree(CElement& fresh, void* keptBlock);
    // Destroys what `fresh` holds and gives its arena's blocks back.
    void DropTree(CElement& fresh);
    // Moves what `fresh` holds into the root, whose tree and arena go first.
    void AdoptTree(CElement& fresh);

    // Hold every element below the root, with the strings, attributes and containers of the whole tree: one
    // the document's, the other empty but while a new tree is built in it beside the old one. Reset and the
    // destructor give the blocks back once the tree is gone. Take no memory until a tree does.
    CTreeArena arenas_[2];
    int current_ = 0;
};

template <class Fill>
bool CDocument::ReplaceTree(Fill fill, void* keptBlock) {
    CElement fresh;
    BeginTree(fresh, keptBlock);
    bool complete = false;
    try {
        complete = fill(fresh);
    } catch (...) {
        DropTree(fresh);
        throw;
    }
    if (!complete) {
        DropTree(fresh);
        return false;
    }
    AdoptTree(fresh);
    return true;
}

// Load, for callers that turn a failed load into a fact about the package (the probe's "0.0.0"): a text load
// that failed only because its buffers could not be allocated says nothing about the package, so it raises
// std::bad_alloc, like every other allocation failure, instead of returning false.
bool LoadRaisingOutOfMemory(CDocument& document, const char16_t* path, int32_t mode);

}  // namespace KelXmlDoc
