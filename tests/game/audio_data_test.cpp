// The shipped sound and pool data: every sound effect has a record whose clip the build makes, and the mixer and
// the pool catalogue give the sound front what it needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "game/audio/audio_asset.h"
#include "game/pool/pool_collection.h"
#include "runtime/audio/audio_mixer_definition.h"
#include "runtime/core/assets.h"

namespace game::testing {
namespace {

template <class T>
T Read(const std::string& relative) {
  auto text = runtime::Assets::ReadFile(std::filesystem::path(FAIRWAY_SOURCE_DIR) / "assets" / relative);
  EXPECT_TRUE(text) << text.error;
  T value;
  runtime::LoadContext context(relative, nullptr);
  const runtime::Json json = runtime::Json::parse(text.value_or("{}"), nullptr, false);
  EXPECT_FALSE(json.is_discarded()) << relative;
  const std::string problem = runtime::FieldCodec<T>::Read(json, value, context).error;
  EXPECT_TRUE(problem.empty()) << problem;
  return value;
}

TEST(AudioData, AudioData_EverySoundEffectHasARecordWhoseClipHasARecipe) {
  // Read as plain JSON: the WAV files are made by the build from the recipes, so only the names are checked.
  const auto read = runtime::Assets::ReadFile(std::filesystem::path(FAIRWAY_SOURCE_DIR) / "assets/data/audio.json");
  ASSERT_TRUE(read) << read.error;
  const runtime::Json asset = runtime::Json::parse(*read);
  const auto recipe = [](const std::string& clip) {
    const std::filesystem::path sounds = std::filesystem::path(FAIRWAY_SOURCE_DIR) / "assets";
    const std::string stem = std::filesystem::path(clip).stem().string();
    return std::filesystem::exists(sounds / "sounds" / (stem + ".sfx")) ||
           std::filesystem::exists(sounds / "sounds" / (stem + ".score"));
  };
  for (const auto& [value, name] : runtime::EnumEntries<AudioController::SoundEffectType>()) {
    SCOPED_TRACE(std::string(name));
    ASSERT_TRUE(asset["SoundEffectDictionary"].contains(std::string(name)));
    const runtime::Json& record = asset["SoundEffectDictionary"][std::string(name)];
    EXPECT_TRUE(recipe(record["AudioClip"].get<std::string>()));
    EXPECT_EQ(record["AudioMixerGroup"], "SFX");
  }
  EXPECT_TRUE(recipe(asset["BackgroundMusicData"]["AudioClip"].get<std::string>()));
  EXPECT_EQ(asset["BackgroundMusicData"]["AudioMixerGroup"], "BGM");
}

TEST(AudioData, AudioData_MixerExposesBothLevelsAndThePoolHasSoundPlayers) {
  const auto mixer = Read<runtime::AudioMixerDefinition>("data/mixer.json");
  std::set<std::string> parameters;
  for (const auto& group : mixer.groups) parameters.insert(group.volumeParameter);
  EXPECT_TRUE(parameters.contains(AudioController::kMusicParameter));
  EXPECT_TRUE(parameters.contains(AudioController::kEffectsParameter));

  const auto pools = Read<PoolCollection>("resources/PoolCollection/PoolCollection.json");
  bool soundPlayers = false;
  for (const auto& entry : pools.PooledDefaultDictionary) {
    soundPlayers |= entry.Type == PoolCollection::DefaultType::AudioSource && entry.Amount >= 16;
  }
  EXPECT_TRUE(soundPlayers);
}

}  // namespace
}  // namespace game::testing
