// The bytes of a package with only its root's Version value changed, for resver set-version: in a text
// package the value's bytes in the file's own encoding, escaped; in a binary package that one string record.
#pragma once

#include <string>

#include "tools/resver/inspect/package_inspection.h"

namespace resver {

// `inspection` is of the package at `path` (as the library takes it); `newVersion` is NEW_VERSION as given,
// `newVersionText` the same as the library reads it. Throws std::runtime_error with the reason for a
// package whose version cannot be set: one that does not load, whose root has no Version attribute or is
// an XML declaration (whose version is the XML version, not the package's), and a binary package whose
// records end before that string.
std::string PackageBytesWithVersion(const PackageInspection& inspection, const std::u16string& path,
                                    const char* newVersion, const std::u16string& newVersionText);

// The tree the changed package must read as: `inspection`'s with the root's Version value replaced.
void SetRootVersion(KelXmlDoc::CElement& root, const std::u16string& newVersionText);

}  // namespace resver
