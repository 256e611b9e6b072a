// How the bot's rounds go, against a bot that only walks in circles and a golfer left standing: per bot the
// rounds' length, score, coins, bombs and how they ended. A round ends when the golfer dies or at a cut of game
// seconds (the world's GameOver), which a round should never reach now that the difficulty keeps rising.
// Usage: bench_autoplay_score [ROUNDS [CUT_SECONDS]] (default 20 rounds of at most 900 s, seeds 1..ROUNDS).
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/autoplay/autoplay_bot.h"
#include "game/core/save_game_controller.h"
#include "game/core/world_controller.h"
#include "runtime/core/log.h"
#include "runtime/core/time.h"
#include "runtime/host/host.h"
#include "runtime/host/launch_options.h"

namespace {

constexpr double kFrameTime = 0.02;

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// One seeded round from the main menu; false when the game would not start. Without the tutorial the round is
// a returning player's (the standing golfer's, who could not pass it).
bool PlayRound(game::AutoplayPilot::Style style, bool tutorial, uint32_t seed, double cutSeconds,
               game::AutoplayRoundReport& out) {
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
    bool tutorialSet = tutorial;
    const auto limit = static_cast<int64_t>((cutSeconds + 120) / kFrameTime);
    bool cut = false;
    for (int64_t frame = 0; frame < limit && bot->Reports().empty(); ++frame) {
      host.StepFrame();
      if (!tutorialSet) {
        if (game::SaveGameController* save = game::SaveGameController::Instance()) {
          save->SaveGameData().TutorialEnabled = false;
          tutorialSet = true;
        }
      }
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
  const double cut = argc > 2 ? std::atof(argv[2]) : 900;
  const int32_t quiet = runtime::Log::AddListener([](const std::string&, const std::string&, runtime::Log::Level) {});
  const struct {
    game::AutoplayPilot::Style style;
    bool tutorial;
    const char* name;
  } bots[] = {{game::AutoplayPilot::Style::Play, true, "bot"},
              {game::AutoplayPilot::Style::Circles, true, "circles"},
              {game::AutoplayPilot::Style::StandStill, false, "standing"}};
  for (const auto& bot : bots) {
    std::vector<double> seconds;
    std::vector<double> scores;
    std::vector<double> coins;
    double sunk = 0;
    int bombs = 0;
    int died = 0;
    for (int seed = 1; seed <= rounds; ++seed) {
      game::AutoplayRoundReport report;
      if (!PlayRound(bot.style, bot.tutorial, static_cast<uint32_t>(seed), cut, report)) continue;
      std::printf("%s seed %d: %s\n", bot.name, seed, report.ToJsonLine().c_str());
      seconds.push_back(report.SecondsPlayed);
      scores.push_back(report.Score);
      coins.push_back(report.Coins);
      sunk += report.BallsSunk;
      bombs += report.BombSkills;
      died += report.Cause == "died" ? 1 : 0;
    }
    if (seconds.empty()) continue;
    const auto played = static_cast<double>(seconds.size());
    std::printf(
        "%s: %zu rounds; seconds median %.1f, shortest %.1f, longest %.1f; score median %.1f; balls sunk %.2f; "
        "coins median %.1f; bombs %d; died in %d, cut in %zu\n",
        bot.name, seconds.size(), Median(seconds), *std::min_element(seconds.begin(), seconds.end()),
        *std::max_element(seconds.begin(), seconds.end()), Median(scores), sunk / played, Median(coins), bombs, died,
        seconds.size() - static_cast<size_t>(died));
  }
  runtime::Log::RemoveListener(quiet);
  return 0;
}
