// The game in a browser page: the page passes what its address asked for (?seed=N, ?debug, ?autoplay=N) as
// arguments, the log goes to the browser's console, and the web host runs the frames.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "game/autoplay/autoplay_bot.h"
#include "runtime/core/log.h"
#include "runtime/host/host.h"
#include "runtime/host/launch_options.h"
#include "runtime/host/web_host.h"

int main(int argc, char** argv) {
  // The console is the page's only log view besides the debug overlay and the log file.
  runtime::Log::AddListener([](const std::string& text, const std::string& trace, runtime::Log::Level level) {
    std::FILE* out = level == runtime::Log::Level::Info ? stdout : stderr;
    if (trace.empty()) {
      std::fprintf(out, "[%s] %s\n", runtime::Log::LevelName(level), text.c_str());
    } else {
      std::fprintf(out, "[%s] %s\n    at %s\n", runtime::Log::LevelName(level), text.c_str(), trace.c_str());
    }
  });
  auto parsed = runtime::ParseLaunchOptions(std::vector<std::string>(argv + 1, argv + argc));
  runtime::LaunchOptions options;
  if (parsed) {
    options = parsed.value;
  } else {
    runtime::Log::Warning("The page's options were not understood (" + parsed.error + "); starting as usual");
  }
  const bool autoplay = options.autoplay;
  const int64_t rounds = options.autoplayRounds;
  return runtime::WebHost::Run(std::move(options), [autoplay, rounds](runtime::Host& host) {
    if (!autoplay) return;
    // The bot, as on the desktop: one JSON line per round, on the console here.
    game::AutoplayBot::Options botOptions;
    botOptions.Rounds = static_cast<int32_t>(std::min<int64_t>(rounds, INT32_MAX));
    botOptions.Output = &std::cout;
    botOptions.Touch = [&host](runtime::InputSystem::RawEvent event) { host.PushRaw(std::move(event)); };
    game::AutoplayBot::Install(host.GetEngine(), botOptions);
  });
}
