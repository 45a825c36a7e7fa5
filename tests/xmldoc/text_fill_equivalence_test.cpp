// A document reads a text straight into its element tree, with its strings in the document's storage or
// decoded over the text's own units. Over generated texts, that tree and the error it reports must be what
// parsing into a parse tree and copying its first top-level element would give.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "tests/xmldoc/tree_dump.h"
#include "xmldoc/document.h"
#include "xmldoc/element_from_text.h"
#include "xmldoc/text_reader.h"
#include "xmlparser/reference/xml_parser.h"

namespace {

using KelXmlDoc::CDocument;
using testing_support::DumpTree;

// Pieces that reach every rule of the grammar when strung together at random: tags of every kind,
// quotes, entities, verbatim sections, end tags that match by case or not at all, line breaks.
const char16_t* const kPieces[] = {
    u"<",   u">",      u"/>",   u"</",   u"<?",   u"?>",        u"=",         u"\"",      u"'",   u" ",
    u"\n",  u"\t",     u"a",    u"A",    u"bc",   u"Version",   u"1.2",       u"&amp;",   u"&lt", u"&quot;",
    u"&",   u"<!--",   u"-->",  u"<![CDATA[",     u"]]>",       u"<!DOCTYPE", u"</a>",    u"</A>", u"<a>",
    u"<b ", u"x=\"1\"", u"y='2'", u"?",  u"\u00E9", u"\u4E2D",  u"\r",        u"<?xml version=\"1.0\"?>",
};

std::u16string GeneratedText(std::mt19937& random) {
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<std::size_t> piece(0, sizeof kPieces / sizeof kPieces[0] - 1);
    std::u16string text;
    for (int count = length(random); count > 0; --count) text += kPieces[piece(random)];
    return text;
}

// What a load made of ParseXmlText and BuildFromParseNode gives: the tree's dump, or the error's place.
std::string ThroughParseTree(const std::u16string& text) {
    XmlParseResult result{0, 0, 0};
    XmlParseNode* tree = ParseXmlText(text.c_str(), &result);
    if (tree == nullptr) {
        return "error " + std::to_string(result.code) + " at " + std::to_string(result.line) + ":" +
               std::to_string(result.column);
    }
    CDocument document;
    for (int32_t index = 0; index < tree->count; ++index) {
        if (tree->items[index].kind == XmlItemElement) {
            document.GetRoot().BuildFromParseNode(static_cast<const XmlParseNode*>(tree->items[index].data));
            break;
        }
    }
    ReleaseXmlParseTree(tree);
    return DumpTree(document.GetRoot());
}

std::string Directly(const std::u16string& text) {
    CDocument document;
    if (KelXmlDoc::BuildFromText(document, text.c_str())) return DumpTree(document.GetRoot());
    const std::u16string& error = document.GetErrorText();
    return "error " + testing_support::Narrow(error);
}

// A text read into the tree that decodes its strings over the text's own consumed units.
std::string OverItsOwnUnits(const std::u16string& text) {
    auto* units = static_cast<char16_t*>(std::malloc((text.size() + 1) * sizeof(char16_t)));
    std::memcpy(units, text.c_str(), (text.size() + 1) * sizeof(char16_t));
    CDocument document;
    XmlParseResult result{0, 0, 0};
    const auto fill = [units, &result](KelXmlDoc::CElement& root) {
        return KelXmlDoc::FillFromConsumableXmlText(root, units, &result);
    };
    if (document.ReplaceTree(fill, units)) return DumpTree(document.GetRoot());
    return "error " + std::to_string(result.code) + " at " + std::to_string(result.line) + ":" +
           std::to_string(result.column);
}

// The located message says the same as the parse result, in the reader's words.
std::string AsMessage(const std::string& throughTree) {
    if (throughTree.rfind("error ", 0) != 0) return throughTree;
    int code = 0, line = 0, column = 0;
    std::sscanf(throughTree.c_str(), "error %d at %d:%d", &code, &line, &column);
    const char16_t* message = FindXmlParseErrorMessage(code);
    return "error Line: " + std::to_string(line) + ", Column: " + std::to_string(column) + ", Error: " +
           testing_support::Narrow(message != nullptr ? message : u"Unknown") + "\\u3002";
}

TEST(TextFillEquivalence, GeneratedTextsGiveTheTreeAndErrorOfTheParseTree) {
    std::mt19937 random(20261214);
    int loaded = 0;
    for (int round = 0; round < 30000; ++round) {
        const std::u16string text = GeneratedText(random);
        const std::string throughTree = ThroughParseTree(text);
        const std::string expected = AsMessage(throughTree);
        ASSERT_EQ(Directly(text), expected) << testing_support::Narrow(text);
        ASSERT_EQ(OverItsOwnUnits(text), throughTree) << testing_support::Narrow(text);
        if (expected.rfind("error ", 0) != 0) ++loaded;
    }
    // Both outcomes are well represented.
    EXPECT_GT(loaded, 3000);
    EXPECT_LT(loaded, 27000);
}

}  // namespace
