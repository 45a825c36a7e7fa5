// Reads a package stored as a binary "<XMD" element stream into a document.
#pragma once

#include "platform/file.h"
#include "xmldoc/document.h"

namespace KelXmlDoc {

// Always true: every file loads. Leaves the handle open for the caller.
bool ReadBinaryDocument(CDocument& document, platform::FileHandle file);

}  // namespace KelXmlDoc
