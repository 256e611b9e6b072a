// One thing a designer has to look at: the file, the place in it and what is wrong there.
#pragma once

#include <string>
#include <vector>

namespace game {

struct DesignFinding {
  std::string file;     // as the designer named it, or relative to the asset root
  std::string place;    // "SpawnController/SpawnController._levelDifficultyDataList[2].Level"
  std::string message;  // what the editor would have said, or what it would have changed

  // "FILE: PLACE: MESSAGE", one line.
  std::string Line() const { return file + ": " + place + ": " + message; }
};

using DesignFindings = std::vector<DesignFinding>;

}  // namespace game
