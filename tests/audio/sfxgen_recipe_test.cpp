// The sound maker's reader: a broken recipe is one error naming the file and line, and loops wrap their tails.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "tools/sfxgen/recipe.h"
#include "tools/sfxgen/render.h"

namespace {

// Feeds small recipes to the sound maker's parser and renderer and checks what comes back. The
// first two tests hand broken effect and score text to ParseEffect and ParseScore, which report a
// fault by throwing RecipeError with the given file name in the message. The last one parses a
// valid score, passes the recipe to Render and measures the samples on both sides of the loop's
// join.
TEST(SoundRecipe, SoundRecipe_ABrokenRecipeNamesTheFileAndLine) {
  struct Case {
    const char* text;
    const char* where;  // expected at the start of the message
    const char* says;
  };
  // Line numbers count from 1 and include blank lines: in the fourth case the attack key sits
  // after an empty line and is reported at 3. The last case expects no line number, since a
  // missing voice belongs to no single line.
  const std::array<Case, 6> cases{{
      {"voice\n  wave organ\n", "zap.sfx:2:", "unknown wave"},
      {"voice\n  freq high\n", "zap.sfx:2:", "not a number"},
      {"length 0.2\n  freq 440\n", "zap.sfx:2:", "before the first 'voice'"},
      {"voice\n\n  attack 0.01 0.02\n", "zap.sfx:3:", "takes 1 value"},
      {"voice\n  loudness 3\n", "zap.sfx:2:", "unknown key"},
      {"# nothing here\n", "zap.sfx:", "no 'voice'"},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      sfxgen::Recipe::ParseEffect(c.text, "zap.sfx");
      // Reached only when parsing returns normally. It records a failure without leaving the test,
      // so the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const sfxgen::RecipeError& error) {
      const std::string message = error.what();
      // rfind with position 0 can match only at the very start, so this is a starts-with check.
      EXPECT_EQ(message.rfind(c.where, 0), 0u) << message;
      EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
  }
}

TEST(SoundRecipe, SoundRecipe_ABrokenScoreNamesWhatIsWrong) {
  const std::string head = "tempo 120\nsteps 4\ninstrument lead\n  wave square\n";
  struct Case {
    std::string text;
    const char* says;
  };
  // Each text follows the valid four-line head, so only the added lines can be at fault. The first
  // pattern has three steps where the head asks for 4.
  const std::array<Case, 4> cases{{
      {head + "pattern a lead C4 - . \ntrack lead a\n", "4 steps"},
      {head + "pattern a lead C4 - H9 .\ntrack lead a\n", "'H9', which is no note"},
      {head + "pattern a lead C4 - . .\ntrack lead a b\n", "unknown pattern 'b'"},
      {head + "pattern a drums k . . .\ntrack drums a\n", "unknown drum 'k'"},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      sfxgen::Recipe::ParseScore(c.text, "song.score");
      ADD_FAILURE() << "no error";
    } catch (const sfxgen::RecipeError& error) {
      EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find("song.score"), std::string::npos) << error.what();
    }
  }
}

TEST(SoundRecipe, SoundRecipe_ANoteRingingPastTheEndOfALoopCarriesOnAtItsStart) {
  // One bar of four beats; the last note's long release runs over the end.
  const std::string score =
      "tempo 120\nsteps 4\ninstrument lead\n  wave sine\n  attack 0.01\n  decay 0\n  sustain 1\n  release 0.4\n"
      "  gate 1\npattern a lead . . . A4\ntrack lead a\n";
  const sfxgen::Recipe recipe = sfxgen::Recipe::ParseScore(score, "song.score");
  // Four beats at 120 a minute take 4 * 0.5 = 2 s. The release must not lengthen the loop.
  EXPECT_EQ(recipe.frames, 2 * sfxgen::kSampleRate);
  const std::vector<float> samples = sfxgen::Render(recipe, "song.score");
  double startLevel = 0;
  // The first three steps hold no note, so any level in these opening samples has to come from the
  // wrapped release of the A4.
  for (size_t i = 0; i < 2205; ++i) startLevel = std::max(startLevel, static_cast<double>(std::abs(samples[i])));
  EXPECT_GT(startLevel, 0.3) << "the release is heard at the start of the next turn";
  // At 44100 Hz a full-scale 440 Hz sine moves by at most about 0.063 between neighbouring
  // samples, so 0.08 leaves room for an unbroken wave but not for a large jump.
  EXPECT_LT(std::abs(samples.front() - samples.back()), 0.08) << "and the wave runs on across the join";
}

}  // namespace
