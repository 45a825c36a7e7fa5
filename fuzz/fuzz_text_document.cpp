// Fuzz target: any file loaded as a text package in mode 0 and in mode 2. Whatever the bytes, a load either
// succeeds or says why with the tree untouched; the two modes agree wherever they decode alike; and a UTF-16
// file reads exactly as its own units parsed in memory.
#include <algorithm>

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "xmldoc/document.h"
#include "xmldoc/text_reader.h"

using fuzz_support::Check;
using KelXmlDoc::CDocument;

namespace {

struct Outcome {
    bool loaded;
    std::u16string error, name, text, version;
    int32_t attributes, children;
    bool operator==(const Outcome& other) const {
        return loaded == other.loaded && error == other.error && name == other.name && text == other.text &&
               version == other.version && attributes == other.attributes && children == other.children;
    }
};

Outcome OutcomeOf(const CDocument& document, bool loaded) {
    const KelXmlDoc::CElement& root = document.GetRoot();
    Check(loaded || !document.GetErrorText().empty(), "a failed load says why");
    Check(loaded || (root.name == u"Document" && root.GetAttributeCount() == 0 && root.GetChildren() == nullptr),
          "a failed load leaves a new document's tree as it was");
    const int32_t children = root.GetChildren() == nullptr ? 0 : root.GetChildren()->GetCount();
    return Outcome{loaded,
                   document.GetErrorText(),
                   std::u16string(root.name),
                   std::u16string(root.text),
                   root.GetAttribute(u"Version", u"0.0.0"),
                   root.GetAttributeCount(),
                   children};
}

Outcome Load(const std::u16string& path, int32_t mode) {
    CDocument document;
    const bool loaded = document.Load(path.c_str(), mode);
    return OutcomeOf(document, loaded);
}

}  // namespace

int FuzzTextDocument(const uint8_t* data, std::size_t size) {
    const std::u16string& path = fuzz_support::WriteScratchPackage(data, size);
    const Outcome ansi = Load(path, KelXmlDoc::LoadModeText);
    const Outcome utf8 = Load(path, KelXmlDoc::LoadModeTextUtf8);

    const bool utf16Mark = size >= 2 && data[0] == 0xFF && data[1] == 0xFE;
    const bool utf8Mark = size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF;
    // Every ANSI code page and UTF-8 read plain ASCII the same way.
    const bool ascii = std::all_of(data, data + size, [](uint8_t byte) { return byte < 0x80; });
    if (utf16Mark || utf8Mark || ascii) Check(ansi == utf8, "the modes agree where they decode alike");

    if (utf16Mark) {
        std::u16string units = fuzz_support::Utf16Units(data + 2, size - 2);
        units.resize(std::min(units.size(), units.find(u'\0')));
        CDocument memory;
        const bool built = KelXmlDoc::BuildFromText(memory, units.c_str());
        Check(OutcomeOf(memory, built) == ansi, "a UTF-16 file reads as its units parsed in memory");
    }
    return 0;
}
