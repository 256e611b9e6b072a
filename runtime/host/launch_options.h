// The game binary's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace runtime {

struct LaunchOptions {
  bool headless = false;
  std::string sceneFile;  // a scene file to start from instead of the loading scene
  std::optional<uint32_t> seed;
  double frameTime = 0.02;
  int64_t frames = 600;
  std::string dataDir;
  std::string settingsFile;
  std::string screenshotFile;
  std::string scriptFile;  // "-" reads standard input
  std::vector<std::string> settingOverrides;  // --set key=value
  bool showHelp = false;
  bool showVersion = false;
};

struct ParsedLaunch {
  LaunchOptions options;
  std::string error;  // empty when the command line is fine
};

ParsedLaunch ParseLaunchOptions(const std::vector<std::string>& arguments);
std::string LaunchUsage(const std::string& program);

}  // namespace runtime
