// The parser's one door to the heap. Each block is an allocation point that tests can make fail through
// platform/allocation_faults.h, like every other allocation of the library.
#pragma once

#include <cstddef>

// malloc, unless an armed failure countdown says this is the allocation that must fail. Blocks are released
// with std::free.
void* AllocateXmlBlock(std::size_t bytes);

// An uninitialised block for `length` UTF-16 units and their NUL; null when the heap is exhausted or the
// size cannot be expressed.
char16_t* AllocateXmlString(std::size_t length);
