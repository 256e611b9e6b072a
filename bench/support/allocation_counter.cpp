// The counting heap entry points, linked into every benchmark and the steady-frame test: malloc and its kin forward
// to the C library's own allocator, operator new and delete sit on top of them, and each allocation is put down to
// whoever asked for it (the shared object its caller lives in).
#include "bench/support/allocation_counter.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define FAIRWAY_SANITIZED_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FAIRWAY_SANITIZED_HEAP 1
#endif
#endif

namespace {

std::atomic<int64_t> ownAllocations{0};
std::atomic<int64_t> outsideAllocations{0};
std::atomic<bool> tracing{false};
// Set while an allocation is being put down to its caller: what the loader or the unwinder allocate meanwhile
// is neither side's.
thread_local bool classifying = false;

enum class Owner : uint64_t { Own = 1, Outside = 2, Undecided = 3 };

bool Contains(const char* name, const char* part) { return std::strstr(name, part) != nullptr; }

// The shared objects SDL brings: the GL driver and its compiler, X, the sound servers' clients and what they use.
constexpr const char* kOutside[] = {
    "libSDL2",     "libGL",    "libEGL",   "libGLX",       "libglapi",     "libgallium",   "_dri.so",
    "libLLVM",     "libX11",   "libXext",  "libXi",        "libXrandr",    "libXcursor",   "libXfixes",
    "libXrender",  "libXss",   "libxcb",   "libxshmfence", "libdrm",       "libwayland",   "libvulkan",
    "libasound",   "libpulse", "libdbus",  "libsystemd",   "libdecor",     "libxkbcommon", "libudev",
    "libpipewire", "libjack",  "libexpat", "libsensors",   "libelf",       "libffi",       "libedit",
    "libtinfo",    "libzstd",  "libbsd",   "libsndio",     "libsamplerate"};
// Libraries that allocate on behalf of whoever called them: the caller further up decides.
constexpr const char* kGoBetween[] = {"libc.so", "libstdc++", "libgcc_s", "libm.so", "ld-linux", "libpthread"};

Owner OwnerOfObject(const void* address) {
  // The loader's own lookup for unwinders: no symbol search and no lock, unlike dladdr.
  dl_find_object found{};
  if (_dl_find_object(const_cast<void*>(address), &found) != 0 || found.dlfo_link_map == nullptr ||
      found.dlfo_link_map->l_name == nullptr) {
    return Owner::Own;  // code the loader does not know (generated at run time): counted as the game's, to be safe
  }
  const char* name = found.dlfo_link_map->l_name;
  if (const char* slash = std::strrchr(name, '/')) name = slash + 1;
  for (const char* part : kOutside) {
    if (Contains(name, part)) return Owner::Outside;
  }
  for (const char* part : kGoBetween) {
    if (Contains(name, part)) return Owner::Undecided;
  }
  return Owner::Own;  // the program itself, Box2D and anything else of the game's
}

// Return addresses repeat (the same few call sites), so their owners are kept in a small table: each entry packs
// the address and its owner into one word, so a thread reading one never sees half of another's write.
constexpr size_t kCacheSize = 4096;
std::atomic<uint64_t> ownerCache[kCacheSize];

Owner OwnerOfAddress(const void* address) {
  const auto value = reinterpret_cast<uint64_t>(address);
  std::atomic<uint64_t>& entry = ownerCache[(value >> 2) % kCacheSize];
  const uint64_t cached = entry.load(std::memory_order_relaxed);
  if ((cached >> 2) == (value & (~uint64_t{0} >> 2)) && (cached & 3) != 0) return static_cast<Owner>(cached & 3);
  const Owner owner = OwnerOfObject(address);
  entry.store((value << 2) | static_cast<uint64_t>(owner), std::memory_order_relaxed);
  return owner;
}

Owner OwnerOfCall(const void* caller) {
  const Owner direct = OwnerOfAddress(caller);
  if (direct != Owner::Undecided) return direct;
  // Called from the C or C++ library: the first caller up the stack outside them decides.
  void* frames[24];
  const int depth = backtrace(frames, 24);
  // The first frames are this counter's own: the search starts above the direct caller.
  int first = 0;
  while (first < depth && frames[first] != caller) ++first;
  for (int i = first + 1; i < depth; ++i) {
    const Owner owner = OwnerOfAddress(frames[i]);
    if (owner != Owner::Undecided) return owner;
  }
  return Owner::Own;
}

void Trace() {
  void* frames[24];
  const int depth = backtrace(frames, 24);
  static const char kMark[] = "-- allocation\n";
  [[maybe_unused]] const auto written = write(2, kMark, sizeof(kMark) - 1);
  backtrace_symbols_fd(frames, depth, 2);
}

void Count(const void* caller) {
  if (classifying) return;
  classifying = true;
  if (OwnerOfCall(caller) == Owner::Outside) {
    outsideAllocations.fetch_add(1, std::memory_order_relaxed);
  } else {
    ownAllocations.fetch_add(1, std::memory_order_relaxed);
    if (tracing.load(std::memory_order_relaxed)) Trace();
  }
  classifying = false;
}

// The unwinder loads its library the first time it runs, and that allocates: once before main, not in a frame.
[[maybe_unused]] const int warmUnwinder = [] {
  classifying = true;
  void* frames[2];
  backtrace(frames, 2);
  classifying = false;
  return 0;
}();

}  // namespace

int64_t fairway_bench::HeapAllocations() { return ownAllocations.load(std::memory_order_relaxed); }

int64_t fairway_bench::OutsideAllocations() { return outsideAllocations.load(std::memory_order_relaxed); }

void fairway_bench::TraceAllocations(bool on) { tracing.store(on, std::memory_order_relaxed); }

#if defined(FAIRWAY_SANITIZED_HEAP)

// The sanitizers keep malloc to themselves; only operator new is counted there.
bool fairway_bench::CountsMalloc() { return false; }

namespace {
void* Allocate(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }
void Release(void* block) { std::free(block); }
}  // namespace

#else

bool fairway_bench::CountsMalloc() { return true; }

// The C library's allocator under its own names, so these entry points can forward to it.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void __libc_free(void* block);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);
}

namespace {
void* Allocate(std::size_t size) { return __libc_malloc(size == 0 ? 1 : size); }
void Release(void* block) { __libc_free(block); }
}  // namespace

extern "C" {
void* malloc(size_t size) {
  Count(__builtin_return_address(0));
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
  Count(__builtin_return_address(0));
  return __libc_calloc(count, size);
}
void* realloc(void* block, size_t size) {
  // Growing or shrinking a block in place is no new allocation to the caller, but it may be one to the heap:
  // every call is counted, as a frame that calls it is one that could allocate.
  Count(__builtin_return_address(0));
  return __libc_realloc(block, size);
}
void free(void* block) { __libc_free(block); }
void* memalign(size_t alignment, size_t size) {
  Count(__builtin_return_address(0));
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
  Count(__builtin_return_address(0));
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
  Count(__builtin_return_address(0));
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  void* block = __libc_memalign(alignment, size);
  if (block == nullptr) return ENOMEM;
  *out = block;
  return 0;
}
void* valloc(size_t size) {
  Count(__builtin_return_address(0));
  return __libc_valloc(size);
}
void* pvalloc(size_t size) {
  Count(__builtin_return_address(0));
  return __libc_pvalloc(size);
}
}

#endif

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"  // these replacements pair the C allocator with itself
void* operator new(std::size_t size) {
  Count(__builtin_return_address(0));
  if (void* block = Allocate(size)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }

// Every other plain form too: the sanitizers bring their own, and a block from theirs freed by ours (or the
// reverse) is reported as a mismatch. std::stable_sort's buffer comes from the nothrow form.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  Count(__builtin_return_address(0));
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  Count(__builtin_return_address(0));
  if (void* block = Allocate(size)) return block;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  Count(__builtin_return_address(0));
  return Allocate(size);
}
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block); }
