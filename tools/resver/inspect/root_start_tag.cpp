// The root's start tag, found by running the library's build loop over a tree that only takes notes.
#include "tools/resver/inspect/root_start_tag.h"

#include "xmldoc/element.h"
#include "xmlparser/xml_build_loop.h"
#include "xmlparser/xml_decode.h"

namespace resver {

namespace {

// The tree the build loop fills, reduced to the top level and the root. Once anything is added after the
// root's start tag (text, a child, another top-level element), the notes are complete: the add returns
// "failed", which stops the loop (it then records an out-of-memory error that means nothing here).
class RootStartTagNotes {
public:
    struct Place {};
    using Node = const Place*;

    RootStartTagNotes(const char16_t* text, RootStartTag* notes) : text_(text), notes_(notes) {}

    static Node TopLevel() { return &kTopLevel; }
    bool StartTagComplete() const { return startTagComplete_; }

    const char16_t* Name(Node node) const { return node == &kRoot ? notes_->name.c_str() : nullptr; }
    bool IsPi(Node node) const { return node == &kRoot && notes_->isPi; }
    Node Parent(Node /*node*/) const { return &kTopLevel; }

    Node AddElement(Node parent, const char16_t* rawName, std::size_t length, bool isPi) {
        if (parent != &kTopLevel || notes_->found) return Finish();
        notes_->found = true;
        notes_->isPi = isPi;
        notes_->name = Decoded(rawName, length);
        return &kRoot;
    }

    bool AddAttribute(Node node, const char16_t* rawName, std::size_t nameLength, const char16_t* rawValue,
                      std::size_t valueLength) {
        if (node != &kRoot) return Finish() != nullptr;
        if (notes_->hasVersion || !KelXmlDoc::EqualNoCase(Decoded(rawName, nameLength).c_str(), u"Version")) {
            return true;
        }
        notes_->hasVersion = true;
        notes_->versionNameEnd = static_cast<std::size_t>(rawName - text_) + nameLength;
        notes_->versionHasValue = rawValue != nullptr;
        if (rawValue != nullptr) {
            notes_->valueStart = static_cast<std::size_t>(rawValue - text_);
            notes_->valueLength = valueLength;
        }
        return true;
    }

    // Text and verbatim sections before the root are not the package's; after it they end the notes.
    bool AddText(Node /*node*/, const char16_t*, std::size_t) { return !notes_->found || Finish() != nullptr; }
    bool AddVerbatim(Node /*node*/, const XmlVerbatimSection*, const char16_t*, std::size_t) {
        return !notes_->found || Finish() != nullptr;
    }

private:
    static const Place kTopLevel;
    static const Place kRoot;

    Node Finish() {
        startTagComplete_ = true;
        return nullptr;
    }

    static std::u16string Decoded(const char16_t* raw, std::size_t length) {
        std::u16string decoded(length + 1, u'\0');
        decoded.resize(DecodeXmlSliceInto(raw, length, &decoded[0]));
        return decoded;
    }

    const char16_t* text_;
    RootStartTag* notes_;
    bool startTagComplete_ = false;
};

const RootStartTagNotes::Place RootStartTagNotes::kTopLevel{};
const RootStartTagNotes::Place RootStartTagNotes::kRoot{};

}  // namespace

RootStartTag LocateRootStartTag(const char16_t* text, bool* complete) {
    RootStartTag notes;
    RootStartTagNotes tree(text, &notes);
    XmlParseState state;
    InitXmlParseState(&state, text);
    xml_build::BuildLoop<RootStartTagNotes>(tree, &state).Run(RootStartTagNotes::TopLevel());
    if (complete != nullptr) *complete = tree.StartTagComplete();
    return notes;
}

RootStartTag LocateRootStartTagInFile(std::string_view file, const TextLayout& layout) {
    // Enough for any prolog and root start tag seen in practice; a longer one is read whole.
    constexpr std::size_t kFirstLook = 64 * 1024;
    bool complete = false;
    const RootStartTag first = LocateRootStartTag(TokenizerUnits(file, layout, kFirstLook).c_str(), &complete);
    if (complete || file.size() <= layout.markLength + kFirstLook) return first;
    return LocateRootStartTag(TokenizerUnits(file, layout, file.size()).c_str(), nullptr);
}

}  // namespace resver
