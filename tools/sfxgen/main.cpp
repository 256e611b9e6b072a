// sfxgen: makes a WAV file from a sound-effect recipe (.sfx) or a music score (.score) at build time.
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/sfxgen/recipe.h"
#include "tools/sfxgen/render.h"
#include "tools/sfxgen/wav_file.h"

// Runs the whole job: reads the input file into memory, parses it to a Recipe, renders that to
// samples and writes them as a WAV. Parsing and rendering report trouble by throwing RecipeError,
// while WriteWav returns false with a message. Exit status is 2 for a wrong argument count and 1
// for those failures or an unreadable input.
int main(int argc, char** argv) {
  if (argc != 3) {
    fmt::print(stderr, "usage: sfxgen RECIPE.sfx|SCORE.score OUTPUT.wav\n");
    return 2;
  }
  const std::string input = argv[1];
  const std::string output = argv[2];
  std::ifstream file(input, std::ios::binary);
  if (!file) {
    fmt::print(stderr, "sfxgen: cannot read {}\n", input);
    return 1;
  }
  std::ostringstream text;
  text << file.rdbuf();
  try {
    // The match is exact, so `tune.SCORE` or a name without an extension is parsed as an effect.
    const bool score = std::filesystem::path(input).extension() == ".score";
    const sfxgen::Recipe recipe =
        score ? sfxgen::Recipe::ParseScore(text.str(), input) : sfxgen::Recipe::ParseEffect(text.str(), input);
    const std::vector<float> samples = sfxgen::Render(recipe, input);
    std::string error;
    if (!sfxgen::WriteWav(output, samples, sfxgen::kSampleRate, error)) {
      fmt::print(stderr, "sfxgen: {}\n", error);
      return 1;
    }
  } catch (const sfxgen::RecipeError& error) {
    fmt::print(stderr, "sfxgen: {}\n", error.what());
    return 1;
  }
  return 0;
}
