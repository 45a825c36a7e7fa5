// The names of the elements a streamed parse is inside, outermost first: decoded, NUL-terminated, packed one
// after another in large blocks with a short trailer each, so that a deep nest costs little more than its
// names, and closed elements cost nothing.
#pragma once

#include <cstddef>

class OpenElementNames {
public:
    OpenElementNames() = default;
    ~OpenElementNames();
    OpenElementNames(const OpenElementNames&) = delete;
    OpenElementNames& operator=(const OpenElementNames&) = delete;

    // Appends the name that decoding the `length` raw units at `raw` gives. Raises std::bad_alloc when
    // memory runs out, leaving the names as they were.
    void Push(const char16_t* raw, std::size_t length, bool isPi);
    // Removes the innermost name; there must be one.
    void Pop();

    std::size_t Depth() const { return depth_; }
    // The innermost name, NUL-terminated, and whether its element was opened with "<?"; there must be one.
    const char16_t* Innermost() const { return innermost_; }
    bool InnermostIsPi() const { return innermostIsPi_; }

private:
    struct Block;

    // Makes the innermost name the one whose entry ends at `end` in the current block.
    void SelectEntryEndingAt(const char16_t* end);

    Block* current_ = nullptr;  // the block the innermost name lies in; earlier blocks hang off it
    Block* spare_ = nullptr;    // the block left last, kept so that a nest going up and down across a
                                // block boundary does not allocate each time
    std::size_t depth_ = 0;
    const char16_t* innermost_ = nullptr;
    bool innermostIsPi_ = false;
};
