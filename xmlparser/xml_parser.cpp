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

void LocateXmlPosition(const char16_t* text, std::size_t position, XmlParseResult* result) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < position; ++i) {
        if (text[i] == u'\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    result->line = SaturatedInt32(line);
    result->column = SaturatedInt32(column);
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
