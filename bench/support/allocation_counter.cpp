// The counting replacements of operator new and delete, linked into every benchmark and the steady-frame test.
#include "bench/support/allocation_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<int64_t> allocations{0};
std::atomic<bool> tracing{false};
thread_local bool inTrace = false;  // backtrace() may allocate the first time

void Trace() {
  if (!tracing.load(std::memory_order_relaxed) || inTrace) return;
  inTrace = true;
  void* frames[24];
  const int depth = backtrace(frames, 24);
  static const char kMark[] = "-- allocation\n";
  [[maybe_unused]] const auto written = write(2, kMark, sizeof(kMark) - 1);
  backtrace_symbols_fd(frames, depth, 2);
  inTrace = false;
}
}  // namespace

int64_t fairway_bench::HeapAllocations() { return allocations.load(std::memory_order_relaxed); }

void fairway_bench::TraceAllocations(bool on) { tracing.store(on, std::memory_order_relaxed); }

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"  // these replacements pair malloc with free themselves
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  Trace();
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

// Every other plain form too: the sanitizers bring their own, and a block from theirs freed by ours (or the
// reverse) is reported as a mismatch. std::stable_sort's buffer comes from the nothrow form.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  Trace();
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
