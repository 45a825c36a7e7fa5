// Reads a package stored as XML text (UTF-16LE, UTF-8 or the ANSI code page) into a document.
#pragma once

#include <cstdint>

#include "platform/file.h"
#include "xmldoc/document.h"

namespace KelXmlDoc {

// What a text load leaves in lastError when its content buffer or converted text cannot be allocated: the
// one load failure that tells nothing about the package, only that memory ran short.
extern const char16_t kTextBufferNoMemory[];

// Mode LoadModeText or LoadModeTextUtf8. Leaves the handle open for the caller. A content buffer or converted
// text that cannot be allocated is OutOfMemory, with kTextBufferNoMemory in lastError.
LoadOutcome ReadTextPackage(CDocument& document, platform::FileHandle file, int32_t mode);

// ReadTextPackage, true when it loaded.
bool ReadTextDocument(CDocument& document, platform::FileHandle file, int32_t mode);

// Parses a NUL-terminated text into the document; on a parse error leaves the located message in lastError.
bool BuildFromText(CDocument& document, const char16_t* text);

}  // namespace KelXmlDoc
