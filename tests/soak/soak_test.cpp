// Rounds after rounds of the game scene, headless, played by the autoplay bot from the main menu (Play, the
// round, Again), for FAIRWAY_SOAK_SECONDS of game time (120 by default). The resident memory is sampled
// every minute of game time and must stay flat after the first round; a sanitizer build aborts on any fault.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/autoplay/autoplay_bot.h"
#include "runtime/core/log.h"
#include "runtime/host/host.h"
#include "runtime/host/script_runner.h"

namespace game::testing {
namespace {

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

TEST(Soak, Soak_BotRoundsKeepMemoryFlat) {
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

    AutoplayBot::Options botOptions;
    botOptions.QuitWhenDone = false;
    botOptions.Touch = [&host](runtime::InputSystem::RawEvent event) { host.PushRaw(std::move(event)); };
    const AutoplayBot* bot = AutoplayBot::Install(host.GetEngine(), botOptions);
    double nextSample = kSampleSeconds;
    double afterFirstRound = -1;
    std::vector<double> samples;
    while (now() < seconds && !::testing::Test::HasFailure()) {
      ASSERT_TRUE(run("frames 10"));
      // The bot lives long; a round still going after a while ends as if the golfer fell (tried again until it
      // lands, since a hit in the golfer's cool time is ignored).
      if (bot->InRound() && bot->RoundSeconds() > kRoundSeconds) run("call PlayerController TakeDamage 1000");
      if (afterFirstRound < 0 && !bot->Reports().empty()) afterFirstRound = ResidentMb();
      if (now() >= nextSample) {
        const double resident = ResidentMb();
        // Only what comes after the first round is held to it.
        if (afterFirstRound >= 0) samples.push_back(resident);
        std::printf("soak: %5.0f s of game time, round %zu, resident %.1f MB\n", now(), bot->Reports().size() + 1,
                    resident);
        nextSample += kSampleSeconds;
      }
    }
    const double last = ResidentMb();
    const size_t rounds = bot->Reports().size();
    std::printf("soak: %.0f s, %zu rounds, resident %.1f MB after the first round, %.1f MB at the end\n", now(), rounds,
                afterFirstRound, last);
    EXPECT_GE(rounds, static_cast<size_t>(seconds / (kRoundSeconds + 10))) << "rounds end and start again";
    for (const AutoplayRoundReport& report : bot->Reports()) EXPECT_GT(report.BallsSunk, 0) << report.ToJsonLine();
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
