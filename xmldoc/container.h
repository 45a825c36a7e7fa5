// The owning, ordered array behind an element's children and attributes, shared by both through one template.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/heap.h"
#include "platform/hresult_error.h"

namespace KelXmlDoc {

class CElement;

template <class Derived, class Item>
class Container {
public:
    Container() = default;
    virtual ~Container() {
        RemoveAll();
        std::free(items_);
    }
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    int32_t GetCount() const { return count_; }

    Item* GetAt(int32_t index) const {
        if (index < 0 || index >= count_) throw HResultError(hresult::kInvalidArg);
        return items_[index];
    }

    // Takes ownership of `item` only when it returns: a failure to grow leaves both unchanged.
    void Append(Item* item) {
        if (count_ == capacity_) Grow();
        items_[count_++] = item;
    }

    // Destroys the items from the last to the first; the storage stays for reuse.
    void RemoveAll() {
        while (count_ > 0) {
            delete items_[count_ - 1];
            items_[--count_] = nullptr;
        }
    }

private:
    friend class CElement;

    // Geometric growth from a first capacity of 5: appending n items copies O(n) pointers in all.
    void Grow() {
        constexpr int32_t kFirstCapacity = 5;
        constexpr int32_t kMaxCapacity = INT32_MAX / 2;
        if (capacity_ >= kMaxCapacity) throw HResultError(hresult::kOutOfMemory);
        const int32_t capacity = capacity_ == 0 ? kFirstCapacity : capacity_ * 2;
        void* grown = platform::AllocateHeapBlock(sizeof(Item*) * static_cast<std::size_t>(capacity),
                                                  platform::AllocationPoint::ContainerArray);
        if (grown == nullptr) throw HResultError(hresult::kOutOfMemory);
        if (count_ > 0) std::memcpy(grown, items_, sizeof(Item*) * static_cast<std::size_t>(count_));
        std::free(items_);
        items_ = static_cast<Item**>(grown);
        capacity_ = capacity;
    }

    Item** items_ = nullptr;
    int32_t count_ = 0;
    int32_t capacity_ = 0;
    // Not owning; set only while CElement tears a tree down without recursion: the container to go back to.
    Derived* outer_ = nullptr;
};

}  // namespace KelXmlDoc
