// Counts heap allocations in a benchmark or the steady-frame test, so they can say how many a frame or an
// operation makes. Counted where the heap is entered (malloc, calloc, realloc, the aligned forms and operator new),
// whoever calls it, and split by who asked: the game and the runtime (their own code, Box2D, the C and C++ libraries
// working for them) or SDL and what it drives (the GL driver, X, the sound server's client).
#pragma once

#include <cstdint>

namespace fairway_bench {

// Allocations made for the game's and the runtime's own code since the program started.
int64_t HeapAllocations();
// Allocations made by SDL and the libraries beneath it (the GL driver, X, sound), which the game cannot avoid.
int64_t OutsideAllocations();
// False in a build where only operator new can be counted (the sanitizers keep malloc to themselves).
bool CountsMalloc();

// While on, every allocation of the game's or the runtime's own writes its call stack to standard error (raw
// addresses: `addr2line -f -C -e BINARY` names them in a build with debug information). Only for finding where a
// steady frame allocates.
void TraceAllocations(bool on);

}  // namespace fairway_bench
