// The parser's allocation functions, through the platform's heap door so that out-of-memory paths are testable.
#include "xmlparser/reference/xml_alloc.h"

#include <cstdint>

#include "platform/heap.h"

void* AllocateXmlBlock(std::size_t bytes) {
    return platform::AllocateHeapBlock(bytes, platform::AllocationPoint::ParseTree);
}

char16_t* AllocateXmlString(std::size_t length) {
    if (length >= SIZE_MAX / sizeof(char16_t)) return nullptr;
    return static_cast<char16_t*>(AllocateXmlBlock((length + 1) * sizeof(char16_t)));
}
