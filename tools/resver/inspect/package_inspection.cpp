// What the library sees in one package, and why.
#include "tools/resver/inspect/package_inspection.h"

#include "platform/file.h"
#include "tools/resver/common/binary_package_load.h"
#include "tools/resver/common/package_file.h"
#include "tools/resver/common/person_text.h"
#include "tools/resver/inspect/root_start_tag.h"
#include "xmlparser/xml_parse_tables.h"

namespace resver {

namespace {

// Callers pass only ASCII, so each byte becomes the same unit value.
std::u16string Units(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

std::u16string Decimal(uint64_t value) { return Units(std::to_string(value)); }

}  // namespace

PackageInspection::PackageInspection(const std::u16string& path) {
    // The library's own look: the existence test, the open and the header, through which the package is
    // read again only when the load cannot say what the library would answer.
    PackageLook look(path);
    // Starting from the default means every early return below reports the version the library
    // falls back to.
    version = kDefaultPackageVersion;
    if (!look.Exists()) {
        uint32_t code = 0;
        // The look only says "not there". Asking again separates a truly absent path from one the
        // system refused to examine, and `code` receives the system error.
        if (platform::ExaminePath(path, &code) == platform::PathPresence::Unknown) {
            presence = platform::PathPresence::Unknown;
            error = SystemErrorText(code);
            Add(ReasonCode::NotExamined, u"the path cannot be examined: " + error);
        } else {
            Add(ReasonCode::NotFound, u"nothing exists at this path");
        }
        return;
    }
    // From here on the path exists, so the Absent default for `presence` is overwritten before any
    // other return.
    presence = platform::PathPresence::Present;
    if (!look.Opened()) {
        error = SystemErrorText(look.OpenError());
        Add(ReasonCode::NotOpened, u"the file cannot be opened: " + error);
        return;
    }
    // `format` and `loadAttempted` are set only once the file opened, which is how the report
    // tells "could not be opened" from "nothing there".
    format = look.Mode();
    loadAttempted = true;
    if (look.Mode() == KelXmlDoc::LoadModeBinary) {
        InspectBinary(path, look);
    } else {
        InspectText(path, look);
    }
}

bool PackageInspection::RestsOnDefault() const {
    // Passing nullptr as the fallback separates a missing Version from one that is present but
    // empty.
    return !loaded || document.GetRoot().GetAttribute(u"Version", nullptr) == nullptr;
}

void PackageInspection::InspectText(const std::u16string& path, PackageLook& look) {
    // The load uses its own open. The bytes below come through the look's already-open file,
    // keeping the package to two opens.
    loaded = LoadPackage(document, path, KelXmlDoc::LoadModeText);

    std::string bytes;
    uint32_t readError = 0;
    const bool haveBytes = ReadWholeFile(look.File(), &bytes, &readError);
    // With the file read whole, the load answers as the library does: from the same text, or with 0.0.0
    // for a text that does not parse. Otherwise (a read that broke off, a body the load could not hold
    // or convert) the library's own reading, on from the look, says what it answers.
    const bool parseFailed = !loaded && document.GetParseErrorPlace().code != 0;
    if (haveBytes && (loaded || parseFailed)) {
        version = document.GetRoot().GetAttribute(u"Version", kDefaultPackageVersion);
    } else {
        // A broken read or an unloadable body leaves the document unable to say what the library
        // answers, so the library's own reading decides.
        version = VersionThroughLook(look);
    }
    if (haveBytes) {
        // A layout exists only when the bytes were read whole, so both reasons that need the bytes
        // sit inside this block.
        layout = ReadTextLayout(bytes);
        if (layout->unsupportedMark != nullptr) {
            Add(ReasonCode::UnsupportedMark,
                u"the file begins with " + Units(layout->unsupportedMark) +
                    u", which the library does not recognise: it reads " +
                    (layout->encoding == TextBodyForm::Utf16Le ? u"UTF-16LE text, which ends at the first zero unit"
                                                               : u"the bytes as ANSI text"));
        }
        if (const std::optional<std::size_t> zero = TextEndingZero(bytes, *layout)) {
            Add(ReasonCode::TextEndsAtZero,
                std::u16string(u"the text ends at a zero ") +
                    (layout->encoding == TextBodyForm::Utf16Le ? u"code unit" : u"byte") + u" at offset " +
                    Decimal(*zero) + u"; the library reads nothing after it");
            // The reason keeps the offset counted from the file start, mark included, so a
            // consumer can find the zero without knowing the mark.
            reasons.back().byte = *zero;
        }
    }

    if (!loaded) {
        // Trailing line breaks are trimmed so the message fits on one report line.
        error = WithoutTrailingLineBreaks(document.GetErrorText());
        const KelXmlDoc::CDocument::ParseErrorPlace& place = document.GetParseErrorPlace();
        // A parse code without a known message falls back to the loader's own text and carries no
        // line or column.
        const char16_t* message = place.code != 0 ? FindXmlParseErrorMessage(place.code) : nullptr;
        if (message != nullptr) {
            Add(ReasonCode::LoadError, u"the text does not load: " + std::u16string(message));
            reasons.back().line = place.line;
            reasons.back().column = place.column;
        } else {
            Add(ReasonCode::LoadError, u"the text does not load: " + error);
        }
        return;
    }
    if (!haveBytes) {
        // Without the bytes the root's start tag cannot be located, but the loaded root can still
        // show that Version is missing.
        AddNoVersionUnlessPresent();
        return;
    }
    // This runs only on loaded text with bytes in hand, so an unfound root means the library built
    // no element.
    const RootStartTag root = LocateRootStartTagInFile(bytes, *layout);
    if (!root.found) {
        Add(ReasonCode::NoRoot,
            u"the library finds no element in the text, so there is no root element to hold a Version attribute");
        return;
    }
    // PiRoot is added before NoVersion so the cause precedes what it causes.
    if (root.isPi) {
        Add(ReasonCode::PiRoot,
            root.name == u"xml"
                ? std::u16string(u"the root is the XML declaration at the head of the text, so the version read is "
                                 u"the declaration's version attribute, not the package's")
                : u"the root is the processing instruction <?" + root.name +
                      u">, so the version read is its Version attribute, not the package's");
    }
    AddNoVersionUnlessPresent();
}

void PackageInspection::InspectBinary(const std::u16string& path, PackageLook& look) {
    const BinaryLoad load = LoadBinaryPackage(document, path);
    if (!load.opened) {
        // If the binary load cannot open the file, the version falls back to the look's reading,
        // which has the file open already.
        error = SystemErrorText(load.openError);
        Add(ReasonCode::NotOpened, u"the file cannot be opened: " + error);
        version = VersionThroughLook(look);
        return;
    }
    loaded = true;
    // The library reads the same records with the same reader, up to the root's Version.
    version = document.GetRoot().GetAttribute(u"Version", kDefaultPackageVersion);
    // A load that ended early still counts as loaded. The offset where data ran out is kept on the
    // reason.
    if (load.endedAt) {
        Add(ReasonCode::BinaryEnded, u"the binary data ends at byte " + Decimal(*load.endedAt) +
                                         u", before the records it announces; the records from there on read "
                                         u"as empty");
        reasons.back().byte = *load.endedAt;
    }
    AddNoVersionUnlessPresent();
}

std::u16string PackageInspection::VersionThroughLook(PackageLook& look) {
    // ReadWholeFile may have moved the file position, so the file is put back just after the
    // header before the look reads on. If the seek fails, the answer is the default.
    if (!platform::SeekFile(look.File(), look.HeaderBytes(), platform::SeekOrigin::Begin, nullptr)) {
        return kDefaultPackageVersion;
    }
    return look.ReadVersion();
}

void PackageInspection::AddNoVersionUnlessPresent() {
    const KelXmlDoc::CElement& root = document.GetRoot();
    // A null fallback detects absence, so an empty Version adds no reason.
    if (root.GetAttribute(u"Version", nullptr) != nullptr) return;
    Add(ReasonCode::NoVersion, u"the root element \"" + std::u16string(root.name.View()) +
                                   u"\" has no Version attribute");
}

}  // namespace resver
