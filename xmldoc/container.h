// The ordered array behind an element's children and attributes, shared by both through one template. The
// container, its array and its items all live in the storage of their tree (tree_storage.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/hresult_error.h"
#include "xmldoc/tree_storage.h"

namespace KelXmlDoc {

class CElement;

template <class Derived, class Item>
class Container {
public:
    explicit Container(TreeStorage& storage) : storage_(&storage) {}
    // Nothing to give back on its own: the array and the items are the storage's.
    virtual ~Container() = default;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    int32_t GetCount() const { return count_; }

    Item* GetAt(int32_t index) const {
        if (index < 0 || index >= count_) throw HResultError(hresult::kInvalidArg);
        return items_[index];
    }

    // Takes the items out, from the last to the first; the array stays for the items that come next, and
    // the items' storage stays with the tree's until that is released.
    void RemoveAll() {
        while (count_ > 0) items_[--count_] = nullptr;
    }

private:
    friend class CElement;

    // Adds an item made in this container's storage. A failure to grow raises HResultError (E_OUTOFMEMORY)
    // and leaves the container as it was.
    void Append(Item* item) {
        if (count_ == capacity_) Grow();
        items_[count_++] = item;
    }

    // Geometric growth from one slot, as most elements of a package have one child or a few attributes:
    // appending n items copies O(n) pointers in all, and each array outgrown is taken by the next
    // container that grows through its size.
    void Grow() {
        constexpr int32_t kMaxCapacity = INT32_MAX / 2;
        if (capacity_ >= kMaxCapacity) throw HResultError(hresult::kOutOfMemory);
        const int32_t capacity = capacity_ == 0 ? 1 : capacity_ * 2;
        void* grown = storage_->AllocateArray(ArrayBytes(capacity));
        if (grown == nullptr) throw HResultError(hresult::kOutOfMemory);
        if (count_ > 0) std::memcpy(grown, items_, ArrayBytes(count_));
        storage_->FreeArray(items_, ArrayBytes(capacity_));
        items_ = static_cast<Item**>(grown);
        capacity_ = capacity;
    }

    static std::size_t ArrayBytes(int32_t slots) { return sizeof(Item*) * static_cast<std::size_t>(slots); }

    Item** items_ = nullptr;
    int32_t count_ = 0;
    int32_t capacity_ = 0;
    TreeStorage* storage_;  // not owned: the tree's
};

}  // namespace KelXmlDoc
