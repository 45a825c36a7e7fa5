// TreeString: a name, text or value of an element tree. It refers to NUL-terminated units that the tree's
// storage keeps, or to a constant, and is set only through its element (CElement::SetName, SetText,
// AddAttribute, SetAttributeValue, StoreUnits), which copies the units into the storage first; so a tree
// never holds memory of its own outside its storage, and releasing the storage releases every string.
// A tree's string cannot be copied: a caller that keeps one beyond the tree takes a std::u16string of it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace KelXmlDoc {

class CElement;

class TreeString {
public:
    TreeString() noexcept = default;
    TreeString(const TreeString&) = delete;
    TreeString& operator=(const TreeString&) = delete;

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

    friend bool operator==(const TreeString& a, std::u16string_view b) noexcept { return a.View() == b; }
    friend bool operator!=(const TreeString& a, std::u16string_view b) noexcept { return a.View() != b; }
    friend bool operator==(const TreeString& a, const char16_t* b) noexcept { return a.View() == b; }
    friend bool operator!=(const TreeString& a, const char16_t* b) noexcept { return a.View() != b; }
    friend bool operator==(const TreeString& a, const TreeString& b) noexcept { return a.View() == b.View(); }
    friend bool operator!=(const TreeString& a, const TreeString& b) noexcept { return a.View() != b.View(); }

private:
    friend class CElement;

    static constexpr char16_t kEmpty[1] = {0};

    // The `size` units at `units`, followed by a NUL, which the tree's storage keeps (or a constant).
    void Refer(const char16_t* units, std::size_t size) noexcept {
        data_ = units;
        size_ = size;
    }
    void Clear() noexcept { Refer(kEmpty, 0); }

    const char16_t* data_ = kEmpty;  // never null; always followed by a NUL
    std::size_t size_ = 0;
};

}  // namespace KelXmlDoc
