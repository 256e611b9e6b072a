// The game binary: parses the command line, starts the window or headless host, and plays or runs a script.
#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "game/autoplay/autoplay_bot.h"
#include "runtime/core/log.h"
#include "runtime/host/host.h"
#include "runtime/host/launch_options.h"
#include "runtime/host/replay_player.h"
#include "runtime/host/script_runner.h"
#include "runtime/platform/app_info.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int kExitReplayDiffers = 4;

// Log lines go to standard error, so a script's standard output holds only what the script asked for.
int32_t MirrorLogToStderr(bool headless) {
  return runtime::Log::AddListener(
      [headless](const std::string& text, const std::string& trace, runtime::Log::Level level) {
        if (headless && level == runtime::Log::Level::Info) return;
        if (trace.empty()) {
          std::fprintf(stderr, "[%s] %s\n", runtime::Log::LevelName(level), text.c_str());
        } else {
          std::fprintf(stderr, "[%s] %s\n    at %s\n", runtime::Log::LevelName(level), text.c_str(), trace.c_str());
        }
      });
}

// Plays --replay FILE; the exit status: 0 when it ends as recorded, 2 for a damaged file, 4 for another end.
int PlayReplay(runtime::Host& host, runtime::ScriptRunner& runner, const std::string& file,
               const std::string& program) {
  const auto played = runtime::ReplayPlayer::Play(file, host, runner);
  if (!played) {
    std::cerr << program << ": " << played.error << "\n";
    return kExitUsage;
  }
  if (played->recordedEnd && !played->Matches()) {
    std::cerr << program << ": " << played->Describe(file) << "\n";
    return kExitReplayDiffers;
  }
  if (!played->recordedEnd) runtime::Log::Warning(played->Describe(file));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string program = argc > 0 ? argv[0] : "fairway";
  const auto parsed = runtime::ParseLaunchOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed) {
    std::cerr << program << ": " << parsed.error << "\n"
              << "Try '" << program << " --help'.\n";
    return kExitUsage;
  }
  runtime::LaunchOptions options = parsed.value;
  if (options.showHelp) {
    std::cout << runtime::LaunchUsage(program);
    return 0;
  }
  if (options.showVersion) {
    std::cout << runtime::AppInfo::ProductName() << " " << runtime::AppInfo::Version() << "\n";
    return 0;
  }

  if (!options.replayFile.empty()) {
    // The recording says how the run starts.
    const auto header = runtime::ReplayPlayer::ReadHeader(options.replayFile);
    if (!header) {
      std::cerr << program << ": " << header.error << "\n";
      return kExitUsage;
    }
    options.seed = header->seed;
    options.frameTime = header->frameTime;
    options.screenWidth = header->screenWidth;
    options.screenHeight = header->screenHeight;
    options.sceneFile = header->sceneFile;
  }

  std::ifstream scriptFile;
  if (!options.scriptFile.empty() && options.scriptFile != "-") {
    // A folder opens as a stream that reads nothing, which would pass for an empty script.
    std::error_code ignored;
    if (std::filesystem::is_directory(options.scriptFile, ignored)) {
      std::cerr << program << ": the script " << options.scriptFile << " is a folder, not a file\n";
      return kExitUsage;
    }
    scriptFile.open(options.scriptFile);
    if (!scriptFile) {
      std::cerr << program << ": cannot read the script " << options.scriptFile << "\n";
      return kExitUsage;
    }
  }

  const int32_t mirror = MirrorLogToStderr(options.headless);
  int status = 0;
  {
    runtime::Host host(options);
    if (const runtime::Result started = host.Start(); !started) {
      std::cerr << program << ": " << started.error << "\n";
      runtime::Log::RemoveListener(mirror);
      return host.BadSettings() ? kExitUsage : kExitFailure;
    }
    // The runner listens to the log from before the first scene, so `log` shows start-up lines too.
    runtime::ScriptRunner runner(host, std::cout);
    if (const runtime::Result loaded = host.LoadFirstScene(); !loaded) {
      std::cerr << program << ": " << loaded.error << "\n";
      runtime::Log::RemoveListener(mirror);
      return kExitUsage;
    }
    // A replay carries the bot's touches already: the bot plays only in a live run.
    const bool replaying = !options.replayFile.empty();
    game::AutoplayBot* bot = nullptr;
    if (options.autoplay && !replaying) {
      game::AutoplayBot::Options botOptions;
      botOptions.Rounds = static_cast<int32_t>(std::min<int64_t>(options.autoplayRounds, INT32_MAX));
      botOptions.Output = &std::cout;
      botOptions.Touch = [&host](runtime::InputSystem::RawEvent event) { host.PushRaw(std::move(event)); };
      bot = game::AutoplayBot::Install(host.GetEngine(), botOptions);
    }
    if (replaying) status = PlayReplay(host, runner, options.replayFile, program);
    if (status == 0 && !options.scriptFile.empty()) {
      status = options.scriptFile == "-" ? runner.Run(std::cin, "stdin") : runner.Run(scriptFile, options.scriptFile);
    } else if (!replaying && options.headless && bot != nullptr) {
      // The bot asks to quit after its last round; SIGTERM ends an endless run.
      while (!host.QuitRequested()) host.StepFrame();
    } else if (!replaying && options.headless) {
      host.StepFrames(options.frames);
    } else if (!replaying) {
      host.RunWindowLoop();
    }
    if (const runtime::Result finished = host.FinishRecording(); !finished) {
      std::cerr << program << ": " << finished.error << "\n";
      if (status == 0) status = kExitFailure;
    }
    if (bot != nullptr) bot->Stop();
    if (status == 0 && !options.screenshotFile.empty()) {
      if (const runtime::Result shot = host.Screenshot(options.screenshotFile); !shot) {
        std::cerr << program << ": " << shot.error << "\n";
        status = kExitFailure;
      }
    }
  }
  runtime::Log::RemoveListener(mirror);
  return status;
}
