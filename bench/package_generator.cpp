// Builds the benchmark packages from a fixed seed: groups, nested folders and resources with descriptive texts.
#include "bench/package_generator.h"

#include <cstdint>
#include <utility>

#include "bench/package_text_writer.h"
#include "tools/resver/common/utf8_encoding.h"

namespace bench {

namespace {

using testing_support::PackageElement;

// A 64-bit linear congruential generator whose high bits are used: the same documents everywhere.
class Random {
public:
    uint32_t Next(uint32_t bound) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(state_ >> 33) % bound;
    }

private:
    uint64_t state_ = 20261214;
};

// Folders nest below a group down to this level, so resources stand 2 to 4 levels below the root.
constexpr int kDeepestFolderLevel = 3;

const char16_t* const kAsciiWords[] = {u"texture", u"atlas", u"sound", u"shader", u"layout", u"icon",
                                       u"font",    u"cache", u"bundle", u"skin",  u"theme",  u"frame"};
const char16_t* const kCjkWords[] = {u"资源文件包", u"高清纹理图集", u"界面图标",     u"背景音乐片段",
                                     u"字体与排版", u"预览图片",     u"版本更新说明", u"皮肤主题",
                                     u"主题资源",   u"本地缓存数据", u"场景模型",     u"动画序列帧"};
// The phrases that need the four entities once written out.
const char16_t* const kMarkupPhrases[] = {u"<preview>", u"R&D", u"\"quoted\" name", u"width > height",
                                          u"a < b && c"};

template <std::size_t N>
const char16_t* Pick(Random& random, const char16_t* const (&words)[N]) {
    return words[random.Next(static_cast<uint32_t>(N))];
}

std::u16string Ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

std::u16string Hex(Random& random, int digits) {
    static const char kDigits[] = "0123456789abcdef";
    std::u16string out;
    for (int index = 0; index < digits; ++index) out += static_cast<char16_t>(kDigits[random.Next(16)]);
    return out;
}

// Words of all three kinds, ending with the resource's number: never with a quote mark or a space.
std::u16string Description(Random& random, uint32_t id) {
    std::u16string text;
    const uint32_t words = 6 + random.Next(12);
    for (uint32_t index = 0; index < words; ++index) {
        const uint32_t kind = random.Next(20);
        if (kind < 13) {
            text += Pick(random, kCjkWords);
        } else if (kind < 18) {
            text += Pick(random, kAsciiWords);
        } else {
            text += Pick(random, kMarkupPhrases);
        }
        text += u' ';
    }
    return text + u"#" + Ascii(std::to_string(id));
}

PackageElement Resource(Random& random, uint32_t id) {
    PackageElement resource{u"Resource", u"", {}, {}};
    resource.attributes = {{u"Id", Ascii("res-" + std::to_string(id))},
                           {u"Path", Ascii("assets/" + std::to_string(id % 97) + "/file" + std::to_string(id) +
                                           ".bin")},
                           {u"Size", Ascii(std::to_string(random.Next(1u << 30)))},
                           {u"Hash", Hex(random, 16)}};
    resource.children.push_back({u"Desc", Description(random, id), {}, {}});
    return resource;
}

// A group (level 1) or a folder below one, holding resources and, above the deepest level, a few folders.
PackageElement Folder(Random& random, uint32_t& nextId, int level) {
    PackageElement folder{level == 1 ? u"Group" : u"Folder", u"", {}, {}};
    folder.attributes = {{u"Name", (level == 1 ? u"分组 " : u"目录 ") + Ascii(std::to_string(nextId))}};
    const uint32_t items = 2 + random.Next(5);
    for (uint32_t index = 0; index < items; ++index) {
        if (level < kDeepestFolderLevel && random.Next(4) == 0) {
            folder.children.push_back(Folder(random, nextId, level + 1));
        } else {
            folder.children.push_back(Resource(random, nextId++));
        }
    }
    return folder;
}

// Collects the pieces into the whole tree and text.
class WholePackage : public PackagePieces {
public:
    explicit WholePackage(GeneratedPackage& package) : package_(package) {}

    void Root(const PackageElement& root) override { package_.tree = root; }
    void Text(std::u16string_view piece) override { package_.text += piece; }
    void Group(PackageElement&& group) override { package_.tree.children.push_back(std::move(group)); }

private:
    GeneratedPackage& package_;
};

}  // namespace

void GeneratePackagePieces(std::size_t targetUtf8Bytes, PackagePieces& pieces) {
    Random random;
    const PackageElement root{
        u"ResPackage", u"", {{u"Version", u"2.1.13"}, {u"Name", u"Benchmark"}, {u"Vendor", u"示例工作室"}}, {}};
    pieces.Root(root);
    std::u16string piece;
    PackageTextWriter writer(piece);
    writer.OpenRoot(root);
    std::size_t utf8Bytes = resver::EncodeUtf8(piece).size();
    pieces.Text(piece);
    uint32_t nextId = 0;
    bool anyGroup = false;
    // A group that would overshoot the target by more than the text still falls short of it is left out,
    // so every size lands within half a group of its target.
    while (utf8Bytes < targetUtf8Bytes) {
        piece.clear();
        PackageElement group = Folder(random, nextId, 1);
        writer.AppendSubtree(group, 1);
        const std::size_t reached = utf8Bytes + resver::EncodeUtf8(piece).size();
        if (reached > targetUtf8Bytes && reached - targetUtf8Bytes > targetUtf8Bytes - utf8Bytes && anyGroup) break;
        utf8Bytes = reached;
        pieces.Text(piece);
        pieces.Group(std::move(group));
        anyGroup = true;
    }
    piece.clear();
    writer.CloseRoot(root);
    pieces.Text(piece);
}

GeneratedPackage GeneratePackage(std::size_t targetUtf8Bytes) {
    GeneratedPackage package;
    WholePackage whole(package);
    GeneratePackagePieces(targetUtf8Bytes, whole);
    return package;
}

}  // namespace bench
