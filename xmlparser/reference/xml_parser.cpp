// ParseXmlText: runs the builder over a whole text and turns the outcome into a tree or a located error.
#include "xmlparser/reference/xml_parser.h"

#include "xmlparser/reference/xml_alloc.h"
#include "xmlparser/reference/xml_builder.h"
#include "xmlparser/xml_location.h"
#include "xmlparser/xml_tokenizer.h"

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
        if (state.error != 0) LocateXmlPosition(text, XmlParsePosition(state), result);
    }
    return root;
}
