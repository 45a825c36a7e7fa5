// CWideString: the wide string of the element tree's names, texts and values. It either owns a heap copy of
// its units, or refers to units that something longer-lived keeps: a document's arena, or a constant. A
// package of tens of megabytes holds millions of these, and giving each its own heap block cost more than
// reading the package; a document fills its tree with references into storage it releases all at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace KelXmlDoc {

class CWideString {
public:
    CWideString() noexcept : size_(0), owned_(0) {}
    CWideString(std::u16string_view units) : CWideString() { Assign(units); }
    CWideString(const char16_t* units) : CWideString() { Assign(units); }
    CWideString(const CWideString& other) : CWideString() { Assign(other.View()); }
    CWideString(CWideString&& other) noexcept : CWideString() { Take(other); }
    ~CWideString() { Release(); }

    // Assignment copies the units onto the heap (a reference is copied like any other string); a failed
    // allocation raises std::bad_alloc and leaves the string as it was.
    CWideString& operator=(std::u16string_view units) {
        Assign(units);
        return *this;
    }
    CWideString& operator=(const char16_t* units) {
        Assign(units);
        return *this;
    }
    CWideString& operator=(const CWideString& other) {
        if (this != &other) Assign(other.View());
        return *this;
    }
    CWideString& operator=(CWideString&& other) noexcept {
        if (this != &other) {
            Release();
            Take(other);
        }
        return *this;
    }

    // Makes the string refer to the `size` units at `units`, followed by a NUL, which the caller keeps
    // unchanged for as long as this string refers to them. Cannot fail.
    void Refer(const char16_t* units, std::size_t size) noexcept {
        Release();
        data_ = units;
        size_ = size & kSizeMask;
    }

    void clear() noexcept { Refer(kEmpty, 0); }

    const char16_t* c_str() const noexcept { return data_; }
    const char16_t* data() const noexcept { return data_; }
    std::size_t size() const noexcept { return size_; }
    std::size_t length() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    char16_t operator[](std::size_t index) const noexcept { return data_[index]; }
    const char16_t* begin() const noexcept { return data_; }
    const char16_t* end() const noexcept { return data_ + size_; }

    std::u16string_view View() const noexcept { return std::u16string_view(data_, size_); }
    operator std::u16string_view() const noexcept { return View(); }

    friend bool operator==(const CWideString& a, std::u16string_view b) noexcept { return a.View() == b; }
    friend bool operator!=(const CWideString& a, std::u16string_view b) noexcept { return a.View() != b; }
    friend bool operator==(const CWideString& a, const char16_t* b) noexcept { return a.View() == b; }
    friend bool operator!=(const CWideString& a, const char16_t* b) noexcept { return a.View() != b; }
    friend bool operator==(const CWideString& a, const CWideString& b) noexcept { return a.View() == b.View(); }
    friend bool operator!=(const CWideString& a, const CWideString& b) noexcept { return a.View() != b.View(); }

private:
    static constexpr char16_t kEmpty[1] = {0};
    static constexpr std::size_t kSizeMask = SIZE_MAX >> 1;

    void Assign(std::u16string_view units);
    void Release() noexcept {
        if (owned_ != 0) FreeOwned();
        data_ = kEmpty;
        size_ = 0;
        owned_ = 0;
    }
    void FreeOwned() noexcept;
    void Take(CWideString& other) noexcept {
        data_ = other.data_;
        size_ = other.size_;
        owned_ = other.owned_;
        other.data_ = kEmpty;
        other.size_ = 0;
        other.owned_ = 0;
    }

    // Two words: a tree holds millions of strings, so the ownership mark shares a word with the size (no
    // string in memory comes near half the address space).
    const char16_t* data_ = kEmpty;  // never null; always followed by a NUL
    std::size_t size_ : sizeof(std::size_t) * 8 - 1;
    std::size_t owned_ : 1;  // data_ is a heap block of this string's own
};

}  // namespace KelXmlDoc
