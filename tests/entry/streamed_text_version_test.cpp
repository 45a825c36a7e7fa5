// A text package read in windows answers what a load of the whole body answers, wherever the windows and the
// pieces read from the body begin and end: over generated texts in random windows, and over texts chosen for
// their tokens, runs and sections with every window size up to their length.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "entry/streamed_text_version.h"
#include "tests/entry/memory_text_body.h"
#include "tests/support/temp_files.h"
#include "tests/tools/case_label.h"
#include "tests/xmldoc/tree_dump.h"

namespace {

using testing_support::Answer;
using testing_support::MemoryTextBody;
using testing_support::Narrow;
using testing_support::WholeBodyText;
using testing_support::WholeTextAnswer;

std::u16string StreamedAnswer(const std::string& body, KelXmlDoc::TextBodyForm form, std::size_t windowUnits,
                              std::size_t pieceBytes) {
    MemoryTextBody source(body, pieceBytes);
    TextWindowSizes sizes;
    sizes.windowUnits = windowUnits;
    sizes.pieceBytes = pieceBytes;
    return Answer(ReadStreamedTextVersion(source, form, sizes));
}

std::string BodyOf(const std::u16string& text, KelXmlDoc::TextBodyForm form) {
    return form == KelXmlDoc::TextBodyForm::Utf16Le ? testing_support::Utf16LeBytes(text) : testing_support::Utf8Bytes(text);
}

const char* FormName(KelXmlDoc::TextBodyForm form) {
    return form == KelXmlDoc::TextBodyForm::Utf16Le ? "UTF-16LE" : form == KelXmlDoc::TextBodyForm::Utf8 ? "UTF-8" : "ANSI";
}

// Pieces that reach every rule of the grammar when strung together at random, with a Version attribute
// often enough that roots carry one.
const char16_t* const kPieces[] = {
    u"<",         u">",      u"/>",      u"</",         u"<?",        u"?>",       u"=",      u"\"",
    u"'",         u" ",      u"\n",      u"\t",         u"a",         u"A",        u"bc",     u"Version",
    u"1.2",       u"&amp;",  u"&lt",     u"&quot;",     u"&",         u"<!--",     u"-->",    u"<![CDATA[",
    u"]]>",       u"<!DOCTYPE", u"</a>", u"</A>",       u"<a>",       u"<b ",      u"x=\"1\"", u"y='2'",
    u"?",         u"\u00E9", u"\u4E2D",  u"\r",         u"<PRE>",     u"</PRE>",   u"<Script>", u"</Script>",
    u"<?xml version=\"1.0\"?>", u"<R Version=\"2.1\">", u"Version=\"3\"", u"version='4'", u"\U0001D11E",
};

// Most begin like a package, so that many parse and carry a version; the rest is chance.
const char16_t* const kBeginnings[] = {u"", u"<R Version=\"2.1\">", u"<?xml version=\"1.0\"?>",
                                       u"<R a=\"1\" Version='5'>", u"<R Version=\"6\"/>"};

std::u16string GeneratedText(std::mt19937& random) {
    std::uniform_int_distribution<int> length(0, 30);
    std::uniform_int_distribution<std::size_t> beginning(0, sizeof kBeginnings / sizeof kBeginnings[0] - 1);
    std::uniform_int_distribution<std::size_t> piece(0, sizeof kPieces / sizeof kPieces[0] - 1);
    std::u16string text = kBeginnings[beginning(random)];
    for (int count = length(random); count > 0; --count) text += kPieces[piece(random)];
    return text;
}

TEST(StreamedTextVersion, GeneratedTextsAnswerAsTheWholeTextInAnyWindows) {
    std::mt19937 random(20261215);
    int versions = 0;
    for (int round = 0; round < 20000; ++round) {
        const std::u16string text = GeneratedText(random);
        const std::u16string expected = WholeTextAnswer(text);
        if (expected[0] != u'(') ++versions;
        std::uniform_int_distribution<std::size_t> size(1, text.size() + 3);
        for (KelXmlDoc::TextBodyForm form : {KelXmlDoc::TextBodyForm::Utf16Le, KelXmlDoc::TextBodyForm::Utf8}) {
            const std::size_t window = size(random);
            const std::size_t piece = size(random);
            ASSERT_EQ(Narrow(StreamedAnswer(BodyOf(text, form), form, window, piece)), Narrow(expected))
                << FormName(form) << ", window " << window << ", pieces of " << piece << ": " << Narrow(text);
        }
    }
    // Texts with a version, and texts without one or that do not parse, are both well represented.
    EXPECT_GT(versions, 1000);
    EXPECT_LT(versions, 19000);
}

// Texts whose tokens, runs and sections a window boundary can cut in every way that matters.
const char16_t* const kChosenTexts[] = {
    u"<R Version=\"1.2\"/>",
    u"<?xml version=\"1.0\"?><R Version=\"2\"/>",
    u"<R a=\"1\" VERSION='x' Version=\"y\"/>",
    u"<R Version=1.0>text \"quoted\" more a=b 'x'y\"z</R>",
    u"<R Version=\"&lt;&amp;&quot;&gt;&apos;\"/>",
    u"text before abc\"def ghi <R Version=\"3\"/>",
    u"<R Version=\"4\"><!-- a -- comment --><![CDATA[ <x> ]] ]]></R>",
    u"<R Version=\"5\"><PRE> <a> </PR </PRE><Script>x</Scrip </Script></R>",
    u"<!DOCTYPE r [ x ]><R Version=\"6\"/>",
    u"<R Version=\"7\"><a><b></a></R>",
    u"<R Version=\"8\"></r>",
    u"<R Version=\"9\"> a/>b </R>",
    u"<R Version=\"10\"",
    u"<R Version=\"11",
    u"<R Version=\"12\"></R></X>garbage<",
    u"<R Version=\"13\"/><S Version=\"x\"/>",
    u"<a><R Version=\"14\"/></a>",
    u"<R version>",
    u"<R Version= \"15\" >\r\n\t</R >",
    u"<R <",
    u"<R Version=\"\u00E9\u4E2D\U0001D11E\"/>",
    u"<R Version=\"16\"><a b=\"/>\"/><c d='>'>x/y</c></R>",
    u"<?pi a b=\"1\"?><R Version=\"17\"?>",
    u"<R Version=\"18\"><!-- never closed",
    u"<R Version=\"19\"><a></b></a></R>",
    u"<R Version=\"20\"><aa></A></R>",
    u"",
    u"   \n ",
};

// The long tokens and the deep nest exceed a small window many times over.
std::vector<std::u16string> ChosenTexts() {
    std::vector<std::u16string> texts(std::begin(kChosenTexts), std::end(kChosenTexts));
    texts.push_back(u"<R Version=\"" + std::u16string(300, u'9') + u"\"/>");
    texts.push_back(u"<R" + std::u16string(200, u' ') + u"Version=\"21\"><" + std::u16string(150, u'n') + u"/></R>");
    std::u16string deep = u"<R Version=\"22\">";
    for (int level = 0; level < 60; ++level) deep += u"<e" + std::u16string(1, static_cast<char16_t>(u'a' + level % 26)) + u">";
    for (int level = 59; level >= 0; --level) deep += u"</e" + std::u16string(1, static_cast<char16_t>(u'a' + level % 26)) + u">";
    texts.push_back(deep + u"</R>");
    texts.push_back(u"<R Version=\"23\"><![CDATA[" + std::u16string(120, u']') + u"]]></R>");
    return texts;
}

TEST(StreamedTextVersion, EveryWindowSizeAnswersAsTheWholeText) {
    for (const std::u16string& text : ChosenTexts()) {
        const std::u16string expected = WholeTextAnswer(text);
        for (KelXmlDoc::TextBodyForm form : {KelXmlDoc::TextBodyForm::Utf16Le, KelXmlDoc::TextBodyForm::Utf8, KelXmlDoc::TextBodyForm::ThreadAnsi}) {
            const std::string body = BodyOf(text, form);
            const std::u16string whole = WholeTextAnswer(WholeBodyText(body, form));
            if (form != KelXmlDoc::TextBodyForm::ThreadAnsi) {
                ASSERT_EQ(Narrow(whole), Narrow(expected)) << Narrow(text);
            }
            for (std::size_t window = 1; window <= text.size() + 1; ++window) {
                for (std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{65536}}) {
                    ASSERT_EQ(Narrow(StreamedAnswer(body, form, window, piece)), Narrow(whole))
                        << FormName(form) << ", window " << window << ", pieces of " << piece << ": "
                        << Narrow(text);
                }
            }
        }
    }
}

// Bodies given as bytes: invalid and unfinished sequences, on either side of a boundary, convert to what
// converting the whole body gives.
TEST(StreamedTextVersion, BytesThatFormNoCharacterConvertAsInTheWholeBody) {
    const std::string bodies[] = {
        "<R Version=\"\xC3\">",
        "<R Version=\"\xE4\xB8\">",
        "<R Version=\"\xF0\x9F\x98\"/>",
        "<R Version=\"a\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD" "b\"/>",
        "<R Version=\"\xFF\xFE\x80\xBF\"/>",
        "<R Version=\"x\xC3",
        "<R Version=\"x\xE4\xB8",
        "\xE4\xB8\xAD\xE4\xB8\xAD<R Version=\"1\"/>",
    };
    for (const std::string& body : bodies) {
        for (KelXmlDoc::TextBodyForm form : {KelXmlDoc::TextBodyForm::Utf8, KelXmlDoc::TextBodyForm::ThreadAnsi}) {
            const std::u16string whole = WholeTextAnswer(WholeBodyText(body, form));
            for (std::size_t window = 1; window <= body.size() + 1; ++window) {
                for (std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{65536}}) {
                    ASSERT_EQ(Narrow(StreamedAnswer(body, form, window, piece)), Narrow(whole))
                        << FormName(form) << ", window " << window << ", pieces of " << piece;
                }
            }
        }
    }
}

struct EndCase {
    const char* label;
    std::string body;
    KelXmlDoc::TextBodyForm form;
    std::u16string answer;
    std::size_t readAtMost;  // how many bytes the reading may take: its text and the piece that ends it
};

void PrintTo(const EndCase& row, std::ostream* out) { *out << row.label; }

class StreamedTextEnd : public testing::TestWithParam<EndCase> {};

// The text ends at its first zero unit: nothing after it is read or parsed.
TEST_P(StreamedTextEnd, TheTextEndsAtItsFirstZeroAndNothingAfterItIsRead) {
    MemoryTextBody source(GetParam().body, 4);
    TextWindowSizes sizes;
    sizes.windowUnits = 4;
    sizes.pieceBytes = 4;
    EXPECT_EQ(Narrow(Answer(ReadStreamedTextVersion(source, GetParam().form, sizes))), Narrow(GetParam().answer));
    EXPECT_LE(source.Taken(), GetParam().readAtMost);
}

const std::string kTail(64, '<');

INSTANTIATE_TEST_SUITE_P(
    Cases, StreamedTextEnd,
    testing::Values(
        EndCase{"zero_byte", std::string("<R Version=\"1\">\0", 16) + kTail, KelXmlDoc::TextBodyForm::Utf8, u"1", 16 + 4},
        EndCase{"zero_unit", testing_support::Utf16LeBytes(u"<R Version=\"2\">") + std::string(2, '\0') + kTail,
                KelXmlDoc::TextBodyForm::Utf16Le, u"2", 32 + 4},
        // A zero byte that is half of a unit is no zero unit.
        EndCase{"zero_byte_in_a_unit", testing_support::Utf16LeBytes(u"<R Version=\"\u0100\"/>"),
                KelXmlDoc::TextBodyForm::Utf16Le, u"\u0100", 32},
        // An odd last byte is a unit of its own with a zero high byte.
        EndCase{"odd_last_byte", testing_support::Utf16LeBytes(u"<R Version=\"3\"/") + ">", KelXmlDoc::TextBodyForm::Utf16Le,
                u"3", 31},
        EndCase{"empty", "", KelXmlDoc::TextBodyForm::ThreadAnsi, u"(no Version)", 0}),
    CaseLabel());

}  // namespace
