// The sound player on a scene object: activation rules, one-shots, levels and its registration for scenes.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "runtime/audio/audio_source.h"
#include "runtime/audio/audio_system.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"

namespace runtime::testing {
namespace {

// Drives AudioSource components on real scene objects, with the null backend ending sounds on the
// engine's stepped clock. The fixture builds the engine, the audio system and an SFX group with an
// exposed level; MakeSource then adds a configured source on an inactive child, which each test
// activates when it is ready. Results are read in three ways: IsPlaying on the source, the mixer's
// count of playing voices, and samples that Heard pulls straight from the mixer.
std::shared_ptr<const AudioClip> ConstantClip(double seconds, float value = 0.5f) {
  // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number does
  // not lose a frame.
  return AudioClip::FromSamples("constant", std::vector<float>(static_cast<size_t>(seconds * 44100 + 0.5), value), 1,
                                44100);
}

class AudioSourceScene : public ::testing::Test {
 protected:
  AudioSourceScene() {
    // AddSystem takes over the unique_ptr, so audio_ is a plain pointer that is good for as long
    // as engine_ lives.
    audio_ = engine_.AddSystem(
        std::make_unique<AudioSystem>(engine_.Clock(), AudioSettings{}, AudioSystem::BackendKind::Null));
    const int32_t effects = audio_->Mixer().AddGroup("SFX");
    audio_->Mixer().ExposeParameter("SFXControllerVolume", effects);
    engine_.Frame(kFrameMicros);
  }

  // A source on an inactive object under a parent, set up but not yet activated.
  AudioSource* MakeSource(bool playOnAwake, bool loop, std::shared_ptr<const AudioClip> clip) {
    // Each call overwrites parent_ and object_, so they refer to the latest source; tests that
    // loop over cases deactivate the old parent first.
    parent_ = engine_.CreateObject("Parent");
    // Created inactive so that the clip and flags are in place before activation, the moment at
    // which play on awake takes effect.
    object_ = engine_.CreateObject("Player", parent_, false);
    auto* source = object_->AddComponent<AudioSource>();
    source->SetPlayOnAwake(playOnAwake);
    source->SetLoop(loop);
    source->SetClip(std::move(clip));
    return source;
  }

  int32_t FramesUntilSilent(const AudioSource& source) {
    int32_t frames = 0;
    // The cap ends the loop for a source that keeps playing; a caller then sees 1000 instead of a
    // hang.
    while (source.IsPlaying() && frames < 1000) {
      engine_.Frame(kFrameMicros);
      ++frames;
    }
    return frames;
  }

  float Heard() {
    // Mixing moves the voices on by eight frames, which does not alter the level because the clips
    // hold one constant value.
    std::array<float, 8 * AudioMixer::kOutputChannels> out{};
    audio_->Mixer().Mix(out.data(), 8);
    return out[0];
  }

  static constexpr int64_t kFrameMicros = 20000;
  Engine engine_;
  AudioSystem* audio_ = nullptr;
  GameObject* parent_ = nullptr;
  GameObject* object_ = nullptr;
};

TEST_F(AudioSourceScene, AudioSourceScene_PlayOnActivationStartsTheClipEachTimeTheObjectBecomesActive) {
  struct Case {
    bool playOnAwake;
    bool playingAfterActivation;
  };
  const std::array<Case, 2> cases{{{true, true}, {false, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playOnAwake);
    // Looping rules out the clip simply running out, so IsPlaying reflects the activation rule
    // alone.
    AudioSource* source = MakeSource(c.playOnAwake, true, ConstantClip(0.2));
    EXPECT_FALSE(source->IsPlaying());
    object_->SetActive(true);
    EXPECT_EQ(source->IsPlaying(), c.playingAfterActivation);
    object_->SetActive(false);
    object_->SetActive(true);
    EXPECT_EQ(source->IsPlaying(), c.playingAfterActivation) << "a pooled player taken again plays again";
    parent_->SetActive(false);  // retire this case's objects
  }
}

TEST_F(AudioSourceScene, AudioSourceScene_DeactivatingTheObjectOrAParentStopsTheClipAndEveryOneShot) {
  AudioSource* source = MakeSource(false, true, ConstantClip(1.0));
  object_->SetActive(true);
  source->Play();
  source->PlayOneShot(ConstantClip(1.0), 1);
  source->PlayOneShot(ConstantClip(1.0), 1);
  // One voice for the looping clip and one for each one-shot: one-shots neither replace the clip
  // nor each other.
  EXPECT_EQ(audio_->Mixer().PlayingCount(), 3);
  parent_->SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(audio_->Mixer().PlayingCount(), 0);

  // The child's own active flag was left on, so raising the parent makes it active again and would
  // trigger play on awake if that were set.
  parent_->SetActive(true);
  EXPECT_FALSE(source->IsPlaying()) << "without play on activation it stays silent";
  object_->SetActive(false);
  source->Play();
  EXPECT_FALSE(source->IsPlaying()) << "an inactive source does not play";
}

TEST_F(AudioSourceScene, AudioSourceScene_DestroyingTheObjectSilencesItsSource) {
  GameObject* music = engine_.CreateObject("Music");
  auto* source = music->AddComponent<AudioSource>();
  source->SetLoop(true);
  source->SetClip(ConstantClip(0.5));
  source->Play();
  EXPECT_EQ(audio_->Mixer().PlayingCount(), 1);
  engine_.Destroy(music);
  // The count is read after a further frame, which leaves room for destruction to be carried out
  // during the frame. The loop could not have ended by itself.
  engine_.Frame(kFrameMicros);
  EXPECT_EQ(audio_->Mixer().PlayingCount(), 0);
}

TEST_F(AudioSourceScene, AudioSourceScene_AOneShotEndsAfterItsLengthOverThePitchAndTheClipLengthStaysPut) {
  struct Case {
    float pitch;
    int32_t frames;  // 0.1 s clip, 0.02 s frames
  };
  // Lengths round up to whole frames: at pitch 2 the clip lasts 0.05 s, or 2.5 frames, so it is
  // first seen as ended after the third.
  const std::array<Case, 3> cases{{{1.0f, 5}, {2.0f, 3}, {0.5f, 10}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pitch);
    AudioSource* source = MakeSource(false, false, ConstantClip(0.1));
    object_->SetActive(true);
    source->SetPitch(c.pitch);
    EXPECT_EQ(source->Pitch(), c.pitch);
    // ClipLength describes the clip itself, so a caller that wants the playing time has to divide
    // by the pitch.
    EXPECT_NEAR(source->ClipLength(), 0.1f, 1e-6f);
    source->PlayOneShot(source->Clip());
    // IsPlaying counts one-shots too; Play has not been called here.
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(FramesUntilSilent(*source), c.frames);
    parent_->SetActive(false);  // retire this case's objects
  }
}

TEST_F(AudioSourceScene, AudioSourceScene_PlayRestartsTheClipAndStopSilencesALoop) {
  AudioSource* source = MakeSource(false, true, ConstantClip(0.1));
  object_->SetActive(true);
  source->Play();
  // Fifty frames are one second, ten turns of the 0.1 s clip.
  for (int32_t i = 0; i < 50; ++i) engine_.Frame(kFrameMicros);
  EXPECT_TRUE(source->IsPlaying()) << "a loop plays on";
  source->SetLoop(false);
  // An upper bound, since the time left depends on where in its turn the loop stood when looping
  // was switched off.
  EXPECT_LE(FramesUntilSilent(*source), 5) << "once the loop is off the clip ends at its end";
  source->Play();
  EXPECT_EQ(FramesUntilSilent(*source), 5) << "Play starts from the beginning";
  source->SetLoop(true);
  source->Play();
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceScene, AudioSourceScene_VolumeGroupAndTheGroupLevelAllReachWhatIsHeard) {
  std::vector<std::string> warnings;
  const int32_t token = Log::AddListener([&warnings](const std::string& text, const std::string&, Log::Level level) {
    if (level == Log::Level::Warning) warnings.push_back(text);
  });
  AudioSource* source = MakeSource(false, true, ConstantClip(1.0, 0.5f));
  object_->SetActive(true);
  source->SetOutputAudioMixerGroup("SFX");
  source->SetVolume(0.5f);
  audio_->Mixer().SetFloat("SFXControllerVolume", -6.0206f);
  source->Play();
  // Sample 0.5, volume 0.5 and about 0.5 for -6.0206 dB give 0.125.
  EXPECT_NEAR(Heard(), 0.125f, 1e-4f);
  source->SetVolume(1);
  EXPECT_NEAR(Heard(), 0.25f, 1e-4f) << "a volume change reaches the clip that sounds";
  source->PlayOneShot(ConstantClip(1.0, 0.5f), 0.5f);
  // The one-shot adds 0.5 * 0.5 * 0.5 = 0.125 to the clip's 0.25.
  EXPECT_NEAR(Heard(), 0.375f, 1e-4f) << "a one-shot sounds over the clip at volume times its scale";
  audio_->Mixer().SetFloat("SFXControllerVolume", -80);
  EXPECT_EQ(Heard(), 0.0f);

  source->SetOutputAudioMixerGroup("Nowhere");
  // Both sounding voices leave the muted group at once: 0.5 from the clip and 0.25 from the
  // one-shot, with no SFX level applied.
  EXPECT_NEAR(Heard(), 0.75f, 1e-4f) << "an unknown group plays through Master";
  // Starts a voice with the unknown group still set, to show that the warning is not repeated.
  source->Play();
  // The listener refers to the local warnings vector, so it is removed before the ASSERT below can
  // leave the function.
  Log::RemoveListener(token);
  ASSERT_EQ(warnings.size(), 1u) << "one warning per unknown group name";
  EXPECT_NE(warnings[0].find("Nowhere"), std::string::npos) << warnings[0];
}

TEST_F(AudioSourceScene, AudioSourceScene_TheSourceIsRegisteredForScenesWithItsFieldsAndOperations) {
  EXPECT_NE(TypeRegistry::Global().Find("AudioListener"), nullptr);
  const TypeInfo* type = TypeRegistry::Global().Find("AudioSource");
  ASSERT_NE(type, nullptr);
  for (const char* field : {"clip", "loop", "volume", "pitch", "outputAudioMixerGroup", "playOnAwake"}) {
    SCOPED_TRACE(field);
    EXPECT_NE(type->FindField(field), nullptr);
  }
  AudioSource* source = MakeSource(false, false, ConstantClip(0.5));
  object_->SetActive(true);
  const OperationInfo* play = type->FindOperation("Play");
  ASSERT_NE(play, nullptr);
  // Goes through the registered operation with no arguments, the route that needs only a name and
  // a component.
  play->call(*source, {});
  EXPECT_TRUE(source->IsPlaying());
  Json dumped;
  // If isPlaying were not registered, dumped would stay null and the comparison with true would
  // fail.
  for (const PropertyInfo& property : type->properties) {
    if (property.name == "isPlaying") property.write(static_cast<const Component*>(source), dumped);
  }
  EXPECT_EQ(dumped, Json(true));
  type->FindOperation("Stop")->call(*source, {});
  EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
}  // namespace runtime::testing
