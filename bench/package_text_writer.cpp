// The XML text form of a benchmark package: two spaces of indentation per level, one element per line, the
// four entities for the characters that need them.
#include "bench/package_text_writer.h"

namespace bench {

namespace {

using testing_support::PackageElement;

// Every 8th resource has a comment before it and every 6th a CDATA section as its first content.
constexpr uint32_t kCommentEvery = 8;
constexpr uint32_t kCdataEvery = 6;

std::u16string AsciiNumber(uint32_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace

void PackageTextWriter::OpenRoot(const PackageElement& root) {
    AppendStartTag(root, 0);
    out_ += u"\n";
}

void PackageTextWriter::CloseRoot(const PackageElement& root) { out_ += u"</" + root.name + u">\n"; }

void PackageTextWriter::AppendSubtree(const PackageElement& element, int depth) {
    const bool resource = element.name == u"Resource";
    const uint32_t ordinal = resource ? resourcesWritten_++ : 0;
    if (resource && ordinal % kCommentEvery == 0) {
        AppendIndent(depth);
        out_ += u"<!-- \u8D44\u6E90 " + AsciiNumber(ordinal) + u" checked -->\n";
    }
    AppendStartTag(element, depth);
    if (element.children.empty()) {
        AppendEscaped(element.text);
        out_ += u"</" + element.name + u">\n";
        return;
    }
    out_ += u"\n";
    if (resource && ordinal % kCdataEvery == 0) {
        AppendIndent(depth + 1);
        out_ += u"<![CDATA[raw <payload> & \"bytes\" " + AsciiNumber(ordinal) + u"]]>\n";
    }
    for (const PackageElement& child : element.children) AppendSubtree(child, depth + 1);
    AppendIndent(depth);
    out_ += u"</" + element.name + u">\n";
}

void PackageTextWriter::AppendStartTag(const PackageElement& element, int depth) {
    AppendIndent(depth);
    out_ += u"<" + element.name;
    for (const auto& attribute : element.attributes) {
        out_ += u" " + attribute.first + u"=\"";
        AppendEscaped(attribute.second);
        out_ += u"\"";
    }
    out_ += u">";
}

void PackageTextWriter::AppendIndent(int depth) { out_.append(static_cast<std::size_t>(depth) * 2, u' '); }

void PackageTextWriter::AppendEscaped(const std::u16string& text) {
    for (char16_t unit : text) {
        switch (unit) {
            case u'<': out_ += u"&lt;"; break;
            case u'>': out_ += u"&gt;"; break;
            case u'&': out_ += u"&amp;"; break;
            case u'"': out_ += u"&quot;"; break;
            default: out_ += unit;
        }
    }
}

}  // namespace bench
