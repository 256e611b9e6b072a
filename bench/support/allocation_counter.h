// Counts heap allocations in a benchmark or the steady-frame test, so they can say how many a frame or an
// operation makes.
#pragma once

#include <cstdint>

namespace fairway_bench {

// Allocations through operator new since the program started.
int64_t HeapAllocations();

// While on, every allocation writes its call stack to standard error (raw addresses: `addr2line -f -C -e BINARY`
// names them in a build with debug information). Only for finding where a steady frame allocates.
void TraceAllocations(bool on);

}  // namespace fairway_bench
