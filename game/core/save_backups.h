// Damaged save files kept aside under names of their own, so a second damaged start never loses the first copy.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "runtime/core/result.h"

namespace game {

class SaveBackups {
 public:
  // Enough to go back past a few bad starts in a row, few enough that the folder does not fill up.
  static constexpr size_t kKept = 5;

  // Keeps the file at `savePath` as "<savePath>.bad-YYYYMMDD-HHMMSS" (UTC; "-2", "-3", ... when that second's name
  // is taken), never over another file, then removes the oldest copies beyond kKept. Gives the copy's file name;
  // a failure means no copy could be made, and the caller must then leave the file as it is.
  static runtime::ResultOf<std::string> Keep(const std::string& savePath, std::chrono::system_clock::time_point now);
  // The kept copies of that save file, oldest first.
  static std::vector<std::string> List(const std::string& savePath);
};

}  // namespace game
