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
  // so after a crash at any moment the target holds either the old or the new text, never a mix. The temporary
  // file gets a random name and is created exclusively, so nothing planted at its name (a link) is written
  // through; a target that is a link is replaced by the file, its own target left alone.
  static Result WriteAtomic(const std::string& path, std::string_view text);
  // True for the names WriteAtomic gives its temporary files (".fairway-tmp-<name>-" and 8 letters or digits),
  // so files a killed writer left can be found; never for a name the player may have made.
  static bool IsTemporaryName(std::string_view fileName);
  // Removes such leftovers (files and links, never folders) from a folder; returns how many went.
  static int RemoveTemporaries(const std::string& folder);
  // The random part of the temporary names is drawn here; tests swap in a known sequence to plant links at every
  // name a write can pick. Returns the draw it replaces.
  using NameDraw = std::string (*)();
  static NameDraw SetTemporaryNameDraw(NameDraw draw);
  // Gives the file at `path` a second name in the same folder without copying it (a hard link; where the file
  // system has none, the file is moved there instead). Never replaces what is at `copyPath`: when something is
  // there already it fails and sets `nameTaken`, so the caller can pick another name.
  static Result KeepAs(const std::string& path, const std::string& copyPath, bool* nameTaken = nullptr);
  // Appends to a regular file, creating it if missing. A link at the path is not followed and a FIFO or device
  // does not block the open: both fail, saying what is there.
  static Result Append(const std::string& path, std::string_view text);
  // The last `maxBytes` of a regular file (from the start of its first whole line in them), read the same
  // careful way; `missing` is set when there is no file at all.
  static ResultOf<std::string> ReadTail(const std::string& path, size_t maxBytes, bool* missing = nullptr);
  static bool Remove(const std::string& path);
  // Creates the folder and its missing parents, owner-only.
  static Result MakeFolder(const std::string& path);
};

}  // namespace runtime
