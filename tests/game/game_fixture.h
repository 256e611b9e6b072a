// A fresh engine, platform and data folder per test, with the log lines it produced.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/diagnostics/debug.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/platform/platform_services.h"
#include "runtime/platform/text_file.h"

namespace game::testing {

// Gives each test an engine and platform services over a temporary data folder of its own, and
// collects the log lines written meanwhile. SetUp starts the platform before the engine, and
// TearDown drops them in the opposite order before deleting the folder. Tests advance time with
// Step, then look at the files through ReadData and at the log through CountLines and Logged.
struct LogLine {
  std::string text;
  runtime::Log::Level level;
};

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side apart, and the counter does the
    // same for tests within one process.
    folder_ = std::filesystem::temp_directory_path() /
              ("fairway-game-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::remove_all(folder_);
    StartPlatform(folder_.string());
    // Registered after the platform has started, so lines logged during that start are not in
    // lines_.
    token_ = runtime::Log::AddListener([this](const std::string& text, const std::string&, runtime::Log::Level level) {
      lines_.push_back({text, level});
    });
  }

  void TearDown() override {
    // The listener captures this fixture, so it has to go before the fixture does.
    runtime::Log::RemoveListener(token_);
    engine_.reset();
    platform_.reset();
    std::error_code error;
    // The error_code overload keeps a failed delete from throwing out of the teardown.
    std::filesystem::remove_all(folder_, error);
  }

  // A new engine (and its objects) over the same data folder: the next start of the game.
  void Restart() {
    // Without this reset the new engine would be constructed while the old one still exists.
    engine_.reset();
    engine_ = std::make_unique<runtime::Engine>();
  }

  void StartPlatform(const std::string& dataDir) {
    engine_.reset();
    platform_.reset();
    runtime::Settings settings;
    settings.Set("data_dir", dataDir);
    settings.Set("network.reachable", "false");
    platform_ = std::make_unique<runtime::PlatformServices>(std::move(settings));
    engine_ = std::make_unique<runtime::Engine>();
  }

  runtime::Engine& Engine() { return *engine_; }
  std::string DataFile(const std::string& name) const { return (folder_ / name).string(); }
  std::string ReadData(const std::string& name) const {
    // The marker tells a file that cannot be read from one that is empty.
    return runtime::TextFile::Read(DataFile(name)).value_or("<missing>");
  }
  void WriteData(const std::string& name, const std::string& text) const {
    ASSERT_TRUE(runtime::TextFile::WriteAtomic(DataFile(name), text));
  }
  void Step(int frames = 1) {
    // 20000 microseconds a frame, so 50 frames make one second.
    for (int i = 0; i < frames; ++i) engine_->Frame(20000);
  }
  int CountLines(runtime::Log::Level level) const {
    int count = 0;
    for (const auto& line : lines_) count += line.level == level ? 1 : 0;
    return count;
  }
  bool Logged(const std::string& part) const {
    for (const auto& line : lines_) {
      if (line.text.find(part) != std::string::npos) return true;
    }
    return false;
  }

  std::filesystem::path folder_;
  std::unique_ptr<runtime::PlatformServices> platform_;
  std::unique_ptr<runtime::Engine> engine_;
  std::vector<LogLine> lines_;
  int32_t token_ = 0;
  static inline int counter_ = 0;
};

}  // namespace game::testing
