// The build loop of the XML parser filling CElement records: each element, attribute and text is decoded
// as the loop meets it, into the document's storage or over the text's consumed units, and verbatim
// sections are skipped, so a load makes no parse tree and copies no string twice.
#include "xmldoc/element_from_text.h"

#include <cstddef>
#include <vector>

#include "xmlparser/xml_build_loop.h"
#include "xmlparser/xml_decode.h"
#include "xmlparser/xml_location.h"

namespace KelXmlDoc {

namespace {

class ElementTreeFill {
public:
    // The open elements, outermost first; index 0 is the top level, above any element.
    using Node = std::size_t;

    // With `consumable` (the text itself), strings are decoded over the units the loop, reading with
    // `state`, has consumed.
    ElementTreeFill(CElement& root, const XmlParseState& state, char16_t* consumable)
        : root_(root), state_(state), text_(state.text), write_(consumable) {
        open_.push_back(Open{nullptr, nullptr, false});
    }

    // The line breaks among the units that decoding may have overwritten.
    const XmlLineCensus& Census() const { return census_; }

    const char16_t* Name(Node node) const { return open_[node].name; }
    bool IsPi(Node node) const { return open_[node].isPi; }
    // Entries above a node belong to elements that have closed; they are dropped when the next one opens.
    Node Parent(Node node) const { return node - 1; }

    Node AddElement(Node parent, const char16_t* rawName, std::size_t length, bool isPi) {
        open_.resize(parent + 1);
        CElement* element = nullptr;
        if (parent != 0) {
            if (open_[parent].element != nullptr) element = &open_[parent].element->AddChild();
        } else if (!rootTaken_) {
            element = &root_;
            rootTaken_ = true;
        }
        // An element that is not kept still needs its name, to match end tags against: it goes to the
        // tree's storage all the same, and lives as long as the tree.
        TreeString unkeptName;
        TreeString& name = element != nullptr ? element->name : unkeptName;
        Decode(element != nullptr ? *element : root_, name, rawName, length);
        open_.push_back(Open{element, name.c_str(), isPi});
        return open_.size() - 1;
    }

    bool AddAttribute(Node node, const char16_t* rawName, std::size_t nameLength, const char16_t* rawValue,
                      std::size_t valueLength) {
        CElement* element = open_[node].element;
        if (element == nullptr) return true;
        CAttribute& attribute = element->AddAttribute();
        Decode(*element, attribute.name, rawName, nameLength);
        Decode(*element, attribute.value, rawValue, valueLength);
        return true;
    }

    // Each text replaces the one before: an element keeps its last text.
    bool AddText(Node node, const char16_t* rawText, std::size_t length) {
        CElement* element = open_[node].element;
        if (element != nullptr) Decode(*element, element->text, rawText, length);
        return true;
    }

    // Verbatim sections (CDATA, comments, DOCTYPE, ...) do not reach the element tree.
    bool AddVerbatim(Node, const XmlVerbatimSection*, const char16_t*, std::size_t) { return true; }

private:
    struct Open {
        CElement* element;     // null for the top level and for an element that is not kept
        const char16_t* name;  // decoded; null for the top level
        bool isPi;
    };

    // Makes `target` the decoded `length` units at `raw`. When the text may be overwritten, the string goes
    // over units already consumed, ahead of `raw` (decoding never lengthens, and each unit is read before
    // it is overwritten), after their line breaks are counted; the loop never reads those units again.
    // Otherwise, or when too little has been consumed, it goes to the owner's storage.
    void Decode(CElement& owner, TreeString& target, const char16_t* raw, std::size_t length) {
        if (length == 0) {
            owner.Empty(target);
            return;
        }
        if (write_ != nullptr && raw > write_) {
            // The units about to be overwritten (at most `length` and the NUL) must have been counted. The
            // census goes on to all the loop has consumed, which is still as it was and lies before any
            // place an error can be reported at, so it runs in long stretches rather than string by string.
            if (static_cast<std::size_t>(write_ + length + 1 - text_) > census_.counted) {
                CountXmlLines(&census_, text_, XmlParsePosition(state_));
            }
            const std::size_t count = DecodeXmlSliceInto(raw, length, write_);
            owner.ReferTo(target, write_, count);
            write_ += count + 1;
            return;
        }
        owner.StoreUnits(target, length,
                         [raw, length](char16_t* out) { return DecodeXmlSliceInto(raw, length, out); });
    }

    CElement& root_;
    const XmlParseState& state_;
    const char16_t* const text_;
    char16_t* write_;  // where the next string decoded in place goes; null when the text stays as it is
    XmlLineCensus census_{0, 0, 0};
    bool rootTaken_ = false;
    std::vector<Open> open_;
};

}  // namespace

namespace {

bool Fill(CElement& root, const char16_t* text, char16_t* consumable, XmlParseResult* result) {
    XmlParseState state;
    InitXmlParseState(&state, text);
    ElementTreeFill tree(root, state, consumable);
    // Whether the top level ended by an end tag or by the end of the text does not matter; only an error
    // does. The tree never reports a lack of memory by result: it raises.
    xml_build::BuildLoop<ElementTreeFill>(tree, &state).Run(0);
    result->code = state.error;
    if (state.error == 0) return true;
    LocateXmlPositionFrom(tree.Census(), text, XmlParsePosition(state), result);
    return false;
}

}  // namespace

bool FillFromXmlText(CElement& root, const char16_t* text, XmlParseResult* result) {
    return Fill(root, text == nullptr ? u"" : text, nullptr, result);
}

bool FillFromConsumableXmlText(CElement& root, char16_t* text, XmlParseResult* result) {
    return Fill(root, text, text, result);
}

}  // namespace KelXmlDoc
