// A game fixture with an asset root of its own, for tests that hand the pool and the sound front data files.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/core/asset_ref.h"
#include "runtime/core/assets.h"
#include "runtime/core/scene_loader.h"
#include "runtime/core/scene_manager.h"
#include "tests/game/game_fixture.h"

namespace game::testing {

class AssetFolderFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    assets_ = folder_ / "assets";
    std::filesystem::create_directories(assets_ / "data");
    std::filesystem::create_directories(assets_ / "sounds");
    runtime::Assets::SetRoots({assets_});
    // Every test writes its own files under the same names.
    runtime::AssetCache::Clear();
  }

  void TearDown() override {
    engine_.reset();
    runtime::AssetCache::Clear();
    runtime::Assets::SetRoots({});
    GameFixture::TearDown();
  }

  void WriteAsset(const std::string& relative, const std::string& text) const {
    std::ofstream(assets_ / relative) << text;
  }

  // A mono 16-bit sine tone, so a sound lasts exactly as long as a test needs.
  void WriteTone(const std::string& relative, double seconds, int32_t rate = 44100) const {
    const auto frames = static_cast<uint32_t>(seconds * rate);
    std::vector<int16_t> samples(frames);
    for (uint32_t i = 0; i < frames; ++i) {
      samples[i] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440.0 * i / rate));
    }
    std::ofstream out(assets_ / relative, std::ios::binary);
    auto put32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = frames * 2;
    out.write("RIFF", 4);
    put32(36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(16);
    put16(1);
    put16(1);
    put32(static_cast<uint32_t>(rate));
    put32(static_cast<uint32_t>(rate) * 2);
    put16(2);
    put16(16);
    out.write("data", 4);
    put32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
  }

  void LoadScene(const std::string& text) {
    auto result = runtime::SceneLoader::LoadText(Engine(), text, "scenes/PoolTest.json", Engine().Scenes().Templates());
    ASSERT_TRUE(result) << result.error;
  }

  std::filesystem::path assets_;
};

}  // namespace game::testing
