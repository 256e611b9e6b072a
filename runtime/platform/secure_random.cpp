// The system's cryptographic random source behind FillSecureRandom.
#include "runtime/platform/secure_random.h"

#include <algorithm>
#include <climits>

#if defined(__EMSCRIPTEN__)
#include <unistd.h>
#else
#include <openssl/rand.h>
#endif

namespace runtime {

bool FillSecureRandom(void* data, size_t size) {
  auto* bytes = static_cast<unsigned char*>(data);
#if defined(__EMSCRIPTEN__)
  // getentropy gives at most 256 bytes a call.
  while (size > 0) {
    const size_t chunk = std::min<size_t>(size, 256);
    if (::getentropy(bytes, chunk) != 0) return false;
    bytes += chunk;
    size -= chunk;
  }
  return true;
#else
  while (size > 0) {
    const size_t chunk = std::min<size_t>(size, INT_MAX);
    if (RAND_bytes(bytes, static_cast<int>(chunk)) != 1) return false;
    bytes += chunk;
    size -= chunk;
  }
  return true;
#endif
}

}  // namespace runtime
