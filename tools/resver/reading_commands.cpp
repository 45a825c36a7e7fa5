// The commands of resver that read packages: compare, compare-versions, version, check, inspect, --version.
#include <exception>

#include "entry/package_version.h"
#include "entry/version_compare.h"
#include "tools/resver/commands.h"
#include "tools/resver/failure_report.h"
#include "tools/resver/inspection_json.h"
#include "tools/resver/inspection_report.h"
#include "tools/resver/library_version.h"
#include "tools/resver/package_inspection.h"
#include "tools/resver/person_text.h"
#include "tools/resver/utf8_encoding.h"
#include "tools/resver/version_relation.h"
#include "tools/resver/version_text_warnings.h"

namespace resver {

namespace {

void WarnAboutVersionText(const std::string& label, const std::u16string& version, std::ostream& err) {
    for (const std::string& warning : VersionTextWarnings(version)) {
        err << "resver: warning: " << label << ' ' << PersonQuoted(version) << ": " << warning << '\n';
    }
}

// When the probe's answer is its default, says on `err` why (nothing there, not readable, not loading, no
// Version) and returns true; false when the package really records "0.0.0", or records any other version.
bool NoteDefaultVersion(const std::u16string& version, const std::u16string& path, const char* argument,
                        std::ostream& err) {
    if (version != kDefaultPackageVersion) return false;
    const PackageInspection inspection(path);
    if (!inspection.RestsOnDefault()) return false;
    std::u16string why;
    for (const Reason& reason : inspection.reasons) {
        if (!why.empty()) why += u"; ";
        why += ReasonSentence(reason);
    }
    err << "resver: note: " << ShownArgument(argument) << " reads as version 0.0.0 by default: " << PersonText(why)
        << '\n';
    return true;
}

// Runs `each` for every package; a failure with one is reported and the rest still run. Returns 1 when any
// package failed or `each` returned 1.
template <class Each>
int ForEachPackage(const CommandLine& line, ResverIo& io, const char* doing, Each each) {
    int status = 0;
    for (const char* package : line.packages) {
        try {
            if (each(package) != 0) status = 1;
        } catch (...) {
            status = ReportFailure(std::current_exception(), doing + ShownArgument(package), io.err);
        }
    }
    return status;
}

}  // namespace

int RunLibraryVersion(ResverIo& io) {
    io.out << "resver (OskResourceVersionControl) " << kLibraryVersion << '\n';
    return 0;
}

int RunCompare(const CommandLine& line, ResverIo& io) {
    // The version is converted first, as the export converts it.
    const std::u16string ours = WidenArgument(line.version);
    WarnAboutVersionText("VERSION", ours, io.err);
    const std::u16string path = io.PackagePath(line.packages[0]);
    const std::u16string theirs = ReadPackageVersion(path);
    io.out << CompareVersionTexts(ours, theirs) << '\n';
    const bool defaulted = NoteDefaultVersion(theirs, path, line.packages[0], io.err);
    return line.strict && defaulted ? 1 : 0;
}

int RunCompareVersions(const CommandLine& line, ResverIo& io) {
    const std::u16string first = WidenArgument(line.version);
    const std::u16string second = WidenArgument(line.otherVersion);
    WarnAboutVersionText("VERSION1", first, io.err);
    WarnAboutVersionText("VERSION2", second, io.err);
    return VersionRelationHolds(first, line.relation, second) ? 0 : 1;
}

int RunVersion(const CommandLine& line, ResverIo& io) {
    const bool named = line.packages.size() > 1;
    return ForEachPackage(line, io, "reading the version of ", [&](const char* package) {
        const std::u16string path = io.PackagePath(package);
        const std::u16string version = ReadPackageVersion(path);
        if (named) io.out << package << ": ";
        io.out << EncodeUtf8(version) << '\n';
        const bool defaulted = NoteDefaultVersion(version, path, package, io.err);
        return line.strict && defaulted ? 1 : 0;
    });
}

int RunCheck(const CommandLine& line, ResverIo& io) {
    return ForEachPackage(line, io, "checking ", [&](const char* package) {
        const PackageInspection inspection(io.PackagePath(package));
        // The form compilers and xmllint use: FILE:LINE:COLUMN: where the parser gave a place.
        for (const Reason& reason : inspection.reasons) {
            io.err << package;
            if (reason.line > 0) io.err << ':' << reason.line << ':' << reason.column;
            io.err << ": " << PersonText(reason.text) << '\n';
        }
        return inspection.reasons.empty() ? 0 : 1;
    });
}

int RunInspect(const CommandLine& line, ResverIo& io) {
    bool first = true;
    return ForEachPackage(line, io, "inspecting ", [&](const char* package) {
        const PackageInspection inspection(io.PackagePath(package));
        if (line.json) {
            WriteInspectionJson(inspection, WidenPathArgument(package), io.out);
        } else {
            if (!first) io.out << '\n';
            WriteInspectionReport(inspection, std::string(package) == "-" ? "(standard input)" : package, io.out);
        }
        first = false;
        return 0;
    });
}

}  // namespace resver
