// What the library sees in one package, gathered step by step as the version probe takes them, so that
// inspect can show where a package goes wrong.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "xmldoc/document.h"

namespace resver {

struct PackageInspection {
    // Runs the existence test, the sniff, the load and the version probe on the path. Exceptions the
    // library raises pass to the caller.
    explicit PackageInspection(const std::u16string& path);
    PackageInspection(const PackageInspection&) = delete;
    PackageInspection& operator=(const PackageInspection&) = delete;

    // True when the load mode was text and the first element is the XML declaration: the version read is
    // then the declaration's, which surprises package authors more than anything else.
    bool VersionComesFromDeclaration() const;

    bool exists = false;
    // The load mode the sniff chose; empty when the file was not there or could not be opened to sniff.
    std::optional<int32_t> format;
    bool loadAttempted = false;
    bool loaded = false;
    std::u16string version;
    // After the load, or as new when the load was not attempted.
    KelXmlDoc::CDocument document;
};

}  // namespace resver
