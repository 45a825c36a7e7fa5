// CElement: attribute lookup, growth of the two containers, and teardown of a whole subtree without recursion;
// and the blocks of the arena that holds a document's tree.
#include "xmldoc/element.h"

#include <memory>

namespace KelXmlDoc {

bool EqualNoCase(const char16_t* a, const char16_t* b) {
    if (a == b) return true;
    if (a == nullptr || b == nullptr) return false;
    const auto fold = [](char16_t unit) -> char16_t {
        return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + 0x20) : unit;
    };
    for (;; ++a, ++b) {
        if (fold(*a) != fold(*b)) return false;
        if (*a == 0) return true;
    }
}

template <class C>
void CElement::DestroyContainer(C* container) {
    if (container == nullptr) return;
    if (container->arena_ != nullptr) {
        container->~C();
    } else {
        delete container;
    }
}

template <class C>
C* CElement::CreateContainer() {
    if (arena_ == nullptr) return new C;
    C* container = arena_->Create<C>();
    container->arena_ = arena_;
    return container;
}

// Destroys a detached children container and every subtree below it. Each element is emptied of its own
// children before it is destroyed, and the containers still to finish are chained through `outer_`, so the
// walk needs neither recursion nor memory of its own and cannot fail half-way.
void CElement::DestroyChildren(CElements* pending) {
    while (pending != nullptr) {
        if (pending->count_ == 0) {
            CElements* outer = pending->outer_;
            DestroyContainer(pending);
            pending = outer;
            continue;
        }
        const std::uintptr_t slot = pending->items_[--pending->count_];
        pending->items_[pending->count_] = 0;
        CElement* last = CElements::ItemOf(slot);
        CElements* grandchildren = last->children;
        last->children = nullptr;
        CElements::DestroyItem(slot);
        if (grandchildren != nullptr) {
            grandchildren->outer_ = pending;
            pending = grandchildren;
        }
    }
}

CElement::~CElement() { Clear(); }

void CElement::Clear() {
    CElements* oldChildren = children;
    children = nullptr;
    DestroyChildren(oldChildren);
    DestroyContainer(attributes);
    attributes = nullptr;
    name.clear();
    text.clear();
}

// In an arena the new item is made first, then the container if there is none yet, then the item is
// appended, as with `new`: a failure at any step leaves the element as it was, but for a container that
// was made, and the item's storage stays in the arena until the document lets it go.
template <class Items, class Item>
Item& CElement::AddItem(Items*& container) {
    if (arena_ == nullptr) {
        auto item = std::make_unique<Item>();
        if (container == nullptr) container = new Items;
        container->Append(item.get());
        return *item.release();
    }
    Item* item = arena_->Create<Item>();
    try {
        if (container == nullptr) container = CreateContainer<Items>();
        container->AppendArenaItem(item);
    } catch (...) {
        item->~Item();
        throw;
    }
    return *item;
}

CElement& CElement::AddChild() {
    CElement& child = AddItem<CElements, CElement>(children);
    // A child of an element in a document lives in the same document's arena.
    child.arena_ = arena_;
    return child;
}

CAttribute& CElement::AddAttribute() { return AddItem<CAttributes, CAttribute>(attributes); }

int32_t CElement::GetAttributeCount() const { return attributes == nullptr ? 0 : attributes->GetCount(); }

const char16_t* CElement::GetAttribute(const char16_t* wanted, const char16_t* defaultValue) const {
    const int32_t count = GetAttributeCount();
    for (int32_t index = 0; index < count; ++index) {
        const CAttribute* attribute = attributes->GetAt(index);
        if (EqualNoCase(wanted, attribute->name.c_str())) return attribute->value.c_str();
    }
    return defaultValue;
}

std::size_t CTreeArena::Region::TakeBlockSize(std::size_t bytes) {
    std::size_t blockBytes = nextBlockBytes;
    if (nextBlockBytes < kLargestBlockBytes) nextBlockBytes *= 2;
    // An object larger than a block gets a block of its own size (none of the tree's objects is).
    if (bytes > blockBytes - kHeaderBytes) blockBytes = kHeaderBytes + bytes;
    return blockBytes;
}

void CTreeArena::Region::Adopt(BlockHeader* block, std::size_t blockBytes) {
    block->previous = newest;
    block->next = nullptr;
    newest = block;
    next = reinterpret_cast<unsigned char*>(block) + kHeaderBytes;
    end = reinterpret_cast<unsigned char*>(block) + blockBytes;
}

void* CTreeArena::AllocateObjectInNewBlock(std::size_t bytes, std::size_t alignment) {
    const std::size_t blockBytes = objects_.TakeBlockSize(bytes + alignment);
    objects_.Adopt(static_cast<BlockHeader*>(::operator new(blockBytes)), blockBytes);
    return objects_.Bump(bytes, alignment);
}

void* CTreeArena::AllocateUnitsInNewBlock(std::size_t bytes) {
    const std::size_t blockBytes = units_.TakeBlockSize(bytes + alignof(char16_t));
    units_.Adopt(static_cast<BlockHeader*>(::operator new(blockBytes)), blockBytes);
    return units_.Bump(bytes, alignof(char16_t));
}

void* CTreeArena::AllocateArrayInNewBlock(std::size_t bytes) {
    if (bytes > kLargeArrayBytes) {
        if (bytes > SIZE_MAX - kHeaderBytes) return nullptr;
        auto* block = static_cast<BlockHeader*>(
            platform::AllocateHeapBlock(kHeaderBytes + bytes, platform::AllocationPoint::ContainerArray));
        if (block == nullptr) return nullptr;
        block->previous = nullptr;
        block->next = largeArrays_;
        if (largeArrays_ != nullptr) largeArrays_->previous = block;
        largeArrays_ = block;
        return reinterpret_cast<unsigned char*>(block) + kHeaderBytes;
    }
    const std::size_t blockBytes = arrays_.TakeBlockSize(bytes + alignof(std::uintptr_t));
    auto* block = static_cast<BlockHeader*>(
        platform::AllocateHeapBlock(blockBytes, platform::AllocationPoint::ContainerArray));
    if (block == nullptr) return nullptr;
    arrays_.Adopt(block, blockBytes);
    return arrays_.Bump(bytes, alignof(std::uintptr_t));
}

void CTreeArena::FreeLargeArray(void* array) {
    auto* block = reinterpret_cast<BlockHeader*>(static_cast<unsigned char*>(array) - kHeaderBytes);
    if (block->previous != nullptr) block->previous->next = block->next;
    if (block->next != nullptr) block->next->previous = block->previous;
    if (largeArrays_ == block) largeArrays_ = block->next;
    std::free(block);
}

void CTreeArena::Release() {
    while (objects_.newest != nullptr) {
        BlockHeader* block = objects_.newest;
        objects_.newest = block->previous;
        ::operator delete(block);
    }
    while (units_.newest != nullptr) {
        BlockHeader* block = units_.newest;
        units_.newest = block->previous;
        ::operator delete(block);
    }
    while (arrays_.newest != nullptr) {
        BlockHeader* block = arrays_.newest;
        arrays_.newest = block->previous;
        std::free(block);
    }
    while (largeArrays_ != nullptr) {
        BlockHeader* block = largeArrays_;
        largeArrays_ = block->next;
        std::free(block);
    }
    std::free(kept_);
    kept_ = nullptr;
    objects_ = Region();
    arrays_ = Region();
    units_ = Region();
    for (FreeArrayLink*& list : freeArrays_) list = nullptr;
}

}  // namespace KelXmlDoc
