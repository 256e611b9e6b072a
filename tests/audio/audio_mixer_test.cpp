// The mixer heard through its output: decibel levels, group gains, pitch resampling and voice ids.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "runtime/audio/audio_mixer.h"

namespace runtime::testing {
namespace {

// Plays synthetic clips through a bare AudioMixer and judges it by the samples Mix writes, or by
// voice state after Advance moves time on without output. Clips of one constant value make the
// arithmetic visible: the output is that value times the gains on its path, and a zero means the
// voice is muted or over. SoundingFrames turns this into a length measurement, while
// FirstMixedSample reads the current level; both move the voices forward as they mix.
std::shared_ptr<const AudioClip> ConstantClip(int64_t frames, float value = 0.5f, int32_t rate = 44100) {
  return AudioClip::FromSamples("constant", std::vector<float>(static_cast<size_t>(frames), value), 1, rate);
}

// Frames of sound the voice makes before it ends, counted on the left channel.
int64_t SoundingFrames(AudioMixer& mixer, AudioMixer::VoiceId voice) {
  std::array<float, 256 * AudioMixer::kOutputChannels> out{};
  int64_t frames = 0;
  // The block limit keeps a voice that fails to end from hanging the test.
  for (int32_t block = 0; block < 10000 && mixer.IsPlaying(voice); ++block) {
    mixer.Mix(out.data(), 256);
    // The buffer is reused, so the count relies on Mix writing zeros past the end of the clip. A
    // clip of 4410 frames fills 17 blocks (4352 frames) and 58 frames of the next, whose other 198
    // must be silent.
    for (int32_t i = 0; i < 256; ++i) frames += out[static_cast<size_t>(i) * 2] != 0.0f ? 1 : 0;
  }
  return frames;
}

float FirstMixedSample(AudioMixer& mixer) {
  std::array<float, 16 * AudioMixer::kOutputChannels> out{};
  mixer.Mix(out.data(), 16);
  EXPECT_EQ(out[0], out[1]) << "a mono clip sounds the same on both channels";
  return out[0];
}

TEST(Mixer, Mixer_GainFollowsTenToTheLevelOverTwentyAndMutesAtTheFloor) {
  struct Case {
    float decibels;
    float gain;
  };
  // By the formula alone -80 dB would still give 0.0001; the floor turns it into exact silence,
  // while -79.9 dB remains just audible.
  const std::array<Case, 10> cases{{
      {0.0f, 1.0f},
      {-6.0206f, 0.5f},
      {-20.0f, 0.1f},
      {-54.366f, 1.9126e-3f},
      {-79.9f, 1.0116e-4f},
      {-80.0f, 0.0f},
      {-108.73f, 0.0f},
      {6.0206f, 2.0f},
      {40.0f, 10.0f},  // capped at +20 dB
      {std::numeric_limits<float>::quiet_NaN(), 0.0f},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.decibels);
    // The tolerance scales with the expected gain, so small gains are held to 0.1 % as well and a
    // muted case has to be zero to within 1e-9.
    EXPECT_NEAR(AudioMixer::DecibelsToGain(c.decibels), c.gain, c.gain * 1e-3f + 1e-9f);
  }
}

TEST(Mixer, Mixer_ReadBackExactlyAsSetAndUnknownNamesAreRefused) {
  AudioMixer mixer(44100);
  const int32_t music = mixer.AddGroup("BGM");
  ASSERT_TRUE(mixer.ExposeParameter("BGMControllerVolume", music));
  // Levels below the floor are in the list because the floor applies to the gain, not to the
  // stored number: -1000 must read back as -1000.
  const std::array<float, 7> values{-108.73f, -80.0f, -80.0001f, 0.0f, -6.7925f, 12.5f, -1000.0f};
  for (float value : values) {
    SCOPED_TRACE(value);
    ASSERT_TRUE(mixer.SetFloat("BGMControllerVolume", value));
    // A value that is not in the list, so a GetFloat that returned true without writing would be
    // caught.
    float read = 1234;
    ASSERT_TRUE(mixer.GetFloat("BGMControllerVolume", read));
    EXPECT_EQ(read, value);
  }
  float untouched = 7;
  EXPECT_FALSE(mixer.SetFloat("SFXControllerVolume", -3));
  EXPECT_FALSE(mixer.GetFloat("SFXControllerVolume", untouched));
  EXPECT_EQ(untouched, 7);
}

TEST(Mixer, Mixer_GainsAndLevelsMultiplyDownTheGroupTree) {
  struct Case {
    const char* name;
    float parentGain;
    float groupGain;
    float decibels;
    float voiceVolume;
    float heard;  // a clip of constant 0.5
  };
  // The combined case multiplies five halves, the sample, both group gains, the level and the
  // voice volume: 0.5^5 = 0.03125.
  const std::array<Case, 7> cases{{
      {"full level", 1, 1, 0, 1, 0.5f},
      {"group gain", 1, 0.5f, 0, 1, 0.25f},
      {"parent gain", 0.5f, 1, 0, 1, 0.25f},
      {"level -20 dB", 1, 1, -20, 1, 0.05f},
      {"all together", 0.5f, 0.5f, -6.0206f, 0.5f, 0.03125f},
      {"floor", 1, 1, -80, 1, 0},
      {"below the floor", 1, 1, -108.73f, 1, 0},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioMixer mixer(44100);
    const int32_t parent = mixer.AddGroup("Music");
    const int32_t group = mixer.AddGroup("BGM", parent);
    mixer.ExposeParameter("BGMControllerVolume", group);
    mixer.SetGroupGain(parent, c.parentGain);
    mixer.SetGroupGain(group, c.groupGain);
    mixer.SetFloat("BGMControllerVolume", c.decibels);
    mixer.Play({ConstantClip(1000), c.voiceVolume, 1, true, group});
    EXPECT_NEAR(FirstMixedSample(mixer), c.heard, 1e-5f);
    // The effective gain covers the group and its ancestors but not the voice's volume.
    EXPECT_NEAR(mixer.EffectiveGain(group), c.parentGain * c.groupGain * AudioMixer::DecibelsToGain(c.decibels), 1e-6f);
  }
}

TEST(Mixer, Mixer_ALevelChangeReachesVoicesAlreadySoundingAndLoudSumsAreClipped) {
  AudioMixer mixer(44100);
  const int32_t effects = mixer.AddGroup("SFX");
  mixer.ExposeParameter("SFXControllerVolume", effects);
  mixer.Play({ConstantClip(10000, 0.8f), 1, 1, false, effects});
  mixer.Play({ConstantClip(10000, 0.8f), 1, 1, false, effects});
  // Two voices of 0.8 add up to 1.6, which is limited to full scale.
  EXPECT_EQ(FirstMixedSample(mixer), 1.0f);
  mixer.SetFloat("SFXControllerVolume", -80);
  EXPECT_EQ(FirstMixedSample(mixer), 0.0f);
  mixer.SetFloat("SFXControllerVolume", -6.0206f);
  // Half of 1.6 is 0.8, so the limit acts after the group gain; limiting first would give 0.5.
  EXPECT_NEAR(FirstMixedSample(mixer), 0.8f, 1e-4f);
}

TEST(Mixer, Mixer_AClipLastsItsLengthOverItsPitch) {
  struct Case {
    float pitch;
    int32_t clipRate;
    int64_t frames;  // of a 4410-frame clip, at a mixer rate of 44100
  };
  // Expected frames are 4410 / pitch * 44100 / clip rate, such as 4410 / 1.5 = 2940.
  const std::array<Case, 6> cases{{
      {1.0f, 44100, 4410},
      {2.0f, 44100, 2205},
      {0.5f, 44100, 8820},
      {1.5f, 44100, 2940},
      {0.9f, 44100, 4900},
      {1.0f, 22050, 8820},  // a slower clip is stretched to the mixer's rate
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "pitch " << c.pitch << " clip rate " << c.clipRate);
    AudioMixer mixer(44100);
    const auto voice = mixer.Play({ConstantClip(4410, 0.5f, c.clipRate), 1, c.pitch, false, 0});
    EXPECT_NEAR(SoundingFrames(mixer, voice), c.frames, 1);
    EXPECT_FALSE(mixer.IsPlaying(voice));
  }
}

TEST(Mixer, Mixer_PitchTwoDoublesTheFrequencyHeard) {
  constexpr int32_t kRate = 44100;
  std::vector<float> sine(kRate);
  for (size_t i = 0; i < sine.size(); ++i) sine[i] = 0.5f * std::sin(2.0f * 3.14159265f * 441.0f * i / kRate);
  AudioMixer mixer(kRate);
  mixer.Play({AudioClip::FromSamples("sine", sine, 1, kRate), 1, 2.0f, false, 0});
  // A quarter of a second is 11025 stereo frames. The one-second clip lasts half a second at pitch
  // 2, so it does not run out here.
  std::vector<float> out(static_cast<size_t>(kRate) / 4 * 2);
  mixer.Mix(out.data(), kRate / 4);
  int32_t crossings = 0;
  // Steps over the interleaved pairs to compare neighbouring samples of the left channel; each
  // sign change is one crossing, two per cycle.
  for (size_t i = 2; i < out.size(); i += 2) crossings += (out[i - 2] < 0) != (out[i] < 0) ? 1 : 0;
  // 882 Hz for a quarter of a second crosses zero about 441 times.
  EXPECT_NEAR(crossings, 441, 2);
}

TEST(Mixer, Mixer_LoopsWrapUntilStoppedAndOldIdsNeverReachANewVoice) {
  // Room for two voices only, so that the third Play finds no slot.
  AudioMixer mixer(44100, 2);
  const auto loop = mixer.Play({ConstantClip(100), 1, 1, true, 0});
  const auto once = mixer.Play({ConstantClip(100), 1, 1, false, 0});
  EXPECT_FALSE(mixer.Play({ConstantClip(100), 1, 1, false, 0})) << "every voice is busy";
  mixer.Advance(1000);
  EXPECT_TRUE(mixer.IsPlaying(loop));
  EXPECT_NEAR(mixer.VoicePosition(loop), 0.0, 1e-9) << "1000 frames is ten whole turns of the loop";
  EXPECT_FALSE(mixer.IsPlaying(once));

  const auto next = mixer.Play({ConstantClip(100), 1, 1, true, 0});
  ASSERT_TRUE(next);
  EXPECT_EQ(next.index, once.index) << "the ended voice's slot is reused";
  // The old id shares its index with the new voice, so something besides the index has to tell
  // them apart.
  mixer.Stop(once);
  EXPECT_TRUE(mixer.IsPlaying(next)) << "stopping a stale id must not silence the voice now in its slot";

  // The loop stands at position 0, so with looping off 100 more frames bring it exactly to its
  // end.
  mixer.SetVoiceLoop(loop, false);
  mixer.Advance(100);
  EXPECT_FALSE(mixer.IsPlaying(loop));
  mixer.Stop(next);
  EXPECT_EQ(mixer.PlayingCount(), 0);
  EXPECT_FALSE(mixer.Play({nullptr, 1, 1, false, 0})) << "no clip, no voice";
}

}  // namespace
}  // namespace runtime::testing
