// Rounds after rounds of the game scene, headless, steered by random joystick input (keys held and drags on the
// on-screen joystick), for FAIRWAY_SOAK_SECONDS of game time (120 by default). The resident memory is sampled
// every minute of game time and must stay flat after the first round; a sanitizer build aborts on any fault.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/world_controller.h"
#include "runtime/core/log.h"
#include "runtime/host/host.h"
#include "runtime/host/script_runner.h"

namespace game::testing {
namespace {

using GameState = WorldController::GameStateType;

constexpr double kFrameTime = 0.02;
constexpr double kRoundSeconds = 45;   // a round still going after this ends as if the golfer fell
constexpr double kSampleSeconds = 60;  // one memory sample per minute of game time
// Room for caches that settle late (a glyph first drawn in round three) and the allocator's own slack; a leak of
// a hundred bytes a frame passes it within the hour.
constexpr double kAllowedGrowthMb = 6;

// Freed blocks the address sanitizer holds back to catch late uses: resident, and filling up for as long as it
// is not full, so it is allowed for on top (the soak tests set it small; the sanitizer's default is 256 MB).
double QuarantineMb() {
#if defined(__SANITIZE_ADDRESS__)
  const char* options = std::getenv("ASAN_OPTIONS");
  const std::string text = options != nullptr ? options : "";
  const size_t at = text.find("quarantine_size_mb=");
  return at == std::string::npos ? 256.0 : std::atof(text.c_str() + at + std::string("quarantine_size_mb=").size());
#else
  return 0;
#endif
}

double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double SoakSeconds() {
  const char* text = std::getenv("FAIRWAY_SOAK_SECONDS");
  const double seconds = text != nullptr ? std::atof(text) : 120;
  return seconds > 0 ? seconds : 120;
}

// The random player: what a restless thumb does to the joystick, as script lines.
class RandomThumb {
 public:
  explicit RandomThumb(uint32_t seed) : random_(seed) {}

  std::vector<std::string> Next() {
    std::vector<std::string> lines;
    const int kind = Pick(0, 9);
    if (kind < 5) {
      // One or two arrow keys held together.
      static const char* const keys[] = {"left", "right", "up", "down"};
      const char* first = keys[Pick(0, 3)];
      const char* second = Pick(0, 1) == 0 ? keys[Pick(0, 3)] : nullptr;
      lines.push_back(std::string("keydown ") + first);
      if (second != nullptr && second != first) lines.push_back(std::string("keydown ") + second);
      lines.push_back("frames " + std::to_string(Pick(5, 80)));
      lines.push_back(std::string("keyup ") + first);
      if (second != nullptr && second != first) lines.push_back(std::string("keyup ") + second);
    } else if (kind < 9) {
      // A drag on the lower half of the screen, where the joystick appears under the thumb.
      int x = Pick(80, 460), y = Pick(560, 900);
      lines.push_back(Touch("down", x, y));
      for (int moves = Pick(1, 6); moves > 0; --moves) {
        x = std::clamp(x + Pick(-70, 70), 0, 539);
        y = std::clamp(y + Pick(-70, 70), 0, 959);
        lines.push_back("frames " + std::to_string(Pick(1, 20)));
        lines.push_back(Touch("move", x, y));
      }
      lines.push_back("frames " + std::to_string(Pick(1, 30)));
      lines.push_back(Touch("up", x, y));
    } else {
      lines.push_back("frames " + std::to_string(Pick(1, 40)));
    }
    return lines;
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  static std::string Touch(const char* phase, int x, int y) {
    return std::string("touch ") + phase + " 1 " + std::to_string(x) + " " + std::to_string(y);
  }

  std::mt19937 random_;
};

TEST(Soak, Soak_RoundsOfRandomJoystickInputKeepMemoryFlat) {
  const double seconds = SoakSeconds();
  const auto folder = std::filesystem::temp_directory_path() / ("fairway_soak_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  int64_t errors = 0;
  std::string firstError;
  const int32_t listener =
      runtime::Log::AddListener([&](const std::string& text, const std::string&, runtime::Log::Level level) {
        if (level != runtime::Log::Level::Error && level != runtime::Log::Level::Exception) return;
        if (errors++ == 0) firstError = text;
      });
  {
    runtime::LaunchOptions options;
    options.headless = true;
    options.seed = 16;
    options.frameTime = kFrameTime;
    options.sceneFile = std::string(FAIRWAY_SOURCE_DIR) + "/assets/scenes/Game.json";
    options.dataDir = folder.string();
    runtime::Host host(options);
    const runtime::Result started = host.Start();
    ASSERT_TRUE(started) << started.error;
    const runtime::Result loaded = host.LoadFirstScene();
    ASSERT_TRUE(loaded) << loaded.error;
    std::ostringstream out;
    runtime::ScriptRunner runner(host, out);
    const auto run = [&](const std::string& line) {
      const runtime::Result done = runner.Execute(line);
      EXPECT_TRUE(done) << line << ": " << done.error;
      return static_cast<bool>(done);
    };
    const auto now = [&] { return static_cast<double>(host.FramesStepped()) * kFrameTime; };

    ASSERT_TRUE(run("frames 10"));
    // A fresh data folder is a first start: the age gate asks before anything else.
    ASSERT_TRUE(run("call UIPrivacyController SubmitPrivacyOverThirteen"));
    ASSERT_TRUE(run("frames 10"));
    ASSERT_TRUE(run("call UIController DisplayUIGame"));
    RandomThumb thumb(16);
    int32_t rounds = 1;
    double roundStart = now();
    double nextSample = kSampleSeconds;
    double afterFirstRound = -1;
    std::vector<double> samples;
    while (now() < seconds && !::testing::Test::HasFailure()) {
      for (const std::string& line : thumb.Next()) run(line);
      const WorldController* world = WorldController::Instance();
      ASSERT_NE(world, nullptr);
      if (world->CurrentGameState() == GameState::GamePlaying && now() - roundStart > kRoundSeconds) {
        run("call PlayerController TakeDamage 1000");
      }
      if (world->CurrentGameState() == GameState::GameOver) {
        run("seconds 2");  // the game-over panel, as a player reads it
        if (afterFirstRound < 0) afterFirstRound = ResidentMb();
        run("call UIController DisplayUIGame");
        ++rounds;
        roundStart = now();
      }
      if (now() >= nextSample) {
        const double resident = ResidentMb();
        // Only what comes after the first round is held to it.
        if (afterFirstRound >= 0) samples.push_back(resident);
        std::printf("soak: %5.0f s of game time, round %d, resident %.1f MB\n", now(), rounds, resident);
        nextSample += kSampleSeconds;
      }
    }
    const double last = ResidentMb();
    std::printf("soak: %.0f s, %d rounds, resident %.1f MB after the first round, %.1f MB at the end\n", now(), rounds,
                afterFirstRound, last);
    EXPECT_GE(rounds, static_cast<int32_t>(seconds / (kRoundSeconds + 10))) << "rounds end and start again";
    ASSERT_GE(afterFirstRound, 0) << "the first round never ended";
    const double allowed = kAllowedGrowthMb + QuarantineMb();
    EXPECT_LE(last - afterFirstRound, allowed) << "memory grows round after round";
    for (const double sample : samples) EXPECT_LE(sample - afterFirstRound, allowed);
  }
  runtime::Log::RemoveListener(listener);
  std::filesystem::remove_all(folder);
  EXPECT_EQ(errors, 0) << firstError;
}

}  // namespace
}  // namespace game::testing
