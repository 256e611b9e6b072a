// The sound front: mixer levels from the saved volumes, the music source, and pooled players that always come back.
#include "game/audio/audio_controller.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/audio/audio_asset.h"
#include "game/audio/sound_effect.h"
#include "game/core/save_game_controller.h"
#include "game/pool/pool_controller.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_options.h"
#include "runtime/audio/audio_source.h"
#include "runtime/audio/audio_system.h"
#include "tests/game/pool_asset_folder.h"

namespace game::testing {
namespace {

using Sound = AudioController::SoundEffectType;
using DefaultType = PoolController::DefaultType;

// Runs the audio controller on a small scene built from the JSON below, with generated tones and a
// null audio backend, so no sound device is needed. A request goes from the controller to a pooled
// SoundEffect player, whose source feeds a mixer group. The tests watch that path at three points:
// the player's return to its pool, the group's level in decibels, and the mixed samples. Time
// moves by Step() in frames of 0.02 s, so this clip lasts five frames. Load() must run before a
// test uses the cached pointers, and again after a restart.
constexpr double kClipSeconds = 0.1;

// ButtonClick plain, Bush repeating, Flag single-source and repeating, CoinCollected single-source.
constexpr const char* kAudioAsset = R"({
  "BackgroundMusicData": {"AudioClip": "sounds/music.wav", "Volume": 0.8, "AudioMixerGroup": "BGM"},
  "SoundEffectDictionary": {
    "ButtonClick": {"AudioClip": "sounds/click.wav", "AudioMixerGroup": "SFX"},
    "Bush": {"AudioClip": "sounds/click.wav", "AudioMixerGroup": "SFX", "SoundEffectFlags": ["AllowRepeating"],
             "PitchRange": [0.9, 1.1]},
    "Flag": {"AudioClip": "sounds/click.wav", "AudioMixerGroup": "SFX",
             "SoundEffectFlags": ["AllowOnlyOneSource", "AllowRepeating"]},
    "CoinCollected": {"AudioClip": "sounds/click.wav", "AudioMixerGroup": "SFX",
                      "SoundEffectFlags": ["AllowOnlyOneSource"]}}})";

constexpr const char* kMixer = R"({"groups": [{"name": "BGM", "volumeParameter": "BGMControllerVolume"},
                                            {"name": "SFX", "volumeParameter": "SFXControllerVolume"}]})";

// Two players that cannot grow make exhaustion easy to reach: with both out, a third request gets
// null. Tests that loop over cases must therefore hand players back as they go.
constexpr const char* kPools = R"({"PooledDefaultDictionary": [
  {"Type": "AudioSource", "ObjectPrefab": "SoundPlayer", "Amount": 2, "CanGrow": false}]})";

// The @ marks where a test adds fields to the AudioController, so the text is not valid JSON until
// Scene() has replaced it. Golfer is a bare object that the listener tests use as a target to
// follow.
constexpr const char* kScene = R"({
  "templates": [{"name": "SoundPlayer", "components": [{"type": "AudioSource", "playOnAwake": false},
                                                        {"type": "SoundEffect"}]}],
  "objects": [
    {"name": "SaveGameController", "components": [{"type": "SaveGameController"}]},
    {"name": "PoolController", "components": [{"type": "PoolController", "_poolCollection": "data/pools.json"}]},
    {"name": "AudioController", "components": [{"type": "AudioListener"},
      {"type": "AudioController", "_audioAsset": "data/audio.json", "_audioMixer": "data/mixer.json"@}]},
    {"name": "Golfer"}]})";

// Extra fields must begin with a comma because they follow an existing member. The default empty
// string just removes the marker.
std::string Scene(const std::string& controllerFields = "") {
  std::string scene = kScene;
  scene.replace(scene.find('@'), 1, controllerFields);
  return scene;
}

class AudioTest : public AssetFolderFixture {
 protected:
  void SetUp() override {
    AssetFolderFixture::SetUp();
    WriteTone("sounds/click.wav", kClipSeconds);
    WriteTone("sounds/music.wav", 1.0);
    WriteAsset("data/audio.json", kAudioAsset);
    WriteAsset("data/mixer.json", kMixer);
    WriteAsset("data/pools.json", kPools);
  }
  // The audio system is added before the scene loads, so it already exists when the scene's
  // sources and controller come up. The null checks are fatal only to this function, so a test
  // carries on after a failed Load().
  void Load(const std::string& controllerFields = "") {
    runtime::AudioSettings settings;
    settings.dspBufferSize = 512;
    audio_ = Engine().AddSystem(
        std::make_unique<runtime::AudioSystem>(Engine().Clock(), settings, runtime::AudioSystem::BackendKind::Null));
    LoadScene(Scene(controllerFields));
    controller_ = AudioController::Instance();
    pool_ = PoolController::Instance();
    ASSERT_NE(controller_, nullptr);
    ASSERT_NE(pool_, nullptr);
    Step();  // past the quiet moment after the scene load
  }
  SaveGameData& Saved() { return SaveGameController::Instance()->SaveGameData(); }
  // The value starts as NaN, which compares unequal to everything, so a parameter that cannot be
  // read also fails the caller's level check.
  float Level(const char* parameter) const {
    float decibels = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(audio_->Mixer().GetFloat(parameter, decibels)) << parameter;
    return decibels;
  }
  // The loudness of what the mixer sends to the device over the next 0.1 s, in dB of full scale; -200 for silence.
  float OutputDecibels() {
    std::vector<float> out(4410 * runtime::AudioMixer::kOutputChannels);
    audio_->Mixer().Mix(out.data(), 4410);
    double sum = 0;
    for (float sample : out) sum += double(sample) * sample;
    const double rms = std::sqrt(sum / double(out.size()));
    return rms > 0 ? float(20 * std::log10(rms)) : -200.0f;
  }
  bool Free(const SoundEffect* effect) const { return pool_->IsFree(DefaultType::AudioSource, &effect->Object()); }
  // Steps until the player is back in its pool; the frames it took, or -1 past the limit.
  int FramesUntilFree(const SoundEffect* effect, int limit = 100) {
    for (int frame = 0; frame <= limit; ++frame) {
      if (Free(effect)) return frame;
      Step();
    }
    return -1;
  }

  // Plain pointers to objects that the engine and scene keep alive. They are valid until the
  // engine is restarted, and Load() sets them again.
  runtime::AudioSystem* audio_ = nullptr;
  AudioController* controller_ = nullptr;
  PoolController* pool_ = nullptr;
};

TEST_F(AudioTest, Audio_MixerLevelsFollowTheSavedVolumes) {
  struct Case {
    float volume;
    float decibels;
  };
  // The curve is logarithmic: a tenfold drop in volume costs 54.37 dB, so 0.1 gives -54.37 and
  // 0.01 gives -108.73. It is not clamped at the bottom, which puts 0.01 below the fixed -80 that
  // zero, negative and NaN volumes receive.
  const std::array<Case, 9> cases{{{1.0f, 0.0f},
                                   {0.75f, -6.79f},
                                   {0.5f, -16.37f},
                                   {0.25f, -32.73f},
                                   {0.1f, -54.37f},
                                   {0.01f, -108.73f},
                                   {0.0f, -80.0f},
                                   {-0.5f, -80.0f},
                                   {std::numeric_limits<float>::quiet_NaN(), -80.0f}}};
  Load();
  for (const Case& each : cases) {
    SCOPED_TRACE(each.volume);
    Saved().BackgroundMusicVolume = each.volume;
    Saved().SoundEffectsVolume = each.volume;
    controller_->SetAudioToNormalValue();
    EXPECT_NEAR(Level(AudioController::kMusicParameter), each.decibels, 0.01f);
    EXPECT_NEAR(Level(AudioController::kEffectsParameter), each.decibels, 0.01f);
  }
}

TEST_F(AudioTest, Audio_StopAudioMutesAndNormalRestoresTheSavedLevels) {
  Load();
  Saved().BackgroundMusicVolume = 0.5f;
  Saved().SoundEffectsVolume = 0.25f;
  // Moves the mixer away from the saved 0.5 and 0.25. The later restore can then reach about
  // -16.37 and -32.73 dB only by reading the save, not by remembering the last slider position.
  controller_->SetBackgroundMusicVolume(0.9f);  // a slider moved but not stored
  controller_->SetSoundEffectsVolume(1.0f);
  controller_->StopAudio();
  EXPECT_FLOAT_EQ(Level(AudioController::kMusicParameter), -80.0f);
  EXPECT_FLOAT_EQ(Level(AudioController::kEffectsParameter), -80.0f);
  // -80 dB taken literally is a gain of 0.0001, so a gain of exactly 0 shows that the mixer treats
  // this level as full silence.
  EXPECT_FLOAT_EQ(audio_->Mixer().EffectiveGain(audio_->Mixer().FindGroup("SFX")), 0.0f);
  controller_->SetAudioToNormalValue();
  EXPECT_FLOAT_EQ(Level(AudioController::kMusicParameter), AudioController::VolumeToDecibels(0.5f));
  EXPECT_FLOAT_EQ(Level(AudioController::kEffectsParameter), AudioController::VolumeToDecibels(0.25f));
}

TEST_F(AudioTest, Audio_MusicLoopsOnItsGroupAndRestartsWhenStopped) {
  Load();
  // Load() asked for 512, so reading 64 shows that the requested size does not survive startup.
  EXPECT_EQ(audio_->Configuration().dspBufferSize, 64);
  runtime::AudioSource* music = controller_->BackgroundMusicAudioSource();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_TRUE(music->Loop());
  EXPECT_FLOAT_EQ(music->Volume(), 0.8f);
  EXPECT_EQ(music->OutputAudioMixerGroup(), "BGM");
  EXPECT_TRUE(music->IgnoreListenerVolume());
  Step(60);
  EXPECT_TRUE(music->IsPlaying()) << "a 1 s track still sounds after 1.2 s";
  controller_->StopBackgroundMusic();
  EXPECT_FALSE(music->IsPlaying());
  // Stopping takes effect within the call, and the controller starts the track again on the next
  // frame. Other tests rely on this one-frame gap to hear effects without music.
  Step();
  EXPECT_TRUE(music->IsPlaying());
}

TEST_F(AudioTest, Audio_PlayerReturnsWhenItsSoundEndsUnlessItRepeats) {
  struct Case {
    const char* name;
    Sound sound;
    bool repeats;
  };
  const std::array<Case, 4> cases{{{"plain", Sound::ButtonClick, false},
                                   {"single source", Sound::CoinCollected, false},
                                   {"repeating", Sound::Bush, true},
                                   {"single source and repeating", Sound::Flag, true}}};
  Load();
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    SoundEffect* effect = controller_->PlaySoundEffect(each.sound);
    ASSERT_NE(effect, nullptr);
    // A player that is out hangs under the controller, not under its pool.
    EXPECT_EQ(effect->Object().Parent(), &controller_->Object());
    EXPECT_TRUE(effect->AudioSource()->IsPlaying());
    const int frames = FramesUntilFree(effect);
    if (each.repeats) {
      EXPECT_EQ(frames, -1) << "a repeating player stays out, watching, until it is cancelled";
      EXPECT_TRUE(effect->Watching());
      // Cancel returns the player within the call, with no frame in between. Without it this
      // player would stay out and leave the later cases one short.
      effect->Cancel();
      EXPECT_TRUE(Free(effect));
      continue;
    }
    // The clip's length, then at most one 0.1 s check after the source falls silent.
    EXPECT_GE(frames, 5);
    // Five frames of clip, five for one check and six of slack allow 16 frames, or 0.32 s.
    EXPECT_LE(frames, 5 + 5 + 6);
    EXPECT_FALSE(effect->Object().ActiveSelf());
    EXPECT_FALSE(effect->Watching());
  }
}

// Stop silences a player its holder keeps; Cancel hands it back; a sound that ends comes back unless it repeats.
TEST_F(AudioTest, Audio_StopKeepsThePlayerCancelAndTheEndOfASoundReturnIt) {
  struct Case {
    const char* name;
    Sound sound;
    void (*stop)(SoundEffect&);
    bool comesBack;
  };
  const std::array<Case, 6> cases{{
      {"Stop, plain", Sound::ButtonClick, [](SoundEffect& e) { e.Stop(); }, false},
      {"Stop, repeating", Sound::Bush, [](SoundEffect& e) { e.Stop(); }, false},
      {"Cancel, plain", Sound::ButtonClick, [](SoundEffect& e) { e.Cancel(); }, true},
      {"Cancel, repeating", Sound::Flag, [](SoundEffect& e) { e.Cancel(); }, true},
      {"plain source stopped by someone else", Sound::ButtonClick, [](SoundEffect& e) { e.AudioSource()->Stop(); },
       true},
      {"repeating source stopped by someone else", Sound::Bush, [](SoundEffect& e) { e.AudioSource()->Stop(); }, false},
  }};
  Load();
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    SoundEffect* effect = controller_->PlaySoundEffect(each.sound);
    ASSERT_NE(effect, nullptr);
    Step();
    each.stop(*effect);
    // 61 steps are about 1.2 s, far beyond one clip and one check, so -1 means kept and not merely
    // late.
    const int frames = FramesUntilFree(effect, 60);
    if (each.comesBack) {
      EXPECT_GE(frames, 0) << "never came back";
      // A check every 0.1 s is five frames, and one more allows for where in that interval the
      // stop fell.
      EXPECT_LE(frames, 6) << "silent for good, so back within the clip and one check";
    } else {
      EXPECT_EQ(frames, -1) << "the holder keeps the player";
      EXPECT_TRUE(effect->IsActiveAndEnabled());
    }
    EXPECT_FALSE(effect->AudioSource()->IsPlaying());
    // The first two cases keep their players. Without this cancel both would still be out at the
    // third case, and its request would return null.
    if (!Free(effect)) effect->Cancel();
    EXPECT_TRUE(Free(effect)) << "a cancelled player is back";
  }
}

TEST_F(AudioTest, Audio_AStoppedPlayerPlaysAgainAndComesBackAfterThatSound) {
  Load();
  SoundEffect* effect = controller_->PlaySoundEffect(Sound::ButtonClick);
  ASSERT_NE(effect, nullptr);
  Step();
  effect->Stop();
  // 30 frames are 0.6 s, well past the moment when a plain sound would have brought its player
  // back, so Stop() must have ended that return.
  Step(30);
  ASSERT_FALSE(Free(effect));
  effect->Play();
  EXPECT_TRUE(effect->AudioSource()->IsPlaying());
  EXPECT_GE(FramesUntilFree(effect), 0) << "a plain sound that ends brings its player back";
}

TEST_F(AudioTest, Audio_PlayingAgainKeepsThePlayerOutForTheNewSound) {
  Load();
  SoundEffect* effect = controller_->PlaySoundEffect(Sound::ButtonClick);
  ASSERT_NE(effect, nullptr);
  Step(4);
  ASSERT_FALSE(Free(effect));
  effect->Play();
  // The two waits add up to 0.16 s. The first sound would have ended at 0.10 s, but the second
  // began at 0.08 s and runs until 0.18 s, so a return timed from the first sound would be caught
  // here.
  Step(4);
  EXPECT_FALSE(Free(effect)) << "the second sound has not ended yet";
  EXPECT_GE(FramesUntilFree(effect), 0);
}

TEST_F(AudioTest, Audio_SecondControllerRemovesItselfAndMakesNoMusic) {
  Load();
  // This load adds to the running scene and does not replace it, so two controllers meet and the
  // earlier one must remain the instance.
  LoadScene(R"({"objects": [{"name": "Later Audio", "components": [
      {"type": "AudioController", "_audioAsset": "data/audio.json"}]}]})");
  Step();
  EXPECT_EQ(Engine().Find("Later Audio"), nullptr);
  EXPECT_EQ(AudioController::Instance(), controller_);
  EXPECT_EQ(audio_->Mixer().PlayingCount(), 1) << "one music track";
}

TEST_F(AudioTest, Audio_RepeatingEffectsStayOutUntilCancelled) {
  Load();
  SoundEffect* a = controller_->PlaySoundEffect(Sound::Bush);
  SoundEffect* b = controller_->PlaySoundEffect(Sound::Bush);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // Bush is not a single-source effect, so this null comes from the empty pool and not from a rule
  // about sources.
  EXPECT_EQ(controller_->PlaySoundEffect(Sound::Bush), nullptr) << "both players are out";
  EXPECT_EQ(FramesUntilFree(a, 100), -1) << "long after its clip, a repeating player is still out";
  EXPECT_TRUE(a->Watching());
  EXPECT_EQ(controller_->PlaySoundEffect(Sound::Bush), nullptr) << "still held";
  a->Cancel();
  EXPECT_TRUE(Free(a));
  EXPECT_NE(controller_->PlaySoundEffect(Sound::Bush), nullptr) << "a cancelled player serves the next sound";
  b->Cancel();
  // The pool still holds its original two players, so the last request was served by a returned
  // player and not by a new one.
  EXPECT_EQ(pool_->PooledObjects(DefaultType::AudioSource).size(), 2u);
}

TEST_F(AudioTest, Audio_PlayerSoundsAtTheSavedEffectsVolumeOnItsGroup) {
  Load();
  // Set after Load() and before the request, so the player must read the saved volume at the time
  // it is asked to play.
  Saved().SoundEffectsVolume = 0.4f;
  SoundEffect* effect = controller_->PlaySoundEffect(Sound::Bush);
  ASSERT_NE(effect, nullptr);
  EXPECT_FLOAT_EQ(effect->AudioSource()->Volume(), 0.4f);
  EXPECT_EQ(effect->AudioSource()->OutputAudioMixerGroup(), "SFX");
  // The asset gives Bush a pitch range of 0.9 to 1.1, so the test checks the bounds and not one
  // value.
  EXPECT_GE(effect->AudioSource()->Pitch(), 0.9f);
  EXPECT_LE(effect->AudioSource()->Pitch(), 1.1f);
}

TEST_F(AudioTest, Audio_SingleSourceEffectWaitsForEverySoundUnderTheController) {
  Load();
  SoundEffect* click = controller_->PlaySoundEffect(Sound::ButtonClick);
  ASSERT_NE(click, nullptr);
  // One of the two players is still free at this point, so the refusal comes from the
  // single-source flag and not from an empty pool.
  EXPECT_EQ(controller_->PlaySoundEffect(Sound::CoinCollected), nullptr) << "another type still sounds";
  ASSERT_GE(FramesUntilFree(click), 0);
  SoundEffect* coin = controller_->PlaySoundEffect(Sound::CoinCollected);
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(controller_->PlaySoundEffect(Sound::CoinCollected), nullptr);
  EXPECT_NE(controller_->PlaySoundEffect(Sound::ButtonClick), nullptr) << "only the single-source effect waits";
}

TEST_F(AudioTest, Audio_RequestsThatPlayNothing) {
  // The setup of Load() is repeated without its closing Step(), because that frame would end the
  // quiet moment the first check needs.
  runtime::AudioSettings settings;
  audio_ = Engine().AddSystem(
      std::make_unique<runtime::AudioSystem>(Engine().Clock(), settings, runtime::AudioSystem::BackendKind::Null));
  LoadScene(Scene());
  controller_ = AudioController::Instance();
  pool_ = PoolController::Instance();
  EXPECT_EQ(controller_->PlaySoundEffect(Sound::ButtonClick), nullptr) << "too soon after the scene load";
  Step();
  EXPECT_EQ(controller_->PlaySoundEffect(Sound::Bomb), nullptr) << "no data for the type";
  EXPECT_TRUE(Logged("no sound effect Bomb"));
  // Both requests must succeed after the two refusals above, which shows that a refused request
  // takes no player out of the pool.
  EXPECT_NE(controller_->PlaySoundEffect(Sound::ButtonClick), nullptr);
  EXPECT_NE(controller_->PlaySoundEffect(Sound::ButtonClick), nullptr);
  EXPECT_EQ(controller_->PlaySoundEffect(Sound::ButtonClick), nullptr) << "both players are out";
}

TEST_F(AudioTest, Audio_ClearingTheSoundPlayersLetsTheNextRequestsPlay) {
  Load();
  SoundEffect* a = controller_->PlaySoundEffect(Sound::Bush);
  SoundEffect* b = controller_->PlaySoundEffect(Sound::Bush);
  ASSERT_NE(b, nullptr);
  pool_->ReturnAllDefaultPooledObjects();
  EXPECT_TRUE(Free(a));
  EXPECT_TRUE(Free(b));
  EXPECT_FALSE(a->AudioSource()->IsPlaying());
  // The cleared players last served a repeating effect. If that state stayed with them, this plain
  // click would never bring its player back and the wait below would end in -1.
  SoundEffect* again = controller_->PlaySoundEffect(Sound::ButtonClick);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->AudioSource()->IsPlaying());
  EXPECT_GE(FramesUntilFree(again), 0) << "a cleared player watches its new sound";
}

TEST_F(AudioTest, Audio_PrivacyScreenSilencesRequestsAndKeepsTheMusicStopped) {
  Load();
  // The base scene has no UIController, so the earlier tests run without one. It is added here to
  // put the privacy screen on top.
  LoadScene(R"({"objects": [{"name": "UIController", "components": [{"type": "UIController"}]}]})");
  UIController* ui = UIController::Instance();
  ASSERT_NE(ui, nullptr);
  Step();
  ui->PushUI(UIController::UIType::Privacy);
  EXPECT_EQ(controller_->PlaySoundEffect(Sound::ButtonClick), nullptr);
  controller_->StopBackgroundMusic();
  // Without the privacy screen one frame is enough to restart the music, so silence after five
  // shows that the restart is being held back.
  Step(5);
  EXPECT_FALSE(controller_->BackgroundMusicAudioSource()->IsPlaying()) << "not restarted behind the age gate";
  ui->PopUI();
  Step();
  EXPECT_TRUE(controller_->BackgroundMusicAudioSource()->IsPlaying());
  EXPECT_NE(controller_->PlaySoundEffect(Sound::ButtonClick), nullptr);
}

// The options screen's switches, heard on the mixer's output: off is silent at once and at the next start,
// whatever the sliders do meanwhile, and on brings the stored volume back.
TEST_F(AudioTest, Audio_SwitchedOffChannelsAreSilentAtOnceAndAtTheNextStart) {
  constexpr const char* kOptionsScene =
      R"({"objects": [{"name": "UIOptions", "components": [{"type": "UIOptions"}]}]})";
  auto open = [this] {
    Load();
    LoadScene(kOptionsScene);
    Step();
  };
  // Looked up on each call because Restart() falls between uses, and a pointer kept from before it
  // would point at an object that is gone.
  auto options = [this] { return Engine().Find("UIOptions")->GetComponent<UIOptions>(); };
  // The switches click as they flip; these leave one channel at a time on the output.
  auto endEffects = [this] {
    for (runtime::GameObject* player : pool_->PooledObjects(DefaultType::AudioSource)) {
      if (auto* effect = player->GetComponent<SoundEffect>(); effect != nullptr && !Free(effect)) effect->Cancel();
    }
  };
  auto music = [&] {
    endEffects();
    return OutputDecibels();
  };
  // Leaves one click alone on the output. The music is stopped and the samples are pulled before
  // another frame can restart it, and 0.1 s of output covers the whole clip. The music remains
  // stopped afterwards, so a Step() is needed before music() can say anything about the switch.
  auto click = [&] {
    endEffects();
    controller_->StopBackgroundMusic();  // back at the next frame
    controller_->PlaySoundEffect(Sound::ButtonClick);
    return OutputDecibels();
  };
  constexpr float kHeard = -40.0f;
  constexpr float kSilent = -200.0f;

  open();
  EXPECT_GT(music(), kHeard) << "the music plays at the start";
  EXPECT_GT(click(), kHeard) << "so do the effects";
  // Brings back the music that click() stopped. Without this frame the silence below would prove
  // nothing about the switch.
  Step();
  options()->SwitchBackgroundMusic();
  EXPECT_EQ(music(), kSilent) << "music off is silent at once";
  options()->SetBackgroundMusicVolume(0.9f);
  EXPECT_EQ(music(), kSilent) << "a slider moved while the music is off does not bring it back";
  EXPECT_GT(click(), kHeard) << "effects still sound";
  options()->SwitchSoundEffects();
  EXPECT_EQ(click(), kSilent) << "effects off are silent at once";
  SaveGameController::Instance()->SaveGame();

  Restart();
  open();
  // The source itself is running, so the silence that follows must come from its level and not
  // from a track that never started.
  ASSERT_TRUE(controller_->BackgroundMusicAudioSource()->IsPlaying());
  EXPECT_EQ(music(), kSilent) << "the music stays off at the next start";
  EXPECT_EQ(click(), kSilent) << "the effects stay off at the next start";
  Step();
  // A mute and restore, as around an ad, must not bring back a channel that is switched off, even
  // though its stored volume is above zero.
  controller_->StopAudio();
  controller_->SetAudioToNormalValue();
  EXPECT_EQ(music(), kSilent) << "the level after an ad follows the switches too";

  options()->SwitchBackgroundMusic();
  EXPECT_GT(music(), kHeard) << "music on again";
  // The slider was moved to 0.9 while the music was off. That value was stored without being heard
  // and now applies, at about -2.49 dB.
  EXPECT_FLOAT_EQ(Level(AudioController::kMusicParameter), AudioController::VolumeToDecibels(0.9f));
  options()->SwitchSoundEffects();
  EXPECT_GT(click(), kHeard) << "effects on again";
}

TEST_F(AudioTest, Audio_ListenerFollowsItsTargetSmoothlyAndSnapsOnRequest) {
  Load(R"(, "_configurationFlags": ["FollowTarget"], "_followTargetTransform": "Golfer")");
  runtime::GameObject* golfer = Engine().Find("Golfer");
  golfer->GetTransform().SetPosition({4, 0, 0});
  Step();
  const float afterOne = controller_->GetTransform().Position().x;
  EXPECT_GT(afterOne, 0.0f);
  EXPECT_LT(afterOne, 4.0f) << "smoothed, not a jump";
  // 50 frames are one second of following, enough for the smoothing to close the distance to
  // within 0.01.
  Step(50);
  EXPECT_NEAR(controller_->GetTransform().Position().x, 4.0f, 0.01f);
  golfer->GetTransform().SetPosition({-3, 2, 0});
  controller_->SnapAudioListenerToTarget();
  // Read with no frame in between and compared exactly, so the snap must skip the smoothing and
  // act within the call.
  EXPECT_EQ(controller_->GetTransform().Position(), (runtime::Vec3{-3, 2, 0}));
}

TEST_F(AudioTest, Audio_SnapWithoutATargetIsLoggedAndChangesNothing) {
  // The flag asks for following but no target is named, which is the state the snap has to
  // survive.
  Load(R"(, "_configurationFlags": ["FollowTarget"])");
  // A position away from the origin, so a snap that fell back to zero would be noticed.
  controller_->GetTransform().SetPosition({1, 1, 0});
  controller_->SnapAudioListenerToTarget();
  EXPECT_TRUE(Logged("No Follow Target Specified, ignoring method call"));
  EXPECT_EQ(controller_->GetTransform().Position(), (runtime::Vec3{1, 1, 0}));
}

}  // namespace
}  // namespace game::testing
