// The clocks sounds end on: the headless host's stepped clock, the wall clock without a device, and the device.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "runtime/audio/audio_system.h"
#include "runtime/audio/device_audio_backend.h"
#include "runtime/core/log.h"

namespace runtime::testing {
namespace {

std::shared_ptr<const AudioClip> SilentClip(double seconds) {
  return AudioClip::FromSamples("silence", std::vector<float>(static_cast<size_t>(seconds * 44100 + 0.5), 0.0f), 1,
                                44100);
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    had_ = std::getenv(name) != nullptr;
    setenv(name, value, 1);
  }
  ~ScopedEnvironment() {
    if (had_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

class WarningCounter {
 public:
  WarningCounter() {
    token_ = Log::AddListener([this](const std::string& text, const std::string&, Log::Level level) {
      if (level == Log::Level::Warning) {
        ++warnings;
        last = text;
      }
    });
  }
  ~WarningCounter() { Log::RemoveListener(token_); }
  int32_t warnings = 0;
  std::string last;

 private:
  int32_t token_;
};

TEST(AudioClock, AudioClock_AOneShotOnTheVirtualClockLastsItsLengthOverItsPitch) {
  struct Case {
    double length;
    float pitch;
    int64_t frameMicros;
    int32_t frames;  // the first frame in which the sound has ended
  };
  const std::array<Case, 5> cases{{
      {0.1, 1.0f, 20000, 5},
      {0.1, 2.0f, 20000, 3},    // 0.05 s
      {0.5, 0.5f, 20000, 50},   // 1 s
      {0.3, 1.5f, 16667, 12},   // 0.2 s
      {0.25, 1.1f, 20000, 12},  // 0.227 s
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.length << " s at pitch " << c.pitch);
    Engine engine;
    auto* audio = engine.AddSystem(
        std::make_unique<AudioSystem>(engine.Clock(), AudioSettings{}, AudioSystem::BackendKind::Null));
    EXPECT_FALSE(audio->Backend().IsDevice());
    engine.Frame(c.frameMicros);
    const auto voice = audio->Mixer().Play({SilentClip(c.length), 1, c.pitch, false, 0});
    int32_t frames = 0;
    while (audio->Mixer().IsPlaying(voice) && frames < 1000) {
      engine.Frame(c.frameMicros);
      ++frames;
    }
    EXPECT_EQ(frames, c.frames);
  }
}

TEST(AudioClock, AudioClock_TheVirtualClockCountsFramesWithoutDriftAndIgnoresTheTimeScale) {
  Engine engine;
  auto* audio =
      engine.AddSystem(std::make_unique<AudioSystem>(engine.Clock(), AudioSettings{}, AudioSystem::BackendKind::Null));
  engine.Frame(16667);
  const auto loop = audio->Mixer().Play({SilentClip(1.0), 1, 1, true, 0});
  // Sounds and the sound players' waits run in real time, so a paused game still hears its music run on.
  Time::SetTimeScale(0);
  for (int32_t i = 0; i < 3600; ++i) engine.Frame(16667);
  Time::SetTimeScale(1);
  // 3600 frames of 16667 us are 60.0012 s: 2646052 frames in all, 52 past the 60th turn of the loop. Rounding each
  // frame down on its own would lose 0.0147 of a frame each time and land 52 frames early.
  EXPECT_NEAR(audio->Mixer().VoicePosition(loop), 52.0 / 44100.0, 1e-9);
}

TEST(AudioClock, AudioClock_WithoutADeviceOneWarningIsLoggedAndSoundsEndOnTheWallClock) {
  ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
  WarningCounter counter;
  Engine engine;
  auto* audio = engine.AddSystem(
      std::make_unique<AudioSystem>(engine.Clock(), AudioSettings{}, AudioSystem::BackendKind::Device));
  EXPECT_EQ(counter.warnings, 1);
  EXPECT_NE(counter.last.find("Audio"), std::string::npos) << counter.last;
  EXPECT_FALSE(audio->Backend().IsDevice());
  EXPECT_STREQ(audio->Backend().Name(), "null (real clock)");

  engine.Frame(0);
  const auto voice = audio->Mixer().Play({SilentClip(0.05), 1, 1, false, 0});
  // The stepped clock stands still here; only the wall clock can end the sound.
  engine.Frame(0);
  EXPECT_TRUE(audio->Mixer().IsPlaying(voice));
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
  engine.Frame(0);
  EXPECT_FALSE(audio->Mixer().IsPlaying(voice));
  EXPECT_EQ(counter.warnings, 1);
}

TEST(AudioClock, AudioClock_TheDeviceOpensWithTheDspBufferSizeAndKeepsVoicesAcrossAReset) {
  ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
  Engine engine;
  auto* audio = engine.AddSystem(
      std::make_unique<AudioSystem>(engine.Clock(), AudioSettings{}, AudioSystem::BackendKind::Device));
  ASSERT_TRUE(audio->Backend().IsDevice()) << "SDL's dummy driver is always there";
  EXPECT_EQ(static_cast<const DeviceAudioBackend&>(audio->Backend()).DspBufferSize(), 64);

  const AudioBackend* opened = &audio->Backend();
  EXPECT_TRUE(audio->Reset(audio->Configuration()));
  EXPECT_EQ(&audio->Backend(), opened) << "the same configuration must not reopen the device";

  const auto loop = audio->Mixer().Play({SilentClip(1.0), 1, 1, true, 0});
  AudioSettings larger = audio->Configuration();
  larger.dspBufferSize = 256;
  EXPECT_TRUE(audio->Reset(larger));
  ASSERT_TRUE(audio->Backend().IsDevice());
  EXPECT_EQ(static_cast<const DeviceAudioBackend&>(audio->Backend()).DspBufferSize(), 256);
  EXPECT_TRUE(audio->Mixer().IsPlaying(loop));

  AudioSettings otherRate = audio->Configuration();
  otherRate.sampleRate = 22050;
  WarningCounter counter;
  EXPECT_FALSE(audio->Reset(otherRate));
  EXPECT_EQ(counter.warnings, 1);
  EXPECT_EQ(audio->Configuration().sampleRate, 44100);
}

}  // namespace
}  // namespace runtime::testing
