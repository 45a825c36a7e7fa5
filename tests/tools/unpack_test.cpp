// resver unpack end to end: whatever pack wrote comes back byte for byte through unpack and pack again (trees
// of awkward names and strings, generated trees, every encoding), any binary input unpack accepts (the fuzz
// corpus included) packs back to the same tree, and what the text form cannot carry is refused by path.
#include <gtest/gtest.h>

#include "entry/package_version.h"
#include "tests/support/binary_package.h"
#include "tests/support/small_stack.h"
#include "tests/support/temp_files.h"
#include "tests/tools/case_label.h"
#include "tests/tools/package_bytes.h"
#include "tests/tools/resver_outcome.h"
#include "tests/tools/written_files.h"
#include "xmldoc/document.h"

namespace {

using testing_support::NarrowPath;
using testing_support::PackageElement;
using testing_support::TempDir;
using testing_support::WidePath;

// What one unpack-then-pack run produced: both outcomes and the three paths, so each test can
// inspect whichever step it needs.
struct RoundTrip {
    ResverOutcome unpack;
    ResverOutcome pack;
    std::filesystem::path binary;   // the input
    std::filesystem::path text;     // what unpack wrote
    std::filesystem::path repacked; // what pack made of it
};

// Writes binaryBytes as package.xmd, unpacks it in the given encoding to package.xml and, only
// when unpack succeeded, packs that text to repacked.xmd; callers check unpack.status before
// reading pack.
RoundTrip UnpackAndPackAgain(const TempDir& folder, const std::string& binaryBytes, const std::string& encoding) {
    RoundTrip trip;
    trip.binary = folder.Write("package.xmd", binaryBytes);
    trip.text = folder.Path() / "package.xml";
    trip.repacked = folder.Path() / "repacked.xmd";
    trip.unpack =
        RunResverWith({"unpack", "--encoding", encoding, NarrowPath(trip.binary), NarrowPath(trip.text)});
    if (trip.unpack.status == 0) trip.pack = RunResverWith({"pack", NarrowPath(trip.text), NarrowPath(trip.repacked)});
    return trip;
}

// What pack wrote comes back as the same bytes, and the text reads as the same version.
void ExpectSameBytesBack(const std::string& binaryBytes, const std::string& encoding) {
    TempDir folder;
    const RoundTrip trip = UnpackAndPackAgain(folder, binaryBytes, encoding);
    // The assertion on unpack stops the test before pack is looked at, since pack ran only after a
    // successful unpack.
    ASSERT_EQ(trip.unpack.status, 0) << trip.unpack.err;
    EXPECT_EQ(trip.unpack.out, "");
    EXPECT_EQ(trip.unpack.err, "");
    ASSERT_EQ(trip.pack.status, 0) << trip.pack.err;
    // On a mismatch the intermediate text is printed, which is where a lost or altered string
    // shows.
    EXPECT_EQ(FileBytes(trip.repacked), binaryBytes) << FileBytes(trip.text);
    // Both forms are read through the library, so the text must also read as the same Version, not
    // only pack to the same bytes.
    EXPECT_EQ(ReadPackageVersion(WidePath(trip.text)), ReadPackageVersion(WidePath(trip.binary)));
}

// Every hazard of the text form at once: leading and trailing white space, a tab, both quote
// characters, '&' and entity look-alikes, '<', '>', '/>', '=', a CDATA end, a comment opening,
// CJK, a surrogate pair and CR LF; the table uses it as root text, as the Version value, as
// another attribute's value and as a child's text.
const std::u16string kAwkward = u" \t\"lead & <trail> 'it''s' &lt; &amp;amp; /> = ]]> <!-- \u65e5\U0001F600\r\n ";

struct TreeCase {
    const char* label;
    PackageElement root;
};

class UnpackRoundTripTest : public testing::TestWithParam<TreeCase> {};

// Each tree goes through both UTF-8 and UTF-16LE text, and each must give back the original binary
// bytes.
TEST_P(UnpackRoundTripTest, PackMakesTheSameBytesFromEitherEncoding) {
    const std::string binary = testing_support::EncodeBinaryPackage(GetParam().root);
    ExpectSameBytesBack(binary, "utf-8");
    ExpectSameBytesBack(binary, "utf-16le");
}

// A childless element with no attributes; text defaults to empty.
PackageElement Leaf(std::u16string name, std::u16string text = u"") { return {std::move(name), std::move(text), {}, {}}; }

// names_the_decoder_must_give_back holds names unpack accepts although they contain '&', '"', '/',
// '!' or '?', plus empty names; set beside UnpackRefusalTest, '<lt>' passes as a leaf without text
// or children, and '!bang' passes where '!--x' and '!doctype' are refused. Other rows cover texts
// that need quoting to survive, text and children on one root, raw-section names with content, a
// root named xml with a version attribute, and an entirely empty root.
INSTANTIATE_TEST_SUITE_P(
    Table, UnpackRoundTripTest,
    testing::Values(
        TreeCase{"plain", {u"P", u"", {{u"Version", u"1.2"}}, {Leaf(u"Q", u"text"), Leaf(u"R")}}},
        TreeCase{"texts_that_need_quoting",
                 {u"P",
                  u" leading space",
                  {{u"Version", u"1"}},
                  {Leaf(u"A", u"trailing space "), Leaf(u"B", u"\ttab first"), Leaf(u"C", u"it's"),
                   Leaf(u"D", u"\"quoted\""), Leaf(u"E", u"ends in \""), Leaf(u"F", u"\n"), Leaf(u"G", u"\"")}}},
        TreeCase{"awkward_strings_everywhere",
                 {u"P", kAwkward, {{u"Version", kAwkward}, {u"a", kAwkward}}, {Leaf(u"Q", kAwkward)}}},
        TreeCase{"text_after_children_is_kept", {u"P", u"after", {}, {Leaf(u"Q", u"x"), Leaf(u"R")}}},
        TreeCase{"names_the_decoder_must_give_back",
                 {u"a&b",
                  u"",
                  {{u"x\"y", u"1"}, {u"\"", u"2"}, {u"", u"3"}, {u"&lt;", u"4"}, {u"/", u"5"}, {u"q\"", u"6"}},
                  {Leaf(u"", u"empty name with text"), Leaf(u"ends\"", u""), Leaf(u"<lt>"), Leaf(u"\"lead"),
                   Leaf(u"x/", u"name ending in a slash"), Leaf(u"!bang", u"t"), Leaf(u"a?b", u"t")}}},
        TreeCase{"raw_section_names_as_elements",
                 {u"PRE", u"pre text", {}, {Leaf(u"Script", u"s"), Leaf(u"pre"), {u"SCRIPT", u"", {}, {Leaf(u"x")}}}}},
        TreeCase{"declaration_as_the_root", {u"xml", u"", {{u"version", u"1.0"}}, {Leaf(u"P")}}},
        TreeCase{"empty_root", {u"", u"", {}, {}}}),
    CaseLabel());

// Packs of texts as authors write them: pack, unpack, pack again gives the first pack's bytes.
TEST(UnpackTest, PacksOfWrittenTextsComeBackByteForByte) {
    // These texts hold what pack does not keep as written: a byte-order mark, UTF-16LE, a
    // declaration and indentation, CDATA and a comment, and attributes without values or quotes.
    // The first pack normalizes them; the check is that its bytes are then stable through unpack
    // and pack.
    const std::string texts[] = {
        kUtf8Mark + "<P Version=\"1.2\"><A x=\"&amp;&quot;\">t&lt;x&gt;</A><B/><C><D>deep</D><D/></C></P>",
        "\xFF\xFE" + testing_support::Utf16LeBytes(u"<P Version=\"2.0\" N=\"\u65e5\u672c\U0001F600\">\u4e2d</P>"),
        "<?xml version=\"1.0\"?>\n<P Version=\"4\">\n  <Q>  spaced  </Q>\n  <R>'single' \"double\"</R>\n</P>",
        "<P Version=\"5\"><![CDATA[<not> &amp; parsed]]><!-- gone -->text after</P>",
        "<P Version=\"6\" flag other = 'apostrophes' word=bare>a<b/>b<c/>c</P>",
    };
    // A fresh folder per text, and the trace names the text that failed.
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        TempDir folder;
        const auto source = folder.Write("source.xml", text);
        const auto packed = folder.Path() / "packed.xmd";
        ASSERT_EQ(RunResverWith({"pack", NarrowPath(source), NarrowPath(packed)}).status, 0);
        ExpectSameBytesBack(FileBytes(packed), "utf-8");
        ExpectSameBytesBack(FileBytes(packed), "utf-16le");
    }
}

// A tree nested far beyond what a small call stack could take by recursion is unpacked, read back, compared
// and packed again on one.
TEST(UnpackTest, DeepTreeComesBackWholeOnASmallStack) {
    // Each level writes a name, a text, an attribute count of 0 and a child count of 1; the last
    // level has the text "bottom" and a child count of 0, so the records nest 100000 deep.
    testing_support::BinaryPackageWriter writer;
    writer.Marker();
    constexpr int kDepth = 100000;
    for (int level = 0; level < kDepth; ++level) {
        writer.String(u"d").String(level == kDepth - 1 ? u"bottom" : u"").Count(0).Count(level == kDepth - 1 ? 0 : 1);
    }
    // 256 KiB is 262144 bytes, so even three bytes of stack per level, 300000 for 100000 levels,
    // would already overflow it.
    testing_support::RunWithStack(256 * 1024, [&] { ExpectSameBytesBack(writer.Data(), "utf-8"); });
}

// Trees of random shape and content: names from what the grammar reads back, strings from anything.
class GeneratedTree {
public:
    // The seed fixes the whole tree, so a seed named in a failure trace rebuilds the same tree.
    explicit GeneratedTree(uint64_t seed) : state_(seed) {}

    // About one element in three gets text; each gets zero to three attributes, one in five with
    // an empty name, and while depth remains zero to three children built one level shallower, so
    // Make(3) gives at most 1 + 3 + 9 + 27 = 40 elements.
    PackageElement Make(int depth) {
        PackageElement element{Name(), Pick(3) == 0 ? String() : u"", {}, {}};
        for (uint32_t i = Pick(4); i > 0; --i) element.attributes.emplace_back(Pick(5) == 0 ? u"" : Name(), String());
        if (depth > 0) {
            for (uint32_t i = Pick(4); i > 0; --i) element.children.push_back(Make(depth - 1));
        }
        return element;
    }

private:
    // Advances a 64-bit linear congruential state, wrapping as unsigned arithmetic does, and
    // returns its top 31 bits modulo bound, a value in [0, bound); the high bits are used because
    // the low bits of such a generator repeat with short periods. bound must not be 0.
    uint32_t Pick(uint32_t bound) {
        state_ = state_ * 6364136223846793005u + 1442695040888963407u;
        return static_cast<uint32_t>(state_ >> 33) % bound;
    }

    // A name is one unit from kFirst and zero to five from kRest; neither set holds white space,
    // '=', '<', '>' or an apostrophe, and kFirst holds no '/', '?', '!' or '"', which
    // UnpackRefusalTest shows unpack refuses, so every generated tree is expected to unpack.
    std::u16string Name() {
        static const std::u16string kFirst = u"AbZ_\u00e9\u4e2d&";
        static const std::u16string kRest = u"AbZ09_-.:&\";!?/\u00e9\u4e2d";
        std::u16string name(1, kFirst[Pick(static_cast<uint32_t>(kFirst.size()))]);
        for (uint32_t i = Pick(6); i > 0; --i) name += kRest[Pick(static_cast<uint32_t>(kRest.size()))];
        return name;
    }

    // Zero to eleven pieces, each a surrogate pair with one chance in sixteen or else one unit
    // from kUnits, which holds line breaks, quotes, markup characters and the letters of entity
    // names, so runs like '&lt;' can form by chance.
    std::u16string String() {
        static const std::u16string kUnits = u"ab \t\r\n\"'&<>=/;!?-[]ltgampquo\u00e9\u65e5\xFFFD";
        std::u16string text;
        for (uint32_t i = Pick(12); i > 0; --i) {
            if (Pick(16) == 0) {
                text += u"\U0001F600";
            } else {
                text += kUnits[Pick(static_cast<uint32_t>(kUnits.size()))];
            }
        }
        return text;
    }

    uint64_t state_;
};

// Forty seeds alternate the encoding: even seeds go through UTF-8, odd ones through UTF-16LE.
TEST(UnpackTest, GeneratedTreesComeBackByteForByte) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::string binary = testing_support::EncodeBinaryPackage(GeneratedTree(seed).Make(3));
        ExpectSameBytesBack(binary, seed % 2 == 0 ? "utf-8" : "utf-16le");
    }
}

// Any binary input, the fuzz corpus's included: unpack writes it, or refuses and writes nothing; what it
// writes packs back to the same tree and version, though not always the same bytes.
TEST(UnpackTest, EveryCorpusInputThatUnpackAcceptsPacksBackToTheSameTree) {
    // OSK_FUZZ_CORPUS is absolute; for the Windows build it names the Linux folder through wine's drive Z:.
    const std::filesystem::path corpus = std::filesystem::path(OSK_FUZZ_CORPUS) / "fuzz_binary_document";
    std::vector<std::filesystem::path> inputs;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) inputs.push_back(entry.path());
    inputs.push_back({});  // and the example package, whole and cut short
    // More than ten inputs means the corpus folder held at least ten files, so an emptied corpus
    // fails here rather than passing with nothing checked.
    ASSERT_GT(inputs.size(), 10u);
    int accepted = 0;
    for (const std::filesystem::path& input : inputs) {
        SCOPED_TRACE(input.filename().string());
        const std::string bytes = input.empty() ? testing_support::ExamplePackage().substr(0, 50) : FileBytes(input);
        TempDir folder;
        // UTF-16LE carries lone surrogates that UTF-8 refuses, so more inputs get through to the
        // tree comparison.
        const RoundTrip trip = UnpackAndPackAgain(folder, bytes, "utf-16le");
        int32_t mode = KelXmlDoc::LoadModeText;
        // The input's own bytes decide the mode; a text input, or a binary one unpack declines,
        // must be refused with status 1 and leave no text file.
        ASSERT_TRUE(SniffLoadMode(WidePath(trip.binary), &mode));
        if (mode != KelXmlDoc::LoadModeBinary || trip.unpack.status != 0) {
            EXPECT_EQ(trip.unpack.status, 1) << trip.unpack.err;
            EXPECT_FALSE(std::filesystem::exists(trip.text));
            continue;
        }
        ++accepted;
        ASSERT_EQ(trip.pack.status, 0) << trip.pack.err;
        // Trees, both read in binary mode, are compared instead of bytes, since an arbitrary input
        // need not be in the form pack writes.
        EXPECT_EQ(TreeJson(trip.repacked, KelXmlDoc::LoadModeBinary), TreeJson(trip.binary, KelXmlDoc::LoadModeBinary));
        EXPECT_EQ(ReadPackageVersion(WidePath(trip.text)), ReadPackageVersion(WidePath(trip.binary)));
    }
    // More than ten accepted inputs keeps the test from passing when nearly every input is
    // refused.
    EXPECT_GT(accepted, 10);
}

// The example package cut at 66 bytes still unpacks, with a note naming the byte where the data
// ends; packing that text gives the whole example back, so the records the library reads as empty
// match what the cut bytes held.
TEST(UnpackTest, ABinaryPackageCutShortIsUnpackedWithANote) {
    TempDir folder;
    const RoundTrip trip = UnpackAndPackAgain(folder, testing_support::ExamplePackage().substr(0, 66), "utf-8");
    ASSERT_EQ(trip.unpack.status, 0) << trip.unpack.err;
    EXPECT_EQ(trip.unpack.err, "resver: note: '" + NarrowPath(trip.binary) +
                                   "': the binary data ends at byte 66, before the records it announces; the text "
                                   "holds the tree as the library reads it, with those records empty\n");
    EXPECT_EQ(FileBytes(trip.repacked), testing_support::ExamplePackage());
}

// With '-' for both paths the binary comes from standard input and the text goes to standard
// output: UTF-8 with its mark by default, the quote escaped as &quot;, and a final newline.
TEST(UnpackTest, DashReadsStandardInputAndWritesStandardOutput) {
    const ResverOutcome outcome =
        RunResverWith({"unpack", "-", "-"}, BinaryPackage(u"P", {{u"Version", u"1.0"}, {u"N", u"a\"b"}}));
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, kUtf8Mark + "<P Version=\"1.0\" N=\"a&quot;b\"/>\n");
}

// One refusal row: the tree to encode, the --encoding value and the expected reason.
struct RefusalCase {
    const char* label;
    PackageElement root;
    std::string encoding;
    std::string reason;  // after "resver: unpacking 'IN' into 'OUT': "
};

class UnpackRefusalTest : public testing::TestWithParam<RefusalCase> {};

// The old text keeps its bytes and the folder holds only the two files, so a refusal writes
// nothing and leaves no temporary file.
TEST_P(UnpackRefusalTest, NamesTheStringAndItsElementAndWritesNothing) {
    TempDir folder;
    const auto binary = folder.Write("package.xmd", testing_support::EncodeBinaryPackage(GetParam().root));
    const auto text = folder.Write("package.xml", "the old text");
    const ResverOutcome outcome =
        RunResverWith({"unpack", "--encoding", GetParam().encoding, NarrowPath(binary), NarrowPath(text)});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "resver: unpacking '" + NarrowPath(binary) + "' into '" + NarrowPath(text) + "': " +
                               GetParam().reason + "\n");
    EXPECT_EQ(FileBytes(text), "the old text");
    EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string>{"package.xmd", "package.xml"}));
}

// An 'a' followed by U+DC00, a low surrogate with no high surrogate before it.
const std::u16string kLone{u'a', char16_t{0xDC00}};

// Each reason names the element by its path from the root, so a child named /x of P is /P//x, and
// names an attribute by its number when the name is at fault (1 for the only attribute) but by its
// name when the value is. The last row shows a lone surrogate refused under UTF-8 only.
INSTANTIATE_TEST_SUITE_P(
    Table, UnpackRefusalTest,
    testing::Values(
        RefusalCase{"space_in_a_name", {u"P", u"", {}, {Leaf(u"a b")}}, "utf-8",
                    "the name of element /P/a b holds white space, which ends a name; a text package cannot carry it"},
        RefusalCase{"equals_in_an_attribute_name", {u"P", u"", {{u"a=b", u"1"}}, {}}, "utf-8",
                    "the name of attribute 1 of element /P holds '=', which ends a name; a text package cannot "
                    "carry it"},
        RefusalCase{"leading_apostrophe", {u"'P", u"", {}, {}}, "utf-8",
                    "the name of element /'P begins with an apostrophe, which opens a quoted string; a text package "
                    "cannot carry it"},
        RefusalCase{"leading_slash", {u"P", u"", {}, {Leaf(u"/x")}}, "utf-8",
                    "the name of element /P//x begins with '/', which turns '<' into another kind of tag; a text "
                    "package cannot carry it"},
        RefusalCase{"leading_question_mark", {u"?x", u"", {}, {}}, "utf-16le",
                    "the name of element /?x begins with '?', which turns '<' into another kind of tag; a text "
                    "package cannot carry it"},
        RefusalCase{"comment_opening", {u"P", u"", {}, {Leaf(u"!--x")}}, "utf-8",
                    "the name of element /P/!--x begins like a comment, a CDATA section or a DOCTYPE; a text "
                    "package cannot carry it"},
        RefusalCase{"doctype_opening", {u"!doctype", u"", {}, {}}, "utf-8",
                    "the name of element /!doctype begins like a comment, a CDATA section or a DOCTYPE; a text "
                    "package cannot carry it"},
        RefusalCase{"angle_bracket_with_content", {u"P", u"", {}, {Leaf(u"a<b", u"t")}}, "utf-8",
                    "the name of element /P/a<b holds '<' or '>' or begins with '\"', which its end tag cannot "
                    "spell; a text package cannot carry it"},
        RefusalCase{"lone_surrogate_in_utf8", {u"P", u"", {{u"v", kLone}}, {}}, "utf-8",
                    "the value of attribute \"v\" of element /P holds the lone surrogate U+DC00, which UTF-8 cannot "
                    "carry (--encoding utf-16le can); a text package cannot carry it"}),
    CaseLabel());

// The same lone surrogate as name, text, attribute name and attribute value comes back whole
// through UTF-16LE.
TEST(UnpackTest, ALoneSurrogateTravelsInUtf16) {
    const PackageElement root{kLone, kLone, {{kLone, kLone}}, {}};
    ExpectSameBytesBack(testing_support::EncodeBinaryPackage(root), "utf-16le");
}

// Unpack takes only binary input: a text package and a missing path are both refused with status
// 1, and neither creates out.xml.
TEST(UnpackTest, ATextPackageOrAMissingOneIsRefused) {
    TempDir folder;
    const auto text = folder.Write("package.xml", "<P Version=\"1\"/>");
    const ResverOutcome refused = RunResverWith({"unpack", NarrowPath(text), NarrowPath(folder.Path() / "out.xml")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("': the input is a text package already; unpack reads binary packages\n"),
              std::string::npos)
        << refused.err;

    const ResverOutcome missing =
        RunResverWith({"unpack", NarrowPath(folder.Path() / "absent.xmd"), NarrowPath(folder.Path() / "out.xml")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("': the input cannot be read: nothing exists at this path\n"), std::string::npos)
        << missing.err;
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "out.xml"));
}

}  // namespace
