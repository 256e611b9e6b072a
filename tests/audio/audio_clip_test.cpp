// Decoding sound files: conversion to the mixer's format, and one clear error for a bad or missing file.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_system.h"
#include "runtime/core/assets.h"
#include "runtime/core/log.h"

namespace runtime::testing {
namespace {

namespace fs = std::filesystem;

// Builds small WAV files byte by byte, writes them to a per-process temporary folder and loads
// them through AudioClip, directly or by way of AudioSystem. Put lays down little-endian integers
// for PcmWav, and the fixture's Write stores the bytes and returns the full path that LoadWav
// takes and its errors must quote. The last test points the asset roots at the same folder
// instead, so clips are asked for by relative path and failures arrive through the log.
void Put(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A 16-bit PCM WAV file whose every sample is `value`.
std::string PcmWav(int32_t rate, int32_t channels, int32_t frames, int16_t value) {
  const uint32_t data = static_cast<uint32_t>(frames * channels * 2);
  std::string out = "RIFF";
  // The RIFF size leaves out its own eight-byte header: 4 bytes for WAVE, 24 for the format chunk
  // and 8 for the data chunk's header make 36, plus the samples.
  Put(out, 36 + data, 4);
  out += "WAVEfmt ";
  Put(out, 16, 4);
  Put(out, 1, 2);
  Put(out, static_cast<uint32_t>(channels), 2);
  Put(out, static_cast<uint32_t>(rate), 4);
  Put(out, static_cast<uint32_t>(rate * channels * 2), 4);
  Put(out, static_cast<uint32_t>(channels * 2), 2);
  Put(out, 16, 2);
  out += "data";
  Put(out, data, 4);
  for (int32_t i = 0; i < frames * channels; ++i) Put(out, static_cast<uint16_t>(value), 2);
  return out;
}

class AudioClipFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's files.
    folder_ = fs::temp_directory_path() / ("fairway_audio_" + std::to_string(::getpid()));
    fs::create_directories(folder_ / "sounds");
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path path = folder_ / "sounds" / name;
    // The stream is a temporary, closed at the end of this statement, so the bytes are written out
    // before the path reaches a loader.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  fs::path folder_;
};

TEST_F(AudioClipFiles, AudioClipFiles_WavFilesAreConvertedToFloatAtTheMixerRate) {
  struct Case {
    const char* name;
    int32_t rate;
    int32_t channels;
    int32_t frames;
    int32_t expectChannels;
    int64_t expectFrames;
  };
  // The slow case doubles its frames: 2205 at 22050 Hz last 0.1 s, which is 4410 at 44100 Hz.
  const std::array<Case, 4> cases{{
      {"mono.wav", 44100, 1, 4410, 1, 4410},
      {"stereo.wav", 44100, 2, 4410, 2, 4410},
      {"slow.wav", 22050, 1, 2205, 1, 4410},
      {"surround.wav", 44100, 6, 441, 2, 441},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A sample of 16384 out of 32768 is half scale, hence the 0.5 looked for below.
    const auto loaded = AudioClip::LoadWav(Write(c.name, PcmWav(c.rate, c.channels, c.frames, 16384)), 44100);
    ASSERT_NE(loaded.value, nullptr) << loaded.error;
    EXPECT_EQ(loaded.value->Channels(), c.expectChannels);
    EXPECT_EQ(loaded.value->SampleRate(), 44100);
    // Resampling may trim or pad a few frames at the ends.
    EXPECT_NEAR(static_cast<double>(loaded.value->FrameCount()), static_cast<double>(c.expectFrames), 16);
    EXPECT_NEAR(loaded.value->Length(), c.expectFrames / 44100.0, 16 / 44100.0);
    // The level after folding six channels into two depends on the mixing weights, so it is
    // checked just for mono and stereo, in the middle frame, away from the resampled ends.
    if (c.channels <= 2) {
      EXPECT_NEAR(loaded.value->Data()[loaded.value->FrameCount() / 2 * c.expectChannels], 0.5f, 2e-3f);
    }
  }
}

TEST_F(AudioClipFiles, AudioClipFiles_ABadFileIsOneErrorNamingItAndNoClip) {
  const std::string good = PcmWav(44100, 1, 100, 1000);
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The 30-byte cut falls inside the format chunk. The last case has a well-formed header with a
  // data size of zero, which must fail just like a damaged file.
  const std::array<Case, 4> cases{{
      {"garbage.wav", "this is not a sound at all, only words"},
      {"truncated.wav", good.substr(0, 30)},
      {"empty.wav", ""},
      {"no_samples.wav", PcmWav(44100, 1, 0, 0)},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Write(c.name, c.bytes);
    const auto loaded = AudioClip::LoadWav(path, 44100);
    EXPECT_EQ(loaded.value, nullptr);
    EXPECT_NE(loaded.error.find(path), std::string::npos) << loaded.error;
  }
  const auto missing = AudioClip::LoadWav((folder_ / "sounds" / "missing.wav").string(), 44100);
  EXPECT_EQ(missing.value, nullptr);
  EXPECT_NE(missing.error.find("missing.wav"), std::string::npos) << missing.error;
}

TEST_F(AudioClipFiles, AudioClipFiles_AClipUnderTheAssetRootsLoadsOnceAndAMissingOneIsReportedOnce) {
  Write("tick.wav", PcmWav(44100, 1, 441, 8000));
  const auto roots = Assets::Roots();
  Assets::SetRoots({folder_});
  std::vector<std::string> errors;
  const int32_t token = Log::AddListener([&errors](const std::string& text, const std::string&, Log::Level level) {
    if (level == Log::Level::Error) errors.push_back(text);
  });
  {
    Engine engine;
    auto* audio = engine.AddSystem(
        std::make_unique<AudioSystem>(engine.Clock(), AudioSettings{}, AudioSystem::BackendKind::Null));
    const auto first = audio->LoadClip("sounds/tick.wav");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(audio->LoadClip("sounds/tick.wav"), first) << "every user of a file shares one copy";
    EXPECT_NEAR(first->Length(), 0.01f, 1e-4f);

    EXPECT_EQ(audio->LoadClip("sounds/none.wav"), nullptr);
    // Asking again must fail again, but without a second log entry, so the three failed loads here
    // leave two errors.
    EXPECT_EQ(audio->LoadClip("sounds/none.wav"), nullptr);
    EXPECT_EQ(audio->LoadClip("../outside.wav"), nullptr);
  }
  Log::RemoveListener(token);
  Assets::SetRoots(roots);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("sounds/none.wav"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("../outside.wav"), std::string::npos) << errors[1];
}

}  // namespace
}  // namespace runtime::testing
