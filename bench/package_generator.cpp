// Builds the benchmark documents from a fixed seed, so every run measures the same bytes.
#include "bench/package_generator.h"

#include <cstdint>

namespace bench {

namespace {

using testing_support::PackageElement;

std::u16string Ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// A small linear congruential generator: the same documents on every machine.
struct Random {
    uint32_t state = 12345;
    uint32_t Next(uint32_t bound) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % bound;
    }
};

PackageElement Resource(Random& random, uint32_t id) {
    PackageElement resource{u"Resource", u"", {}, {}};
    resource.attributes = {{u"Id", Ascii("res-" + std::to_string(id))},
                           {u"Path", Ascii("assets/group" + std::to_string(id % 97) + "/file" + std::to_string(id) +
                                           ".bin")},
                           {u"Size", Ascii(std::to_string(random.Next(1u << 24)))},
                           {u"Hash", Ascii(std::to_string(random.Next(1u << 30)) + std::to_string(random.Next(1u << 30)))}};
    std::u16string description = u"Resource \u8D44\u6E90\u6587\u4EF6 " + Ascii(std::to_string(id)) +
                                 u" <preview> & \"quoted\" text";
    resource.children.push_back({u"Desc", description, {}, {}});
    return resource;
}

void AppendEscaped(std::u16string& out, const std::u16string& text) {
    for (char16_t unit : text) {
        switch (unit) {
            case u'<': out += u"&lt;"; break;
            case u'>': out += u"&gt;"; break;
            case u'&': out += u"&amp;"; break;
            case u'"': out += u"&quot;"; break;
            default: out += unit;
        }
    }
}

}  // namespace

PackageElement GeneratePackage(std::size_t targetBytes) {
    Random random;
    PackageElement root{u"ResPackage", u"", {{u"Version", u"2.1.13"}, {u"Name", u"Benchmark"}}, {}};
    std::size_t approximateBytes = 0;
    uint32_t id = 0;
    while (approximateBytes < targetBytes) {
        PackageElement group{u"Group", u"", {{u"Name", Ascii("group" + std::to_string(id))}}, {}};
        for (int index = 0; index < 16; ++index) group.children.push_back(Resource(random, id++));
        root.children.push_back(std::move(group));
        approximateBytes = Utf8Bytes(ToXmlText(root.children.back())).size() * root.children.size();
    }
    return root;
}

std::u16string ToXmlText(const PackageElement& root) {
    struct Pending {
        const PackageElement* element;
        bool closing;
    };
    std::u16string out;
    std::vector<Pending> stack{{&root, false}};
    while (!stack.empty()) {
        const Pending pending = stack.back();
        stack.pop_back();
        const PackageElement& element = *pending.element;
        if (pending.closing) {
            out += u"</" + element.name + u">\n";
            continue;
        }
        out += u"<" + element.name;
        for (const auto& attribute : element.attributes) {
            out += u" " + attribute.first + u"=\"";
            AppendEscaped(out, attribute.second);
            out += u"\"";
        }
        out += u">";
        AppendEscaped(out, element.text);
        stack.push_back({&element, true});
        for (auto child = element.children.rbegin(); child != element.children.rend(); ++child) {
            stack.push_back({&*child, false});
        }
    }
    return out;
}

std::string Utf8Bytes(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        uint32_t code = text[index];
        if (code >= 0xD800 && code < 0xDC00 && index + 1 < text.size() && text[index + 1] >= 0xDC00 &&
            text[index + 1] < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++index] - 0xDC00u);
        }
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

}  // namespace bench
