// The figures every sound the build makes must meet: length, channels, peak, offset, fades and a seamless loop.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Wav {
  int32_t channels = 0;
  int32_t rate = 0;
  std::vector<float> samples;  // full scale is 1
  std::string error;

  double Seconds() const { return static_cast<double>(samples.size()) / std::max(rate, 1); }
  double Peak() const {
    double peak = 0;
    for (float s : samples) peak = std::max(peak, static_cast<double>(std::abs(s)));
    return peak;
  }
  double Mean() const {
    double sum = 0;
    for (float s : samples) sum += s;
    return samples.empty() ? 0 : sum / static_cast<double>(samples.size());
  }
};

Wav Read(const std::string& name) {
  Wav wav;
  const std::string path = std::string(FAIRWAY_BINARY_DIR) + "/assets/sounds/" + name;
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(path.c_str(), &spec, &data, &length) == nullptr) {
    wav.error = path + ": " + SDL_GetError();
    return wav;
  }
  wav.channels = spec.channels;
  wav.rate = spec.freq;
  if (spec.format == AUDIO_S16LSB) {
    const auto* values = reinterpret_cast<const int16_t*>(data);
    for (Uint32 i = 0; i < length / 2; ++i) wav.samples.push_back(static_cast<float>(values[i]) / 32768.0f);
  } else {
    wav.error = path + ": not 16-bit PCM";
  }
  SDL_FreeWAV(data);
  return wav;
}

double Decibels(double linear) { return 20.0 * std::log10(linear); }

// The sixteen effects, in the order of the game's sound-effect types.
constexpr std::array<const char*, 16> kEffects{"button_click",   "mission_complete",
                                               "mission_claim",  "coin_collected",
                                               "player_attack",  "player_hit",
                                               "player_death",   "golf_club",
                                               "golf_bag",       "bomb",
                                               "bomb_explosion", "golf_ball_hit",
                                               "egg_explosion",  "item_pickup",
                                               "flag",           "bush"};

TEST(GeneratedSounds, GeneratedSounds_EveryEffectIsShortMonoLevelCentredAndFaded) {
  for (const char* name : kEffects) {
    SCOPED_TRACE(name);
    const Wav wav = Read(std::string(name) + ".wav");
    ASSERT_TRUE(wav.error.empty()) << wav.error;
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.rate, 44100);
    EXPECT_GE(wav.Seconds(), 0.05);
    EXPECT_LE(wav.Seconds(), 1.5);
    const double peak = Decibels(wav.Peak());
    EXPECT_LE(peak, -1.0);
    EXPECT_GE(peak, -6.0);
    // Well under one step of an 8-bit sample: no audible offset, no thump when the sound starts.
    EXPECT_LT(std::abs(wav.Mean()), 1e-3);
    // 5 ms ramps: the ends are silent and no sample near them stands above the straight line from silence to
    // full scale.
    const size_t fade = static_cast<size_t>(0.005 * wav.rate);
    const size_t count = wav.samples.size();
    EXPECT_LE(std::abs(wav.samples.front()), 1.0 / 32768.0);
    EXPECT_LE(std::abs(wav.samples.back()), 1.0 / 32768.0);
    for (size_t i = 0; i < fade; ++i) {
      const double limit = static_cast<double>(i + 1) / static_cast<double>(fade) + 2.0 / 32768.0;
      ASSERT_LE(std::abs(wav.samples[i]), limit) << "fade-in at sample " << i;
      ASSERT_LE(std::abs(wav.samples[count - 1 - i]), limit) << "fade-out at sample " << count - 1 - i;
    }
  }
}

// Reads "tempo N" and "steps N" from the score, to know how long a bar is.
double BarSeconds(const std::string& score) {
  std::istringstream lines(score);
  double tempo = 120;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "tempo") words >> tempo;
  }
  return 4 * 60.0 / tempo;
}

TEST(GeneratedSounds, GeneratedSounds_TheMusicLoopHasSixteenBarsOfThreePartsAndJoinsWithoutAClick) {
  std::ifstream file(std::string(FAIRWAY_SOURCE_DIR) + "/assets/sounds/music_loop.score");
  std::stringstream score;
  score << file.rdbuf();
  ASSERT_FALSE(score.str().empty());
  for (const char* part : {"track lead", "track bass", "track drums"}) {
    EXPECT_NE(score.str().find(part), std::string::npos) << part;
  }
  EXPECT_NE(score.str().find("wave noise"), std::string::npos) << "the drums are noise";

  const Wav wav = Read("music_loop.wav");
  ASSERT_TRUE(wav.error.empty()) << wav.error;
  EXPECT_EQ(wav.rate, 44100);
  EXPECT_GE(wav.Seconds(), 16 * BarSeconds(score.str()) - 1e-3);
  const double peak = Decibels(wav.Peak());
  EXPECT_LE(peak, -1.0);
  EXPECT_GE(peak, -6.0);
  EXPECT_LT(std::abs(wav.Mean()), 1e-3);

  // The step from the last sample back to the first must look like any step inside the music.
  std::vector<float> steps;
  steps.reserve(wav.samples.size());
  for (size_t i = 1; i < wav.samples.size(); ++i) steps.push_back(std::abs(wav.samples[i] - wav.samples[i - 1]));
  std::nth_element(steps.begin(), steps.begin() + static_cast<ptrdiff_t>(steps.size() * 99 / 100), steps.end());
  const float typical = steps[steps.size() * 99 / 100];
  EXPECT_LE(std::abs(wav.samples.front() - wav.samples.back()), typical);
}

}  // namespace
