// Random bytes fit for ids and file names: OpenSSL's generator on the desktop, the browser's own
// (crypto.getRandomValues, through getentropy) on the web.
#pragma once

#include <cstddef>

namespace runtime {

// Fills `size` bytes; false (the bytes left unspecified) when the system has no randomness to give.
bool FillSecureRandom(void* data, size_t size);

}  // namespace runtime
