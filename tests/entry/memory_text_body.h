// A text body held in memory and handed out in pieces of at most a chosen size, so that a streamed reading
// meets its boundaries where a test wants them; and what a load makes of the same body read whole.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

#include "entry/streamed_text_version.h"
#include "platform/codepage.h"
#include "xmldoc/document.h"
#include "xmldoc/text_reader.h"

namespace testing_support {

class MemoryTextBody : public TextBodySource {
public:
    MemoryTextBody(std::string bytes, std::size_t piece) : bytes_(std::move(bytes)), piece_(piece) {}

    bool Read(unsigned char* out, std::size_t capacity, std::size_t* delivered) override {
        std::size_t count = bytes_.size() - taken_;
        if (count > capacity) count = capacity;
        if (count > piece_) count = piece_;
        if (count > 0) std::memcpy(out, bytes_.data() + taken_, count);
        taken_ += count;
        *delivered = count;
        return true;
    }

    // How many bytes the reading has asked for and been given.
    std::size_t Taken() const { return taken_; }

private:
    std::string bytes_;
    std::size_t piece_;
    std::size_t taken_ = 0;
};

// The body converted whole, as a load converts it: UTF-16LE units up to the first zero unit (an odd last
// byte with a zero high byte), or the bytes up to the first zero byte in one conversion.
inline std::u16string WholeBodyText(const std::string& bytes, KelXmlDoc::TextBodyForm form) {
    if (form == KelXmlDoc::TextBodyForm::Utf16Le) {
        std::u16string units;
        for (std::size_t index = 0; index < bytes.size(); index += 2) {
            const auto low = static_cast<unsigned char>(bytes[index]);
            const auto high = index + 1 < bytes.size() ? static_cast<unsigned char>(bytes[index + 1]) : 0;
            const auto unit = static_cast<char16_t>(low | high << 8);
            if (unit == 0) break;
            units += unit;
        }
        return units;
    }
    const std::string narrow = bytes.substr(0, bytes.find('\0'));
    const platform::CodePage codePage =
        form == KelXmlDoc::TextBodyForm::Utf8 ? platform::CodePage::Utf8 : platform::CodePage::ThreadAnsi;
    std::u16string text(narrow.size() + 1, u'\0');
    const int units = platform::MultiByteToUtf16(codePage, narrow.c_str(), -1, &text[0],
                                                 static_cast<int>(text.size()));
    text.resize(units > 0 ? static_cast<std::size_t>(units) - 1 : 0);
    return text.substr(0, text.find(u'\0'));
}

// What a reading answers, in words a failed comparison can show: the version, or why there is none.
inline std::u16string Answer(const StreamedTextVersion& version) {
    if (!version.parsed) return u"(does not parse)";
    if (!version.found) return u"(no Version)";
    return version.value;
}

// What a load of the whole text and the root's GetAttribute give, in the same words.
inline std::u16string WholeTextAnswer(const std::u16string& text) {
    static const char16_t kAbsent[] = u"(no Version)";
    KelXmlDoc::CDocument document;
    if (!KelXmlDoc::BuildFromText(document, text.c_str())) return u"(does not parse)";
    return document.GetRoot().GetAttribute(u"Version", kAbsent);
}

}  // namespace testing_support
