// The commands of resver that compare versions: compare, compare-versions, version, and --version.
#include "entry/package_version.h"
#include "entry/version_compare.h"
#include "tools/resver/commands.h"
#include "tools/resver/common/for_each_package.h"
#include "tools/resver/common/person_text.h"
#include "tools/resver/common/utf8_encoding.h"
#include "tools/resver/compare/library_version.h"
#include "tools/resver/compare/version_relation.h"
#include "tools/resver/compare/version_text_warnings.h"
#include "tools/resver/inspect/package_inspection.h"

namespace resver {

namespace {

// Each warning goes on its own line, naming the argument (VERSION, VERSION1 or VERSION2) and
// quoting the text as typed.
void WarnAboutVersionText(const std::string& label, const std::u16string& version, std::ostream& err) {
    for (const std::string& warning : VersionTextWarnings(version)) {
        err << "resver: warning: " << label << ' ' << PersonQuoted(version) << ": " << warning << '\n';
    }
}

// When the probe's answer is its default, says on `err` why (nothing there, not readable, not loading, no
// Version) and returns true; false when the package really records "0.0.0", or records any other version.
bool NoteDefaultVersion(const std::u16string& version, const std::u16string& path, const char* argument,
                        std::ostream& err) {
    // Any other answer cannot have come from the default, so the package is inspected only when
    // the default was returned.
    if (version != kDefaultPackageVersion) return false;
    const PackageInspection inspection(path);
    // A package that really records 0.0.0 gets no note.
    if (!inspection.RestsOnDefault()) return false;
    std::u16string why;
    // Reasons are joined with "; " into one sentence, so reasons A and B read "A; B".
    for (const Reason& reason : inspection.reasons) {
        if (!why.empty()) why += u"; ";
        why += ReasonSentence(reason);
    }
    // PersonText escapes control characters in the reasons, so the note stays on one line.
    err << "resver: note: " << ShownArgument(argument) << " reads as version 0.0.0 by default: " << PersonText(why)
        << '\n';
    return true;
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
    // Only the first package is compared.
    const std::u16string path = io.PackagePath(line.packages[0]);
    const std::u16string theirs = ReadPackageVersion(path);
    // Prints CompareVersionTexts of the typed VERSION against the package's version, the typed one
    // first.
    io.out << CompareVersionTexts(ours, theirs) << '\n';
    const bool defaulted = NoteDefaultVersion(theirs, path, line.packages[0], io.err);
    // The comparison is printed either way; the note changes the exit status only with strict set.
    return line.strict && defaulted ? 1 : 0;
}

int RunCompareVersions(const CommandLine& line, ResverIo& io) {
    const std::u16string first = WidenArgument(line.version);
    const std::u16string second = WidenArgument(line.otherVersion);
    WarnAboutVersionText("VERSION1", first, io.err);
    WarnAboutVersionText("VERSION2", second, io.err);
    // The answer is the exit status alone, 0 when the relation holds and 1 when it does not;
    // nothing goes to out.
    return VersionRelationHolds(first, line.relation, second) ? 0 : 1;
}

int RunVersion(const CommandLine& line, ResverIo& io) {
    // The package name is shown only when several are given, so a single version prints bare.
    const bool named = line.packages.size() > 1;
    return ForEachPackage(line, io, "reading the version of ", [&](const char* package) {
        const std::u16string path = io.PackagePath(package);
        const std::u16string version = ReadPackageVersion(path);
        if (named) io.out << package << ": ";
        io.out << EncodeUtf8(version) << '\n';
        const bool defaulted = NoteDefaultVersion(version, path, package, io.err);
        // Returning 1 marks only this package as failed; ForEachPackage still runs the rest.
        return line.strict && defaulted ? 1 : 0;
    });
}

}  // namespace resver
