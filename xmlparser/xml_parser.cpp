// ParseXmlText: runs the builder over a whole text and turns the outcome into a tree or a located error.
#include "xmlparser/xml_parser.h"

#include <cstdint>
#include <cstdlib>

#include "xmlparser/xml_alloc.h"
#include "xmlparser/xml_builder.h"
#include "xmlparser/xml_tokenizer.h"

namespace {
int32_t SaturatedInt32(std::size_t value) {
    return value > static_cast<std::size_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(value);
}

}  // namespace

void CountXmlLines(XmlLineCensus* census, const char16_t* text, std::size_t upTo) {
    if (upTo <= census->counted) return;
    std::size_t newlines = 0;
    for (std::size_t i = census->counted; i < upTo; ++i) newlines += text[i] == u'\n' ? 1 : 0;
    if (newlines > 0) {
        std::size_t last = upTo - 1;
        while (text[last] != u'\n') --last;
        census->newlines += newlines;
        census->lineStart = last + 1;
    }
    census->counted = upTo;
}

void LocateXmlPositionFrom(XmlLineCensus census, const char16_t* text, std::size_t position,
                           XmlParseResult* result) {
    CountXmlLines(&census, text, position);
    result->line = SaturatedInt32(census.newlines + 1);
    result->column = SaturatedInt32(position - census.lineStart + 1);
}

void LocateXmlPosition(const char16_t* text, std::size_t position, XmlParseResult* result) {
    LocateXmlPositionFrom(XmlLineCensus{0, 0, 0}, text, position, result);
}

XmlParseNode* ParseXmlText(const char16_t* text, XmlParseResult* result) {
    if (text == nullptr) text = u"";
    XmlParseState state;
    InitXmlParseState(&state, text);
    auto* root = static_cast<XmlParseNode*>(AllocateXmlBlock(sizeof(XmlParseNode)));
    if (root == nullptr) {
        state.error = XmlParseOutOfMemory;
    } else {
        // The tree's arena comes with the first item, so a text without any costs no chunk.
        *root = XmlParseNode{nullptr, 0, 0, 0, nullptr, nullptr, nullptr};
        // Whether the top level ended by an end tag or by the end of the text does not matter; only an
        // error does.
        ParseXmlContent(&state, root);
        if (state.error != 0) {
            ReleaseXmlParseTree(root);
            root = nullptr;
        }
    }
    if (result != nullptr) {
        result->code = state.error;
        if (state.error != 0) LocateXmlPosition(text, state.position, result);
    }
    return root;
}
