// What the library sees in one package, gathered step by step as the version probe takes them, with the
// reasons it reads as it does, so that inspect, check and the notes of version and compare can say why.
// The package is opened at most twice: once by the library's own look (PackageLook), through which its
// bytes are read as well, and once to load it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "entry/package_version.h"
#include "platform/path_status.h"
#include "tools/resver/inspect/inspection_reason.h"
#include "tools/resver/inspect/text_layout.h"
#include "xmldoc/document.h"

namespace resver {

struct PackageInspection {
    // Takes the library's look at the path, loads the package, and looks at the file's bytes for what the
    // load does not tell. The version is the library's answer: the loaded root's where that is exactly
    // what the library reads, else read on from the look. Exceptions the library raises pass to the caller.
    explicit PackageInspection(const std::u16string& path);
    PackageInspection(const PackageInspection&) = delete;
    PackageInspection& operator=(const PackageInspection&) = delete;

    // True when the version is the probe's default "0.0.0": nothing loaded, or the root has no Version.
    bool RestsOnDefault() const;

    platform::PathPresence presence = platform::PathPresence::Absent;
    // The load mode the sniff chose; empty when the file was not there or could not be opened to sniff.
    std::optional<int32_t> format;
    // How a text package's bytes are read; empty for a binary package, or when they could not be read.
    std::optional<TextLayout> layout;
    bool loadAttempted = false;
    bool loaded = false;
    // The system's message for a path that could not be examined or opened, or the loader's message;
    // empty when nothing failed.
    std::u16string error;
    std::u16string version;
    // In the order they were found: causes before what they cause.
    std::vector<Reason> reasons;
    // After the load, or as new when the load was not attempted.
    KelXmlDoc::CDocument document;

private:
    void InspectText(const std::u16string& path, PackageLook& look);
    void InspectBinary(const std::u16string& path, PackageLook& look);
    static std::u16string VersionThroughLook(PackageLook& look);
    void Add(ReasonCode code, std::u16string text) {
        Reason reason;
        reason.code = code;
        reason.text = std::move(text);
        reasons.push_back(std::move(reason));
    }
    void AddNoVersionUnlessPresent();
};

}  // namespace resver
