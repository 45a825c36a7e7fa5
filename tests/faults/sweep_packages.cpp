// The sweep packages: one tree written as UTF-16LE, UTF-8 with and without a mark, ASCII, and binary.
#include "tests/faults/sweep_packages.h"

#include <utility>

#include "tests/support/binary_package.h"
#include "tests/support/temp_files.h"

namespace testing_support {

namespace {

// Attribute values of 20, 40, 60 and 75 units: with their terminators 42, 82, 122 and 152 bytes, so each
// needs slots larger than any chunk before it has.
std::u16string Run(char16_t unit, std::size_t length) { return std::u16string(length, unit); }

std::u16string Ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

PackageElement Tree(const std::u16string& lastText) {
    PackageElement root;
    root.name = u"pkg";
    root.attributes = {{u"Version", Ascii(kSweepPackageVersion)},
                       {u"a", Run(u'x', 20)},
                       {u"b", Run(u'y', 40)},
                       {u"c", Run(u'z', 60)},
                       {u"d", Run(u'w', 75)},
                       {u"e", u"short"}};
    for (char16_t id = u'1'; id <= u'6'; ++id) {
        PackageElement file;
        file.name = u"file";
        file.attributes = {{u"id", std::u16string(1, id)}};
        root.children.push_back(std::move(file));
    }
    root.children.back().text = lastText;
    return root;
}

// The same tree as XML text; the text of the last child is written as `lastText`.
std::u16string TreeText(const std::u16string& lastText) {
    const PackageElement root = Tree(u"");
    std::u16string text = u"<" + root.name;
    for (const auto& attribute : root.attributes) text += u" " + attribute.first + u"=\"" + attribute.second + u"\"";
    text += u">";
    for (std::size_t index = 0; index < root.children.size(); ++index) {
        const PackageElement& child = root.children[index];
        text += u"<file id=\"" + child.attributes[0].second + u"\"";
        text += index + 1 == root.children.size() ? u">" + lastText + u"</file>" : u"/>";
    }
    return text + u"<!-- verbatim sections stay out of the tree --></pkg>";
}

// "café & co": a character beyond ASCII, and an entity to decode.
constexpr char16_t kNonAsciiText[] = u"caf\u00E9 &amp; co";
constexpr char16_t kNonAsciiValue[] = u"caf\u00E9 & co";
// What the ASCII package holds instead, so that it reads the same in every ANSI code page.
constexpr char16_t kAsciiText[] = u"cafe &amp; co";

// The dump of the tree, with `lastText` as DumpTree spells the text of the last child.
std::string ExpectedTree(const std::string& lastText) {
    std::string tree = "pkg[Version=" + std::string(kSweepPackageVersion) + ",a=" + std::string(20, 'x') +
                       ",b=" + std::string(40, 'y') + ",c=" + std::string(60, 'z') + ",d=" + std::string(75, 'w') +
                       ",e=short]{";
    for (char id = '1'; id <= '6'; ++id) tree += std::string(id == '1' ? "" : " ") + "file[id=" + id + "]";
    return tree + "\"" + lastText + "\"}";
}

}  // namespace

std::vector<SweepPackage> SweepPackages() {
    using platform::AllocationPoint;
    const std::set<AllocationPoint> textKinds = {AllocationPoint::Object, AllocationPoint::TextBuffer,
                                                 AllocationPoint::ContainerArray};
    const std::set<AllocationPoint> binaryKinds = {AllocationPoint::Object, AllocationPoint::ContainerArray,
                                                   AllocationPoint::PoolChunk, AllocationPoint::PoolChunkList};
    const std::u16string text = TreeText(kNonAsciiText);
    const std::string tree = ExpectedTree("caf\\u00E9 & co");
    return {
        {"utf16le_with_mark", "\xFF\xFE" + Utf16LeBytes(text), 0, tree, textKinds},
        {"utf8_with_mark", "\xEF\xBB\xBF" + Utf8Bytes(text), 0, tree, textKinds},
        {"utf8_without_mark_mode_2", Utf8Bytes(text), 2, tree, textKinds},
        {"ascii_mode_0", Utf8Bytes(TreeText(kAsciiText)), 0, ExpectedTree("cafe & co"), textKinds},
        {"binary", EncodeBinaryPackage(Tree(kNonAsciiValue)), 1, tree, binaryKinds},
    };
}

void PrintTo(const SweepPackage& package, std::ostream* out) { *out << package.label; }

}  // namespace testing_support
