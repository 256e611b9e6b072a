// The game's command line: each flag, and the messages for bad ones.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "runtime/host/launch_options.h"

namespace runtime::testing {
namespace {

// The list holds the arguments without the program's name. Values are taken as they come, so the
// lone dash after --script is its value and not another option.
TEST(LaunchOptions, LaunchOptions_ReadsEveryFlag) {
  const auto parsed =
      ParseLaunchOptions({"--headless",     "--scene",      "s.json", "--seed",     "42", "--frame-time",
                          "0.01",           "--frames",     "7",      "--data-dir", "d",  "--settings",
                          "x.json",         "--screenshot", "a.png",  "--script",   "-",  "--set",
                          "feed.base_url=", "--record",     "r.txt"});
  // An empty error means success; the test stops here otherwise, since the fields below would tell
  // nothing.
  ASSERT_EQ(parsed.error, "");
  const LaunchOptions& o = parsed.value;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.sceneFile, "s.json");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_DOUBLE_EQ(o.frameTime, 0.01);
  EXPECT_EQ(o.frames, 7);
  EXPECT_EQ(o.dataDir, "d");
  EXPECT_EQ(o.settingsFile, "x.json");
  EXPECT_EQ(o.screenshotFile, "a.png");
  EXPECT_EQ(o.scriptFile, "-");
  // The override is kept whole, not split at its equals sign, and an empty value is allowed; only
  // an empty key is refused.
  EXPECT_EQ(o.settingOverrides, std::vector<std::string>{"feed.base_url="});
  EXPECT_EQ(o.recordFile, "r.txt");
}

TEST(LaunchOptions, LaunchOptions_AReplayIsHeadlessAndStartsAsItsFileSays) {
  const auto parsed = ParseLaunchOptions({"--replay", "r.txt", "--script", "-"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.value.replayFile, "r.txt");
  // No --headless was given: --replay alone turns it on.
  EXPECT_TRUE(parsed.value.headless);
  for (const char* taken : {"--seed", "--frame-time", "--scene", "--frames"}) {
    SCOPED_TRACE(taken);
    // Each value is valid for its flag, so the clash with --replay is the only possible error. "1"
    // serves as a seed, as a frame count and as the longest frame time allowed.
    const std::string value = std::string(taken) == "--scene" ? "s.json" : "1";
    EXPECT_EQ(ParseLaunchOptions({"--replay", "r.txt", taken, value}).error,
              fmt::format("--replay takes the seed, frame time, scene and frames from its file, so {} cannot be "
                          "given with it",
                          taken));
  }
}

TEST(LaunchOptions, LaunchOptions_DefaultsSuitAWindowRun) {
  const auto parsed = ParseLaunchOptions({});
  EXPECT_EQ(parsed.error, "");
  EXPECT_FALSE(parsed.value.headless);
  // The seed stays unset rather than 0, so a caller can tell no seed from a seed of 0.
  EXPECT_FALSE(parsed.value.seed.has_value());
  EXPECT_DOUBLE_EQ(parsed.value.frameTime, 0.02);
  EXPECT_EQ(parsed.value.frames, 600);
}

// A count of 0 in the result means none was given. An explicit 0 is refused as an argument, so the
// two cannot be confused.
TEST(LaunchOptions, LaunchOptions_AutoplayTakesAnOptionalRoundCount) {
  struct Case {
    std::vector<std::string> arguments;
    int64_t rounds;
    bool headless;
  };
  const std::array<Case, 4> cases{{
      {{"--autoplay"}, 0, false},
      {{"--autoplay", "3"}, 3, false},
      {{"--autoplay", "--headless"}, 0, true},  // the next option is not taken for a count
      {{"--headless", "--autoplay", "20", "--frames", "5"}, 20, true},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{}", fmt::join(c.arguments, " ")));
    const auto parsed = ParseLaunchOptions(c.arguments);
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.value.autoplay);
    EXPECT_EQ(parsed.value.autoplayRounds, c.rounds);
    EXPECT_EQ(parsed.value.headless, c.headless);
  }
  // The flag must be off without its option, as 0 rounds alone does not tell a plain run from an
  // autoplay without a count.
  EXPECT_FALSE(ParseLaunchOptions({"--headless"}).value.autoplay);
}

TEST(LaunchOptions, LaunchOptions_BadFlagsAreNamed) {
  struct Case {
    std::vector<std::string> arguments;
    const char* error;
  };
  // Keep the size equal to the number of entries: a larger one adds cases with no arguments and a
  // null error, and the loop reads the first argument of each. The numeric cases sit outside the
  // limits, such as 100000001, one past the highest frame count. "nan" has its own case because it
  // compares false with both limits and could slip through a check written as two rejections.
  const std::array<Case, 14> cases{{
      {{"--autoplay", "0"}, "--autoplay expects a whole number of rounds of at least 1, not \"0\""},
      {{"--autoplay", "ten"}, "--autoplay expects a whole number of rounds of at least 1, not \"ten\""},
      {{"--record"}, "--record needs a value"},
      {{"--replay"}, "--replay needs a value"},
      {{"--fast"}, "unknown option \"--fast\""},
      {{"--scene"}, "--scene needs a value"},
      {{"--seed", "-1"}, "--seed expects a whole number from 0 to 4294967295, not \"-1\""},
      {{"--seed", "99999999999"}, "--seed expects a whole number from 0 to 4294967295, not \"99999999999\""},
      {{"--frame-time", "0"}, "--frame-time expects seconds above 0 and at most 1, not \"0\""},
      {{"--frame-time", "nan"}, "--frame-time expects seconds above 0 and at most 1, not \"nan\""},
      {{"--frames", "ten"}, "--frames expects a whole number from 0 to 100000000, not \"ten\""},
      {{"--frames", "100000001"}, "--frames expects a whole number from 0 to 100000000, not \"100000001\""},
      {{"--set", "feed.key:s3cret"},
       "--set expects key=value, and its argument has no \"=\" (not shown: it may hold a secret)"},
      {{"--set", "=s3cret"}, "--set expects key=value, and its argument has no key before \"=\""},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    // The whole message is compared, which also proves that the --set errors do not repeat the
    // argument. The trace above names only the flag for the same reason.
    EXPECT_EQ(ParseLaunchOptions(c.arguments).error, c.error);
  }
}

}  // namespace
}  // namespace runtime::testing
