// The bytes of a package with only its root's Version value changed.
#include "tools/resver/set_version/version_setting.h"

#include <stdexcept>

#include "tools/resver/common/binary_package_load.h"
#include "tools/resver/common/package_file.h"
#include "tools/resver/inspect/root_start_tag.h"
#include "tools/resver/common/utf8_encoding.h"
#include "tools/resver/common/xml_escape.h"
#include "xmldoc/binary_encoding.h"

namespace resver {

namespace {

// Every refusal in this file leaves through this throw, with the reason turned into UTF-8, so the
// caller gets the reason before it has written any output.
[[noreturn]] void Refuse(const std::u16string& reason) { throw std::runtime_error(EncodeUtf8(reason)); }

// Linear scan that returns the first reason with this code, or nullptr when the inspection
// recorded none.
const Reason* FindReason(const PackageInspection& inspection, ReasonCode code) {
    for (const Reason& reason : inspection.reasons) {
        if (reason.code == code) return &reason;
    }
    return nullptr;
}

// Low byte first for each unit, so u'A' (0x0041) becomes the two bytes 0x41 0x00.
std::string Utf16LeBytes(std::u16string_view units) {
    std::string bytes;
    for (const char16_t unit : units) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

// ASCII in the file's encoding: one byte each, or two in UTF-16LE.
std::string Markup(const char* ascii, TextBodyForm encoding) {
    // Each char is widened to one char16_t unit, which spells the same character only for ASCII;
    // in UTF-16LE, "=" becomes 0x3D 0x00.
    const std::string text = ascii;
    return encoding == TextBodyForm::Utf16Le ? Utf16LeBytes(std::u16string(text.begin(), text.end())) : text;
}

// The escaped value as the file's encoding spells it. A locale's bytes are the argument's own, which is
// what the library reads back in that locale.
std::string EscapedValue(TextBodyForm encoding, const char* newVersion, const std::u16string& newVersionText) {
    // In the thread's code page the argument's raw bytes are escaped, whereas UTF-8 and UTF-16LE
    // escape the widened text and then encode it.
    if (encoding == TextBodyForm::ThreadAnsi) return XmlEscapedBytes(newVersion);
    std::u16string escaped;
    AppendXmlEscaped(escaped, newVersionText);
    return encoding == TextBodyForm::Utf8 ? EncodeUtf8(escaped) : Utf16LeBytes(escaped);
}

// Reads the file again and splices the new value into it, so every byte outside the root's Version
// value stays as the file had it.
std::string TextBytesWithVersion(const std::u16string& path, const char* newVersion,
                                 const std::u16string& newVersionText) {
    std::string bytes;
    uint32_t error = 0;
    if (!ReadWholeFile(path, &bytes, &error)) Refuse(u"the package cannot be read: " + SystemErrorText(error));
    const TextLayout layout = ReadTextLayout(bytes);
    const RootStartTag root = LocateRootStartTagInFile(bytes, layout);
    // The inspection saw a Version attribute, so a fresh read of the file that lacks one means the
    // file changed between the two reads.
    if (!root.found || !root.hasVersion) Refuse(u"the package changed while it was read");

    // Root positions are counted in units after the byte-order mark; for example, with a 2-byte
    // mark in UTF-16LE, unit 10 lies at byte 2 + 10 * 2 = 22.
    const std::size_t unitBytes = layout.encoding == TextBodyForm::Utf16Le ? 2 : 1;
    const auto offset = [&](std::size_t unit) { return layout.markLength + unit * unitBytes; };
    const std::string value = EscapedValue(layout.encoding, newVersion, newVersionText);
    const std::string quote = Markup("\"", layout.encoding);
    if (!root.versionHasValue) {
        // "Version" alone: the value goes right after the name.
        return bytes.substr(0, offset(root.versionNameEnd)) + Markup("=", layout.encoding) + quote + value + quote +
               bytes.substr(offset(root.versionNameEnd));
    }
    // The span covers the whole value form, quote marks included; for "1.0" that is 5 units.
    const std::size_t start = offset(root.valueStart);
    const std::size_t end = offset(root.valueStart + root.valueLength);
    // At least 2 units are needed so the opening and closing marks are different units. A
    // single-quoted or unquoted value is replaced together with its marks.
    const bool quoted = root.valueLength >= 2 && bytes.compare(start, unitBytes, quote) == 0 &&
                        bytes.compare(end - unitBytes, unitBytes, quote) == 0;
    // A value in '"' keeps its marks; any other form is replaced by one.
    if (quoted) return bytes.substr(0, start + unitBytes) + value + bytes.substr(end - unitBytes);
    return bytes.substr(0, start) + quote + value + quote + bytes.substr(end);
}

std::string BinaryBytesWithVersion(const PackageInspection& inspection, const std::u16string& path,
                                   const std::u16string& newVersionText) {
    // The length is checked before anything is read, because AppendBinaryString would otherwise
    // throw std::length_error instead of giving this reason.
    if (newVersionText.size() > KelXmlDoc::kMaxBinaryStringUnits) {
        Refuse(u"the new version is longer than a binary package string holds (32766 UTF-16 code units)");
    }
    const KelXmlDoc::CElement& root = inspection.document.GetRoot();
    // PackageBytesWithVersion has already refused a root without Version, so this loop stops at an
    // existing index; if it did not, GetAt would throw once the index reached the count.
    int32_t index = 0;
    while (!KelXmlDoc::EqualNoCase(root.GetAttributes()->GetAt(index)->name.c_str(), u"Version")) ++index;
    uint64_t recordStart = 0;
    uint64_t recordEnd = 0;
    if (!FindRootAttributeValue(path, index, &recordStart, &recordEnd)) {
        Refuse(u"the binary data ends inside the root's Version attribute");
    }
    std::string bytes;
    uint32_t error = 0;
    if (!ReadWholeFile(path, &bytes, &error)) Refuse(u"the package cannot be read: " + SystemErrorText(error));
    // The whole file is in memory, so both offsets fit a size_t once they lie within it.
    if (recordEnd > bytes.size()) Refuse(u"the package changed while it was read");
    const auto start = static_cast<std::size_t>(recordStart);
    const auto end = static_cast<std::size_t>(recordEnd);
    // The record keeps its first two header bytes, which readers pass over, as they were.
    const auto ignored = static_cast<uint16_t>(static_cast<unsigned char>(bytes[start]) |
                                               static_cast<unsigned char>(bytes[start + 1]) << 8);
    std::string record;
    // The new record may differ in length from the old one. For "1.2" it is a 4-byte header with
    // length (3 + 1) * 2 = 8, then 8 bytes. Later records simply shift by the difference.
    KelXmlDoc::AppendBinaryString(record, newVersionText, ignored);
    return bytes.substr(0, start) + record + bytes.substr(end);
}

}  // namespace

std::string PackageBytesWithVersion(const PackageInspection& inspection, const std::u16string& path,
                                    const char* newVersion, const std::u16string& newVersionText) {
    // The load failure is checked first. A failed load with no recorded reason gets the generic
    // text; otherwise the first reason is used.
    if (!inspection.loaded) {
        Refuse(inspection.reasons.empty() ? u"the package does not load" : inspection.reasons.front().text);
    }
    // A root that is an XML declaration is refused before the missing-root and missing-Version
    // cases.
    if (const Reason* pi = FindReason(inspection, ReasonCode::PiRoot)) Refuse(pi->text);
    if (const Reason* none = FindReason(inspection, ReasonCode::NoRoot)) Refuse(none->text);
    if (const Reason* none = FindReason(inspection, ReasonCode::NoVersion)) {
        Refuse(none->text + u"; set-version changes a Version that is there");
    }
    if (inspection.format == KelXmlDoc::LoadModeBinary) return BinaryBytesWithVersion(inspection, path, newVersionText);
    return TextBytesWithVersion(path, newVersion, newVersionText);
}

// Changes only the first attribute whose name matches Version in any case. A root with no
// attributes, or with no Version, is left unchanged. The caller runs this on the in-memory tree so
// the reread package can be compared against it.
void SetRootVersion(KelXmlDoc::CElement& root, const std::u16string& newVersionText) {
    KelXmlDoc::CAttributes* attributes = root.GetAttributes();
    for (int32_t i = 0; attributes != nullptr && i < attributes->GetCount(); ++i) {
        KelXmlDoc::CAttribute& attribute = *attributes->GetAt(i);
        if (KelXmlDoc::EqualNoCase(attribute.name.c_str(), u"Version")) {
            root.SetAttributeValue(attribute, newVersionText);
            return;
        }
    }
}

}  // namespace resver
