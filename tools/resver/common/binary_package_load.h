// A binary package loaded exactly as the library's binary reader loads it, and where its data ran out:
// the reader itself never reports that, since every file loads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "xmldoc/document.h"

namespace resver {

struct BinaryLoad {
    bool opened = false;
    uint32_t openError = 0;  // the system's code when the file could not be opened
    // The offset of the first read the file could not satisfy: records from there on read as empty.
    std::optional<uint64_t> endedAt;
    uint64_t bytesRead = 0;  // what the records took, from offset 0
};

// Resets the document and reads the file's records into it, as CDocument::Load does in LoadModeBinary.
BinaryLoad LoadBinaryPackage(KelXmlDoc::CDocument& document, const std::u16string& path);

// The byte range [start, end) of the value record of the root's attribute number `index` (from 0), read
// from the records as written; false when the file ends before that record is whole.
bool FindRootAttributeValue(const std::u16string& path, int32_t index, uint64_t* start, uint64_t* end);

}  // namespace resver
