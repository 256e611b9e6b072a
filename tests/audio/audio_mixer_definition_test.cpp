// The designer's mixer asset: groups and exposed levels read from JSON, and what a broken one reports.
#include <gtest/gtest.h>

#include "runtime/audio/audio_mixer.h"
#include "runtime/audio/audio_mixer_definition.h"
#include "runtime/core/load_context.h"

namespace runtime::testing {
namespace {

// Reads a mixer definition from JSON text, applies it to a fresh AudioMixer and checks the groups
// and levels that result. Parse expects the read itself to succeed, so faults in the content, such
// as a nameless group, surface later as the strings ApplyTo returns.
AudioMixerDefinition Parse(const char* text) {
  AudioMixerDefinition definition;
  LoadContext context("audio/mixer.json", nullptr);
  const std::string error = FieldCodec<AudioMixerDefinition>::Read(Json::parse(text), definition, context).error;
  // EXPECT rather than ASSERT, because gtest's fatal assertions need a function that returns void.
  EXPECT_TRUE(error.empty()) << error;
  return definition;
}

TEST(MixerDefinition, MixerDefinition_TheGamesTwoGroupsExposeTheirLevels) {
  const AudioMixerDefinition definition = Parse(R"({"groups": [
      {"name": "BGM", "volumeParameter": "BGMControllerVolume"},
      {"name": "SFX", "gain": 0.8, "volumeParameter": "SFXControllerVolume"}]})");
  AudioMixer mixer(44100);
  EXPECT_TRUE(definition.ApplyTo(mixer).empty());
  const int32_t effects = mixer.FindGroup("SFX");
  ASSERT_GE(effects, 0);
  ASSERT_GE(mixer.FindGroup("BGM"), 0);
  EXPECT_FLOAT_EQ(mixer.GroupGain(effects), 0.8f);
  EXPECT_TRUE(mixer.SetFloat("SFXControllerVolume", -20));
  // The group's own gain times its level: 0.8 * 10^(-20/20) = 0.08.
  EXPECT_NEAR(mixer.EffectiveGain(effects), 0.08f, 1e-6f);
  EXPECT_TRUE(mixer.SetFloat("BGMControllerVolume", -80));
  EXPECT_EQ(mixer.EffectiveGain(mixer.FindGroup("BGM")), 0.0f);
}

TEST(MixerDefinition, MixerDefinition_ProblemsAreNamedAndTheRestStillApplies) {
  const AudioMixerDefinition definition = Parse(R"({"groups": [
      {"name": ""},
      {"name": "Voices", "parent": "Nowhere"},
      {"name": "Music"},
      {"name": "BGM", "parent": "Music", "volumeParameter": "BGMControllerVolume"}]})");
  AudioMixer mixer(44100);
  const std::vector<std::string> problems = definition.ApplyTo(mixer);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("no name"), std::string::npos) << problems[0];
  EXPECT_NE(problems[1].find("Nowhere"), std::string::npos) << problems[1];
  // A group whose parent is unknown is left out altogether, not attached to the root.
  EXPECT_EQ(mixer.FindGroup("Voices"), -1);
  mixer.SetGroupGain(mixer.FindGroup("Music"), 0.5f);
  EXPECT_FLOAT_EQ(mixer.EffectiveGain(mixer.FindGroup("BGM")), 0.5f) << "a child group hears its parent's gain";
  // Starting at 1 proves that GetFloat wrote the 0, the level in decibels of a parameter nobody
  // has set, which leaves the gain unchanged.
  float level = 1;
  EXPECT_TRUE(mixer.GetFloat("BGMControllerVolume", level));
  EXPECT_EQ(level, 0.0f);
}

}  // namespace
}  // namespace runtime::testing
