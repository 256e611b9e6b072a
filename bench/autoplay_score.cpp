// The bot's average score over seeded rounds against a bot that only walks in circles. A round ends when the
// golfer dies or, since a careful golfer may live for an hour, at a cut of game seconds (the world's GameOver).
// Usage: bench_autoplay_score [ROUNDS [CUT_SECONDS]] (default 20 rounds of at most 180 s, seeds 1..ROUNDS).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/autoplay/autoplay_bot.h"
#include "game/core/world_controller.h"
#include "runtime/core/log.h"
#include "runtime/core/time.h"
#include "runtime/host/host.h"
#include "runtime/host/launch_options.h"

namespace {

constexpr double kFrameTime = 0.02;

// One seeded round from the main menu; false when the game would not start.
bool PlayRound(game::AutoplayPilot::Style style, uint32_t seed, double cutSeconds, game::AutoplayRoundReport& out) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("fairway_bench_score_" + std::to_string(::getpid()) + "_" + std::to_string(seed));
  std::filesystem::remove_all(folder);
  runtime::LaunchOptions options;
  options.headless = true;
  options.seed = seed;
  options.frameTime = kFrameTime;
  options.dataDir = folder.string();
  bool played = false;
  {
    runtime::Host host(options);
    runtime::Result ready = host.Start();
    if (ready) ready = host.LoadFirstScene();
    if (!ready) {
      std::fprintf(stderr, "cannot start: %s\n", ready.error.c_str());
      return false;
    }
    game::AutoplayBot::Options botOptions;
    botOptions.Rounds = 1;
    botOptions.Style = style;
    botOptions.QuitWhenDone = false;
    botOptions.Touch = [&host](runtime::InputSystem::RawEvent event) { host.PushRaw(std::move(event)); };
    game::AutoplayBot* bot = game::AutoplayBot::Install(host.GetEngine(), botOptions);
    const auto limit = static_cast<int64_t>((cutSeconds + 120) / kFrameTime);
    bool cut = false;
    for (int64_t frame = 0; frame < limit && bot->Reports().empty(); ++frame) {
      host.StepFrame();
      game::WorldController* world = game::WorldController::Instance();
      if (!cut && world != nullptr && world->GamePlaying() && bot->Reports().empty() &&
          bot->RoundSeconds() >= cutSeconds) {
        world->GameOver();
        cut = true;
      }
    }
    if (!bot->Reports().empty()) {
      out = bot->Reports().front();
      played = true;
    }
  }
  std::filesystem::remove_all(folder);
  return played;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 20;
  const double cut = argc > 2 ? std::atof(argv[2]) : 180;
  const int32_t quiet = runtime::Log::AddListener([](const std::string&, const std::string&, runtime::Log::Level) {});
  const struct {
    game::AutoplayPilot::Style style;
    const char* name;
  } bots[] = {{game::AutoplayPilot::Style::Play, "bot"}, {game::AutoplayPilot::Style::Circles, "circles"}};
  for (const auto& bot : bots) {
    double score = 0;
    double sunk = 0;
    double seconds = 0;
    int died = 0;
    int played = 0;
    for (int seed = 1; seed <= rounds; ++seed) {
      game::AutoplayRoundReport report;
      if (!PlayRound(bot.style, static_cast<uint32_t>(seed), cut, report)) continue;
      std::printf("%s seed %d: %s\n", bot.name, seed, report.ToJsonLine().c_str());
      score += report.Score;
      sunk += report.BallsSunk;
      seconds += report.SecondsPlayed;
      died += report.Cause == "died" ? 1 : 0;
      ++played;
    }
    if (played == 0) continue;
    std::printf("%s: %d rounds, average score %.2f, balls sunk %.2f, seconds %.1f, died in %d\n", bot.name, played,
                score / played, sunk / played, seconds / played, died);
  }
  runtime::Log::RemoveListener(quiet);
  return 0;
}
