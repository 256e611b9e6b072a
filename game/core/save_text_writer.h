// Writes the save record as the save file's text straight into a kept buffer, with no tree in between.
#pragma once

#include <string>

#include "game/core/save_game_data.h"

namespace game {

class SaveTextWriter {
 public:
  // Replaces what `out` holds with the record as the file has always held it: nlohmann's pretty print with an
  // indent of four, members in record order, floats in the shortest text that reads back to the same 32-bit
  // value (a value that is not finite as 0.0), text that is not valid UTF-8 repaired with U+FFFD. Once `out` has
  // room for the text, writing takes nothing from the heap (except for such a repair, which the game's own
  // values never need).
  static void Write(const SaveGameData& data, std::string& out);
};

}  // namespace game
