// Parsing the game's command line; every problem is one message and exit status 2.
#include "runtime/host/launch_options.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace runtime {
namespace {

// Turns the argument list into one LaunchOptions value in a single pass from left to right,
// stopping at the first argument it cannot accept. A branch either sets a field directly or takes
// the following argument through the value helper; numbers go through two strict parsers, which
// accept a text only if it is used up to its last character. Rules that span several options are
// checked after the loop, when their order no longer matters. The help text is separate and has to
// be kept in step by hand.
bool ParseInt(const std::string& text, int64_t& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

// strtod stops at the first character it cannot use, so comparing the end pointer refuses "0.02s",
// and the finite check refuses "nan", "inf" and an overflowing "1e999". The caller's range check
// relies on that, because comparisons with NaN are false and would let it through.
bool ParseDouble(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

}  // namespace

// An option that must have a value keeps the last one when given twice, except --set, which
// collects. On failure the fields set so far stay in the value, so the error has to be looked at
// first.
ResultOf<LaunchOptions> ParseLaunchOptions(const std::vector<std::string>& arguments) {
  ResultOf<LaunchOptions> parsed;
  LaunchOptions& options = parsed.value;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& flag = arguments[i];
    // Moves i onto the value, so the loop's own increment then passes over it. The argument is
    // taken as it stands, even with a leading dash, which is what lets "--script -" name standard
    // input.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= arguments.size()) {
        parsed.error = fmt::format("{} needs a value", flag);
        return false;
      }
      out = arguments[++i];
      return true;
    };
    std::string text;
    if (flag == "--help" || flag == "-h") {
      // Parsing goes on after this flag, so a bad option later in the line still fails the whole
      // parse.
      options.showHelp = true;
    } else if (flag == "--version") {
      options.showVersion = true;
    } else if (flag == "--headless") {
      options.headless = true;
    } else if (flag == "--scene") {
      if (!value(options.sceneFile)) return parsed;
    } else if (flag == "--seed") {
      if (!value(text)) return parsed;
      int64_t seed = 0;
      // Parsed in 64 bits so that too large a seed is seen and refused: 4294967296 would otherwise
      // become 0 in the cast below. A seed of 0 is valid and differs from no seed, which leaves
      // the optional empty.
      if (!ParseInt(text, seed) || seed < 0 || seed > 0xFFFFFFFFll) {
        parsed.error = fmt::format("--seed expects a whole number from 0 to 4294967295, not \"{}\"", text);
        return parsed;
      }
      options.seed = static_cast<uint32_t>(seed);
    } else if (flag == "--frame-time") {
      if (!value(text)) return parsed;
      if (!ParseDouble(text, options.frameTime) || options.frameTime <= 0 || options.frameTime > 1) {
        parsed.error = fmt::format("--frame-time expects seconds above 0 and at most 1, not \"{}\"", text);
        return parsed;
      }
    } else if (flag == "--frames") {
      if (!value(text)) return parsed;
      if (!ParseInt(text, options.frames) || options.frames < 0 || options.frames > kMaxRunFrames) {
        parsed.error = fmt::format("--frames expects a whole number from 0 to {}, not \"{}\"", kMaxRunFrames, text);
        return parsed;
      }
    } else if (flag == "--data-dir") {
      if (!value(options.dataDir)) return parsed;
    } else if (flag == "--settings") {
      if (!value(options.settingsFile)) return parsed;
    } else if (flag == "--screenshot") {
      if (!value(options.screenshotFile)) return parsed;
    } else if (flag == "--script") {
      if (!value(options.scriptFile)) return parsed;
    } else if (flag == "--record") {
      if (!value(options.recordFile)) return parsed;
    } else if (flag == "--replay") {
      if (!value(options.replayFile)) return parsed;
    } else if (flag == "--autoplay") {
      options.autoplay = true;
      // The count is optional: a following argument that is not an option must be it.
      if (i + 1 < arguments.size() && !arguments[i + 1].empty() && arguments[i + 1].front() != '-') {
        // With "--autoplay 5" this takes the 5. With "--autoplay --headless" the rounds keep their
        // 0 and the flag is left for the next pass. "--autoplay -3" leaves the -3 there too, where
        // it fails as an unknown option. The test for an empty argument comes before front(),
        // which needs at least one character.
        text = arguments[++i];
        if (!ParseInt(text, options.autoplayRounds) || options.autoplayRounds < 1) {
          parsed.error = fmt::format("--autoplay expects a whole number of rounds of at least 1, not \"{}\"", text);
          return parsed;
        }
      }
    } else if (flag == "--set") {
      if (!value(text)) return parsed;
      // The argument is never echoed: a mistyped "feed.key:VALUE" would print the secret it carries.
      if (text.find('=') == std::string::npos) {
        parsed.error = "--set expects key=value, and its argument has no \"=\" (not shown: it may hold a secret)";
        return parsed;
      }
      // The text holds an "=" by now, so it is not empty and front() is valid. A missing value, as
      // in "key=", is accepted.
      if (text.front() == '=') {
        parsed.error = "--set expects key=value, and its argument has no key before \"=\"";
        return parsed;
      }
      options.settingOverrides.push_back(text);
    } else {
      parsed.error = fmt::format("unknown option \"{}\"", flag);
      return parsed;
    }
  }
  if (!options.replayFile.empty()) {
    // The recording decides how the run starts; a second answer from the command line could only disagree.
    for (const char* taken : {"--seed", "--frame-time", "--scene", "--frames"}) {
      // Looks at the raw arguments, because the parsed fields cannot tell a given value from a
      // default: "--frames 600" leaves the same 600 as no option at all.
      if (std::find(arguments.begin(), arguments.end(), taken) != arguments.end()) {
        parsed.error = fmt::format(
            "--replay takes the seed, frame time, scene and frames from its file, so {} "
            "cannot be given with it",
            taken);
        return parsed;
      }
    }
    options.headless = true;
  }
  return parsed;
}

// fmt reads the whole text as a format string: the one {} takes the program name, and literal
// braces must be doubled, as in the line about the hash. The defaults 0.02 and 600 are typed out
// here, so a change in LaunchOptions has to be repeated.
std::string LaunchUsage(const std::string& program) {
  return fmt::format(
      "Usage: {} [options]\n"
      "Plays the game in a window, or runs it headless for tests and the autoplay bot.\n"
      "\n"
      "  --headless          run without a window or audio device\n"
      "  --scene FILE        start from this scene file instead of the loading scene\n"
      "  --seed N            seed of the random generator\n"
      "  --frame-time S      seconds per frame when stepping headless or by script (default 0.02)\n"
      "  --frames N          headless without a script: frames to run (default 600)\n"
      "  --data-dir DIR      folder for the save file and the log file (default: the player's data folder;\n"
      "                      headless runs use a fresh temporary folder, removed at the end, so a test or a\n"
      "                      bot never touches the player's save)\n"
      "  --settings FILE     settings file (default: the shipped settings.json)\n"
      "  --set KEY=VALUE     override one setting\n"
      "  --screenshot FILE   write the last frame as PNG\n"
      "  --script FILE       drive the run from a script ('-' for standard input); after --replay, the\n"
      "                      script runs once the replay ends\n"
      "  --record FILE       write the run's input to FILE (seed, frame time, touches, keys, calls, frames)\n"
      "                      and, at the end, the frame count and the state hash\n"
      "  --replay FILE       play a recorded run back headless; it must end with the recorded state hash\n"
      "                      (exit status 4 otherwise). Settings are not recorded (they may hold secrets):\n"
      "                      give the same --settings and --set\n"
      "  --autoplay [N]      a bot plays N rounds from the main menu (without N, until stopped) and prints one\n"
      "                      JSON line per round; headless, it runs until then instead of --frames\n"
      "  --version           print the version and exit\n"
      "  --help              print this help and exit\n"
      "\n"
      "Settings for the window: --set window.width=W --set window.height=H (any shape; the game keeps its\n"
      "portrait picture with bars beside or above it). --set render.draw=every|asked|never: draw every frame\n"
      "(the window's default), only when a screenshot asks (the headless default), or never.\n"
      "\n"
      "Script commands: frames N, seconds S, tap X Y, touch down|move|up ID X Y, key|keydown|keyup NAME,\n"
      "call OBJECT OPERATION [ARG ...], dump OBJECT [COMPONENT], screenshot FILE, log, and hash, which\n"
      "prints {{\"hash\":...,\"objects\":...,\"frames\":...}}: a hash of every scene object's dumped fields.\n"
      "\n"
      "Keys:\n"
      "  mouse               the finger: press buttons, drag sliders, steer with the on-screen joystick\n"
      "  arrows or WASD      steer the golfer\n"
      "  arrows, Tab         move between a menu's buttons, sliders and switches\n"
      "  Escape              back: pause the round, close a panel, ask to quit\n"
      "  Return or Space     press\n"
      "  gamepad             left stick or d-pad steers and moves a menu's focus, A presses, B is back\n"
      "\n"
      "Exit status: 0 done, 1 the data folder is in use by another game or a --record or --screenshot file\n"
      "cannot be written, 2 bad command line, scene or replay file, 3 a script command failed, 4 a replay\n"
      "ended with another state than recorded.\n",
      program);
}

}  // namespace runtime
