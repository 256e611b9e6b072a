// Gathers what the README generator needs from a project folder: its credits data, store links and sound clips.
#pragma once

#include <string>

#include "game/docs_tools/readme_generator.h"
#include "runtime/core/result.h"

namespace game {

class ReadmeProject {
 public:
  // Reads DIR/assets/data/credits.json (required) and, when present, the game scene DIR/assets/scenes/Game.json
  // and the audio data it names. A failure names the file and place when the credits cannot be read.
  static runtime::ResultOf<ReadmeGenerator::Sources> Load(const std::string& projectFolder);
};

}  // namespace game
