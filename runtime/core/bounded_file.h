// Reads a whole file that must be a regular file under a size cap, so a path to a device, a FIFO or a folder
// (`/dev/zero`, `/dev/stdin` of a terminal) ends in a clear error instead of a read without end.
#pragma once

#include <cstddef>
#include <string>

#include "runtime/core/result.h"

namespace runtime {

class BoundedFile {
 public:
  // Scenes, settings and replays are far smaller; a larger file is damaged or not one of ours.
  static constexpr size_t kDefaultCap = 64 * 1024 * 1024;

  // The failure says what the path is (missing, a folder, a device, too large) without quoting the content.
  static ResultOf<std::string> Read(const std::string& path, size_t maxBytes = kDefaultCap);
};

}  // namespace runtime
