// The game binary's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/result.h"

namespace runtime {

// What a command line, a script or a recording may ask for: a run of more frames (23 days at 50 a second) or a
// screen side of more pixels (a 256 MB picture) is a mistake, refused with a message instead of tried.
constexpr int64_t kMaxRunFrames = 100000000;
constexpr int32_t kMaxScreenSide = 8192;

struct LaunchOptions {
  bool headless = false;
  std::string sceneFile;  // a scene file to start from instead of the loading scene
  std::optional<uint32_t> seed;
  double frameTime = 0.02;
  int64_t frames = 600;
  std::string dataDir;
  std::string settingsFile;
  std::string screenshotFile;
  std::string scriptFile;     // "-" reads standard input
  std::string recordFile;     // writes the run's input here
  std::string replayFile;     // plays a recorded run back headless
  int32_t screenWidth = 540;  // the headless screen (a replay's is the recorded one)
  int32_t screenHeight = 960;
  std::vector<std::string> settingOverrides;  // --set key=value
  bool autoplay = false;                      // the bot plays (game/autoplay)
  int64_t autoplayRounds = 0;                 // rounds it plays; 0 until the run is stopped
  bool showHelp = false;
  bool showVersion = false;
};

// The options, or a failure naming the option that is wrong.
ResultOf<LaunchOptions> ParseLaunchOptions(const std::vector<std::string>& arguments);
std::string LaunchUsage(const std::string& program);

}  // namespace runtime
