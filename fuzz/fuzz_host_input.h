// What the replay and script fuzzers share: one headless host on a small scene, and a filter that leaves out the
// inputs that only ask for long stepping or touch files outside the run (stepping and files are not what is
// fuzzed; the readers are).
#pragma once

#include <sstream>
#include <string>

#include "runtime/host/host.h"
#include "runtime/host/launch_options.h"

namespace fuzz {

inline runtime::Host& SharedHost() {
  static runtime::Host* host = [] {
    runtime::LaunchOptions options;
    options.headless = true;
    options.sceneFile = FAIRWAY_FUZZ_SCENE;
    options.settingOverrides.push_back("render.draw=never");
    auto* made = new runtime::Host(options);
    if (!made->Start() || !made->LoadFirstScene()) __builtin_trap();
    return made;
  }();
  return *host;
}

inline bool Light(const std::string& text) {
  std::istringstream lines(text);
  int64_t steps = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("screenshot") != std::string::npos || line.find("Quit") != std::string::npos) return false;
    std::istringstream words(line);
    std::string first;
    words >> first;
    if (first == "tap" || first == "key" || first == "resize") steps += 2;
    if (first != "frames" && first != "seconds") continue;
    for (std::string word; words >> word;) {
      char* end = nullptr;
      const double value = std::strtod(word.c_str(), &end);
      if (end != word.c_str() && (value > 50 || value != value)) return false;
      if (end != word.c_str() && value > 0) steps += static_cast<int64_t>(value);
    }
  }
  return steps <= 400;
}

}  // namespace fuzz
