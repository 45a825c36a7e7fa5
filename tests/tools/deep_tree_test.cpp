// A tree nested a million levels deep prints as JSON and as a listing on a small stack, in linear size.
#include <gtest/gtest.h>

#include <ostream>
#include <streambuf>
#include <string>

#include "tests/support/small_stack.h"
#include "tools/resver/inspect/element_tree_json.h"
#include "tools/resver/inspect/element_tree_listing.h"
#include "xmldoc/document.h"

namespace {

// A million levels, each of them an element, so any writer that used even a few bytes of stack per
// level would overflow the small stack below.
constexpr std::size_t kDepth = 1000000;
// 256 KiB for the thread that prints; a million levels leaves well under one byte of that stack
// per level.
constexpr std::size_t kSmallStack = 256 * 1024;

// Counts what is written and keeps only its end, so a huge output costs no memory.
class TailBuffer : public std::streambuf {
public:
    std::size_t Count() const { return count_; }
    const std::string& Tail() const { return tail_; }

protected:
    // End of file passes through as not_eof so the stream does not take it for a failure; every
    // other character goes through xsputn, so the count and the tail are kept in one place.
    int_type overflow(int_type character) override {
        if (traits_type::eq_int_type(character, traits_type::eof())) return traits_type::not_eof(character);
        const char byte = traits_type::to_char_type(character);
        xsputn(&byte, 1);
        return character;
    }
    // Every byte is counted, but only the last kKept are kept: appending 10 bytes to a full
    // 256-byte tail makes 266, and the first 10 are erased.
    std::streamsize xsputn(const char* bytes, std::streamsize size) override {
        count_ += static_cast<std::size_t>(size);
        tail_.append(bytes, static_cast<std::size_t>(size));
        if (tail_.size() > kKept) tail_.erase(0, tail_.size() - kKept);
        return size;
    }

private:
    static constexpr std::size_t kKept = 256;
    std::size_t count_ = 0;
    std::string tail_;
};

class DeepTreeTest : public testing::Test {
protected:
    // Builds a single chain of kDepth elements, all named "a": the root, then kDepth - 1 children,
    // each the only child of the one before.
    void SetUp() override {
        KelXmlDoc::CElement* element = &document_.GetRoot();
        element->SetName(u"a");
        for (std::size_t level = 1; level < kDepth; ++level) {
            // The pointer moves down to the new child, so the next child goes one level deeper.
            element = &element->AddChild();
            element->SetName(u"a");
        }
    }

    KelXmlDoc::CDocument document_;
};

TEST_F(DeepTreeTest, JsonNestsEveryLevel) {
    TailBuffer buffer;
    std::ostream out(&buffer);
    testing_support::RunWithStack(kSmallStack, [&] { resver::WriteElementTreeJson(document_.GetRoot(), out); });

    // Each element prints as this opening and a closing "]}", with no commas because each has one
    // child at most, so the total is kDepth * (opening + 2).
    const std::string opening = R"({"name":"a","text":"","attributes":[],"children":[)";
    EXPECT_EQ(buffer.Count(), kDepth * (opening.size() + 2));
    // The tail holds 256 bytes, all of them closings this deep, so the comparison uses 128 "]}"
    // pairs.
    std::string closings;
    while (closings.size() < buffer.Tail().size()) closings += "]}";
    EXPECT_EQ(buffer.Tail(), closings);
}

TEST_F(DeepTreeTest, ListingStopsIndentingAndNamesTheLevel) {
    TailBuffer buffer;
    std::ostream out(&buffer);
    testing_support::RunWithStack(kSmallStack, [&] { resver::WriteElementTreeListing(document_.GetRoot(), out); });

    // Lines indent two spaces per level, up to resver::kDeepestIndentedLevel, and no further.
    const std::string deepestIndent(2 * resver::kDeepestIndentedLevel, ' ');
    std::size_t expected = 0;
    // Down to the limit a line is its indent plus "a\n", so level 1 is "  a\n", 4 bytes; deeper
    // lines keep the deepest indent and name their level, as in "(level 1000000) a\n".
    for (std::size_t level = 1; level <= kDepth; ++level) {
        expected += level <= resver::kDeepestIndentedLevel
                        ? 2 * level + 2
                        : deepestIndent.size() + ("(level " + std::to_string(level) + ") a\n").size();
    }
    EXPECT_EQ(buffer.Count(), expected);
    const std::string lastLine = deepestIndent + "(level " + std::to_string(kDepth) + ") a\n";
    // Checked first, so the substr below never starts before the beginning of the tail.
    ASSERT_GE(buffer.Tail().size(), lastLine.size());
    EXPECT_EQ(buffer.Tail().substr(buffer.Tail().size() - lastLine.size()), lastLine);
}

}  // namespace
