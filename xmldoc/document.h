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

    // The root is cleared and named "Document" again.
    void Reset();

    // Opens the file and hands it to the reader of the mode; true when that reader succeeded.
    bool Load(const char16_t* path, int32_t mode);

    CElement* root;
    std::u16string lastError;

private:
    // Holds every element below the root, with the attributes and containers of the whole tree; Reset and
    // the destructor give it back once the tree is gone. Takes no memory until the tree does.
    CTreeArena arena_;
};

// Load, for callers that turn a failed load into a fact about the package (the probe's "0.0.0"): a text load
// that failed only because its buffers could not be allocated says nothing about the package, so it raises
// std::bad_alloc, like every other allocation failure, instead of returning false.
bool LoadRaisingOutOfMemory(CDocument& document, const char16_t* path, int32_t mode);

}  // namespace KelXmlDoc
