// Counts heap allocations in a benchmark or the steady-frame test, so they can say how many a frame or an
// operation makes.
#pragma once

#include <cstdint>

namespace fairway_bench {

// Allocations through operator new since the program started.
int64_t HeapAllocations();

}  // namespace fairway_bench
