// The parser's one door to the heap, and the hook that lets tests make an allocation fail.
#pragma once

#include <cstddef>

// malloc, unless the failure countdown says this is the allocation that must fail. Blocks are released
// with std::free.
void* AllocateXmlBlock(std::size_t bytes);

// An uninitialised block for `length` UTF-16 units and their NUL; null when the heap is exhausted or the
// size cannot be expressed.
char16_t* AllocateXmlString(std::size_t length);

// For tests: with n > 0, the n-th allocation from now fails and the countdown disarms itself; 0 disarms it.
// A parse that finishes before the countdown runs out leaves it armed, so tests reset it with 0.
void SetXmlAllocFailureCountdown(long n);
