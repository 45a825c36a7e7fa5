// Writes an element tree as a text package that the library's text reader loads back to the same tree.
#include "tools/resver/pack/text_package_writer.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/text/utf16.h"
#include "tools/resver/common/element_path.h"
#include "tools/resver/common/element_walk.h"
#include "tools/resver/common/person_text.h"
#include "tools/resver/common/utf8_encoding.h"
#include "tools/resver/common/xml_escape.h"
#include "xmlparser/xml_chars.h"
#include "xmlparser/xml_parse_tables.h"

namespace resver {

namespace {

using ElementPath = std::vector<const KelXmlDoc::CElement*>;

// Units gathered before they are encoded and handed to the stream.
constexpr std::size_t kFlushUnits = 32 * 1024;
// Indentation stops growing here, so that a tree nested a million deep is written in linear size.
constexpr std::size_t kDeepestIndent = 40;

// The first unpaired surrogate, or 0.
char16_t LoneSurrogate(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (!platform::IsSurrogate(unit)) continue;
        if (platform::IsHighSurrogate(unit) && i + 1 < text.size() && platform::IsLowSurrogate(text[i + 1])) {
            ++i;
            continue;
        }
        return unit;
    }
    return 0;
}

std::string Hex(char16_t unit) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex = "U+";
    for (int shift = 12; shift >= 0; shift -= 4) hex.push_back(kDigits[(unit >> shift) & 0xF]);
    return hex;
}

bool EqualsIgnoringAsciiCase(std::u16string_view name, std::u16string_view word) {
    if (name.size() != word.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (FoldXmlAsciiCase(name[i]) != FoldXmlAsciiCase(word[i])) return false;
    }
    return true;
}

// A name as a word the tokenizer reads whole and the decoder turns back into the name. The decoder drops a
// final quote mark, so a name ending in one (or the empty name, which would be no word at all) gets one more.
std::u16string NameWord(std::u16string_view name) {
    std::u16string word;
    AppendXmlEscaped(word, name);
    if (name.empty() || name.back() == u'"') word += u"&quot;";
    return word;
}

// Whether a text can stand between tags as it is: a run keeps the spaces before its first word and drops
// trailing white space, other white space before it, and a final quote mark; an apostrophe would open a
// quoted string that runs on to the next one.
bool CanStandUnquoted(std::u16string_view text) {
    if (text.empty() || text.find(u'\'') != std::u16string_view::npos) return false;
    if (IsXmlWhitespace(text.front()) && text.front() != u' ') return false;
    return !IsXmlWhitespace(text.back()) && text.back() != u'"';
}

class TextWriter {
public:
    TextWriter(TextOutputEncoding encoding, std::ostream& out) : encoding_(encoding), out_(out) {
        if (encoding_ == TextOutputEncoding::Utf8) {
            out_.write("\xEF\xBB\xBF", 3);
        } else {
            out_.write("\xFF\xFE", 2);
        }
    }

    void Enter(const KelXmlDoc::CElement& element, std::size_t depth, const ElementPath& path) {
        CheckElement(element, path);
        const KelXmlDoc::CAttributes* attributes = element.GetAttributes();
        const int32_t attributeCount = attributes != nullptr ? attributes->GetCount() : 0;
        Indent(depth);
        units_ += u'<';
        const std::u16string word = NameWord(element.name);
        units_ += word;
        for (int32_t i = 0; i < attributeCount; ++i) {
            const KelXmlDoc::CAttribute& attribute = *attributes->GetAt(i);
            units_ += u' ';
            units_ += NameWord(attribute.name);
            units_ += u"=\"";
            AppendXmlEscaped(units_, attribute.value);
            units_ += u'"';
        }
        // "<PRE>" and "<Script>" open raw sections, and a name ending in '/' would make "/>" of its '>'.
        if (attributeCount == 0 && (word.back() == u'/' || EqualsIgnoringAsciiCase(element.name, u"PRE") ||
                                    EqualsIgnoringAsciiCase(element.name, u"Script"))) {
            units_ += u' ';
        }
        if (!HasChildren(element)) {
            if (element.text.empty()) {
                units_ += u"/>\n";
            } else {
                units_ += u'>';
                AppendText(element.text);
                AppendEndTag(element);
            }
        } else {
            units_ += u">\n";
        }
        if (units_.size() >= kFlushUnits) Flush();
    }

    // The text comes after the children: an element keeps only its last text.
    void Leave(const KelXmlDoc::CElement& element, std::size_t depth) {
        if (!HasChildren(element)) return;
        if (!element.text.empty()) {
            Indent(depth + 1);
            AppendText(element.text);
            units_ += u'\n';
        }
        Indent(depth);
        AppendEndTag(element);
    }

    void Flush() {
        if (encoding_ == TextOutputEncoding::Utf8) {
            const std::string bytes = EncodeUtf8(units_);
            out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        } else {
            std::string bytes;
            bytes.reserve(units_.size() * 2);
            for (const char16_t unit : units_) {
                bytes.push_back(static_cast<char>(unit & 0xFF));
                bytes.push_back(static_cast<char>(unit >> 8));
            }
            out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        units_.clear();
    }

private:
    static bool HasChildren(const KelXmlDoc::CElement& element) {
        return element.GetChildren() != nullptr && element.GetChildren()->GetCount() > 0;
    }

    void Indent(std::size_t depth) { units_.append(depth < kDeepestIndent ? depth : kDeepestIndent, u'\t'); }

    void AppendText(std::u16string_view text) {
        if (CanStandUnquoted(text)) {
            AppendXmlEscaped(units_, text);
            return;
        }
        units_ += u'"';
        AppendXmlEscaped(units_, text);
        units_ += u'"';
    }

    // The end tag names the element as written (it is compared undecoded); the empty name is matched by any
    // word, and a name ending in '/' needs a space before '>'.
    void AppendEndTag(const KelXmlDoc::CElement& element) {
        units_ += u"</";
        if (element.name.empty()) {
            units_ += u"&quot;";
        } else {
            units_ += element.name.View();
            if (element.name.View().back() == u'/') units_ += u' ';
        }
        units_ += u">\n";
    }

    [[noreturn]] static void Refuse(const std::string& which, const ElementPath& path, const std::string& why) {
        throw std::runtime_error(which + " of element " + DescribeElementPath(path) + " " + why +
                                 "; a text package cannot carry it");
    }

    // What a name must avoid to be read back as one word with the same units.
    static void CheckName(std::u16string_view name, const std::string& which, const ElementPath& path) {
        for (const char16_t unit : name) {
            if (IsXmlWhitespace(unit)) Refuse(which, path, "holds white space, which ends a name");
            if (unit == u'=') Refuse(which, path, "holds '=', which ends a name");
        }
        if (!name.empty() && name.front() == u'\'') {
            Refuse(which, path, "begins with an apostrophe, which opens a quoted string");
        }
    }

    void CheckCarried(std::u16string_view text, const std::string& which, const ElementPath& path) const {
        if (encoding_ != TextOutputEncoding::Utf8) return;
        if (const char16_t lone = LoneSurrogate(text)) {
            Refuse(which, path, "holds the lone surrogate " + Hex(lone) +
                                    ", which UTF-8 cannot carry (--encoding utf-16le can)");
        }
    }

    void CheckElement(const KelXmlDoc::CElement& element, const ElementPath& path) const {
        const std::u16string_view name = element.name;
        CheckName(name, "the name", path);
        CheckCarried(name, "the name", path);
        if (!name.empty() && (name.front() == u'/' || name.front() == u'?')) {
            Refuse("the name", path, std::string("begins with '") + static_cast<char>(name.front()) +
                                         "', which turns '<' into another kind of tag");
        }
        const std::u16string start = u"<" + NameWord(name);
        for (const XmlVerbatimSection* row = XmlVerbatimSections; row->open != nullptr; ++row) {
            // "<PRE>" and "<Script>" need a '>' right after the name, which the writer never puts there.
            const std::u16string_view open = row->open;
            if (open.back() != u'>' && MatchXmlPrefix(start.c_str(), row->open, XmlCase::IgnoreAscii) != nullptr) {
                Refuse("the name", path, "begins like a comment, a CDATA section or a DOCTYPE");
            }
        }
        if ((HasChildren(element) || !element.text.empty()) && !name.empty() &&
            (name.front() == u'"' || name.find_first_of(u"<>") != std::u16string_view::npos)) {
            Refuse("the name", path, "holds '<' or '>' or begins with '\"', which its end tag cannot spell");
        }
        CheckCarried(element.text, "the text", path);
        if (const KelXmlDoc::CAttributes* attributes = element.GetAttributes()) {
            for (int32_t i = 0; i < attributes->GetCount(); ++i) {
                const KelXmlDoc::CAttribute& attribute = *attributes->GetAt(i);
                const std::string which = "the name of attribute " + std::to_string(i + 1);
                CheckName(attribute.name, which, path);
                CheckCarried(attribute.name, which, path);
                CheckCarried(attribute.value, "the value of attribute " + PersonQuoted(attribute.name), path);
            }
        }
    }

    TextOutputEncoding encoding_;
    std::ostream& out_;
    std::u16string units_;
};

}  // namespace

void WriteTextPackage(const KelXmlDoc::CElement& root, TextOutputEncoding encoding, std::ostream& out) {
    TextWriter writer(encoding, out);
    ElementPath path;
    WalkElements(
        root,
        [&](const KelXmlDoc::CElement& element, std::size_t depth, int32_t) {
            path.resize(depth);
            path.push_back(&element);
            writer.Enter(element, depth, path);
        },
        [&](const KelXmlDoc::CElement& element, std::size_t depth) { writer.Leave(element, depth); });
    writer.Flush();
}

}  // namespace resver
