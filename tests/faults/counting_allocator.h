// The fault-sweeping test program replaces the global operator new and delete (counting_allocator.cpp):
// every object allocation becomes an allocation point of the shared failure countdown, and the blocks still
// held are counted, so a test can see that a failed load gave back everything it took.
#pragma once

#include <cstddef>

namespace testing_support {

// Blocks from operator new (any form) not yet given back to operator delete.
long LiveObjectBlocks();

// The bytes those blocks hold, and the most they have held since ResetPeakObjectBytes.
std::size_t LiveObjectBytes();
void ResetPeakObjectBytes();
std::size_t PeakObjectBytes();

}  // namespace testing_support
