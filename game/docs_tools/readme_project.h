// Gathers what the README generator needs from a project folder: its credits data, store links and sound clips.
#pragma once

#include <string>

#include "game/docs_tools/readme_generator.h"

namespace game {

class ReadmeProject {
 public:
  // Reads DIR/assets/data/credits.json (required) and, when present, the game scene DIR/assets/scenes/Game.json
  // and the audio data it names. False with a message naming the file and place when the credits cannot be read.
  static bool Load(const std::string& projectFolder, ReadmeGenerator::Sources& out, std::string* message);
};

}  // namespace game
