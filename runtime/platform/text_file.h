// Whole-file text reads, appends and crash-safe replacing writes; every file is created owner-only (0600).
#pragma once

#include <string>
#include <string_view>

#include "runtime/core/result.h"

namespace runtime {

class TextFile {
 public:
  static bool Exists(const std::string& path);
  // A failure when the file is missing or cannot be read says which (without the file's content).
  static ResultOf<std::string> Read(const std::string& path);
  // Writes a temporary file beside the target, flushes it, renames it over the target and flushes the folder,
  // so after a crash at any moment the target holds either the old or the new text, never a mix.
  static Result WriteAtomic(const std::string& path, std::string_view text);
  static Result Append(const std::string& path, std::string_view text);
  static bool Remove(const std::string& path);
  // Creates the folder and its missing parents, owner-only.
  static Result MakeFolder(const std::string& path);
};

}  // namespace runtime
