// A sound to make: voices placed in time, read from a sound-effect recipe or a music score.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/sfxgen/voice.h"

namespace sfxgen {

// A recipe that cannot be read; the message names the file and line.
class RecipeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Recipe {
  struct Placement {
    VoiceParams voice;
    double frequency = 440;
    double gate = 0;  // seconds until the release starts
    int64_t startFrame = 0;
  };

  std::vector<Placement> voices;
  int64_t frames = 0;
  double peakDecibels = -3;
  // A music loop: tails wrap to the start and no fades are made, so it repeats without a seam.
  bool loop = false;
  double fadeSeconds = 0.005;
  int32_t bars = 0;  // music only
  double barSeconds = 0;

  // A sound effect: `length`, `peak` and `voice` blocks (see assets/sounds/README.md).
  static Recipe ParseEffect(const std::string& text, const std::string& fileName);
  // A music loop: `tempo`, `steps`, `instrument` and `drum` blocks, one-bar `pattern`s and `track`s of them.
  static Recipe ParseScore(const std::string& text, const std::string& fileName);
};

}  // namespace sfxgen
