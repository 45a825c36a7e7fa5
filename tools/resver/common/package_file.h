// A package file's bytes read whole, and file names passed between std::filesystem and the library.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/file.h"
#include "xmldoc/document.h"

namespace resver {

// Opens the file as the loader does (shared for reading and writing) and reads all of it. False when it
// cannot be opened or read, with the system's code in `error`.
bool ReadWholeFile(const std::u16string& path, std::string* bytes, uint32_t* error);

// The same through a file already open, from its start.
bool ReadWholeFile(platform::FileHandle file, std::string* bytes, uint32_t* error);

// CDocument::Load of the package: false when it does not load, with the reason in lastError. Memory that
// runs out is resver's failure to report, not a fact about the package: it raises std::bad_alloc.
bool LoadPackage(KelXmlDoc::CDocument& document, const std::u16string& path, int32_t mode);

// The path as the library takes it: on POSIX its bytes read in the locale, as a command-line argument is
// read; on Windows its UTF-16 units.
std::u16string LibraryPath(const std::filesystem::path& path);

// The system's message for an error code, without the line break it may end with.
std::u16string SystemErrorText(uint32_t code);

}  // namespace resver
