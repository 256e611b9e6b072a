// Settings: override order, typed reads, broken files, and what the shipped file holds.
#include <array>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "runtime/core/log.h"
#include "runtime/platform/base64.h"
#include "runtime/platform/settings.h"

namespace runtime::testing {
namespace {

// Checks how Settings finds a value, looking at overrides first, then environment variables, then
// loaded text, and how it converts, refuses and names things. Each test builds its own Settings,
// but environment variables belong to the whole process, so TearDown removes them even when an
// assertion ends a test early. The last test reads the shipped settings file instead of text made
// here.
class SettingsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    unsetenv("FAIRWAY_FEED_BASE_URL");
    unsetenv("FAIRWAY_HTTP_TIMEOUT_SECONDS");
  }
};

TEST_F(SettingsTest, Settings_CommandLineBeatsEnvironmentBeatsFile) {
  Settings settings;
  // Nested objects become dotted keys: base_url inside feed is read as feed.base_url.
  ASSERT_TRUE(settings.LoadText(R"({"feed": {"base_url": "from-file"}, "platform": "ios"})", "test.json"));
  EXPECT_EQ(settings.GetString("feed.base_url"), "from-file");
  setenv("FAIRWAY_FEED_BASE_URL", "from-env", 1);
  EXPECT_EQ(settings.GetString("feed.base_url"), "from-env");
  // The text is split at its first equals sign, so the value keeps the second one.
  EXPECT_TRUE(settings.SetOverride("feed.base_url=from=line"));
  EXPECT_EQ(settings.GetString("feed.base_url"), "from=line");
  // The variable is still set, so removing the override uncovers it again; an override hides lower
  // layers without replacing them.
  settings.ClearOverride("feed.base_url");
  EXPECT_EQ(settings.GetString("feed.base_url"), "from-env");
  EXPECT_EQ(settings.GetString("platform"), "ios");
  EXPECT_EQ(settings.GetString("missing", "fallback"), "fallback");
  // Text without an equals sign, or with nothing before it, is refused.
  EXPECT_FALSE(settings.SetOverride("no-equals-sign"));
  EXPECT_FALSE(settings.SetOverride("=value"));
}

TEST_F(SettingsTest, Settings_TypedReadsFallBackOnTextsOfAnotherType) {
  Settings settings;
  ASSERT_TRUE(settings.LoadText(R"({"n": 2.5, "i": 42, "b": true, "s": "yes", "bad": "12abc"})", "t.json"));
  int warnings = 0;
  // The listener refers to a local counter, so it must be removed before this test returns.
  const int32_t token = Log::AddListener([&warnings](const std::string& text, const std::string&, Log::Level level) {
    if (level == Log::Level::Warning) ++warnings;
    EXPECT_EQ(text.find("12abc"), std::string::npos) << "a warning must not repeat the value";
  });
  EXPECT_DOUBLE_EQ(settings.GetNumber("n", 0), 2.5);
  EXPECT_EQ(settings.GetInt("i", 0), 42);
  EXPECT_TRUE(settings.GetBool("b", false));
  EXPECT_TRUE(settings.GetBool("s", false));
  // The whole text has to be a number; the leading 12 is not enough, and the fallback comes back.
  EXPECT_EQ(settings.GetInt("bad", 7), 7);
  EXPECT_DOUBLE_EQ(settings.GetNumber("bad", 1.5), 1.5);
  EXPECT_FALSE(settings.GetBool("bad", false));
  // 2.5 is not cut down to 2; a fraction counts as another type for GetInt.
  EXPECT_EQ(settings.GetInt("n", 3), 3);
  EXPECT_EQ(settings.GetInt("bad", 7), 7);  // warned once per key and type only
  Log::RemoveListener(token);
  // The four are bad as int, number and bool, and n as int. The repeated int read of bad adds
  // none.
  EXPECT_EQ(warnings, 4);
}

TEST_F(SettingsTest, Settings_BrokenFilesKeepEarlierValuesAndNameTheFile) {
  struct Case {
    std::string text;
    const char* source;
    const char* message;
  };
  // Ten thousand levels once overflowed the stack while the file was flattened into keys.
  std::string deep;
  // Each level adds 6 bytes, so 64 levels fill bytes 0 to 383 and the brace that goes too deep is
  // at byte 384, as the message below expects.
  for (int i = 0; i < 10000; ++i) deep += "{\"a\": ";
  deep += "1" + std::string(10000, '}');
  // The deep text has matching braces, so only its depth is refused. In the last row arrays count
  // as levels too: 2 objects and 70 brackets make 72. That text is also malformed, yet the depth
  // message must win.
  const std::array<Case, 4> cases{{
      {"{\"a\": ", "broken.json", "settings file broken.json is not valid JSON at byte"},
      {"[1, 2]", "list.json", "settings file list.json does not hold a JSON object"},
      {deep, "deep.json", "settings file deep.json: nested deeper than 64 levels at byte 384"},
      {"{\"feed\": {\"key\": \"s3cret\", " + std::string(70, '[') + "}}", "secret.json",
       "settings file secret.json: nested deeper than 64 levels at byte"},
  }};
  Settings settings;
  settings.Set("kept", "1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const runtime::Result loaded = settings.LoadText(c.text, c.source);
    EXPECT_FALSE(loaded);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test
    // and the byte number after it may vary.
    EXPECT_EQ(loaded.error.rfind(c.message, 0), 0u) << loaded.error;
    EXPECT_EQ(loaded.error.find("s3cret"), std::string::npos) << "no value is quoted";
  }
  const runtime::Result missing = settings.LoadFile("/nonexistent/settings.json");
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error.find("/nonexistent/settings.json"), std::string::npos);
  EXPECT_EQ(settings.GetString("kept"), "1");
  // Both broken.json and deep.json contain this key, so loading must not store anything before the
  // whole text is accepted.
  EXPECT_FALSE(settings.Has("a")) << "a refused file sets nothing";
  EXPECT_FALSE(settings.Has("feed.key"));
}

TEST_F(SettingsTest, Settings_EnvironmentNamesAreUpperCaseWithUnderscores) {
  EXPECT_EQ(Settings::EnvironmentName("feed.key"), "FAIRWAY_FEED_KEY");
  EXPECT_EQ(Settings::EnvironmentName("http.timeout_seconds"), "FAIRWAY_HTTP_TIMEOUT_SECONDS");
  // Dots and hyphens both turn into underscores, so keys that differ only in those characters
  // share one variable.
  EXPECT_EQ(Settings::EnvironmentName("ads.banner-fill"), "FAIRWAY_ADS_BANNER_FILL");
  EXPECT_TRUE(Settings::IsSecret("feed.key"));
  EXPECT_TRUE(Settings::IsSecret("feed.iv_base64"));
  EXPECT_TRUE(Settings::IsSecret("tracking.token"));
  // Secrecy goes by the key, not its section: this one shares feed with two secret keys.
  EXPECT_FALSE(Settings::IsSecret("feed.base_url"));
}

TEST_F(SettingsTest, Settings_ShippedFileHoldsTheCipherTokenAndStorePagesButNoServices) {
  Settings settings;
  const runtime::Result loaded = settings.LoadFile(FAIRWAY_SOURCE_DIR "/assets/settings.json");
  ASSERT_TRUE(loaded) << loaded.error;
  // The key is measured as text, the IV only after decoding, so its stored text is longer than 32
  // characters.
  EXPECT_EQ(settings.GetString("feed.key").size(), 32u);
  const auto iv = Base64::Decode(settings.GetString("feed.iv_base64"));
  ASSERT_TRUE(iv.has_value());
  EXPECT_EQ(iv->size(), 32u);
  EXPECT_EQ(settings.GetString("tracking.token").size(), 20u);
  // Nothing the game would contact by itself: no service, and no page it opens without the player asking.
  for (const char* key : {"feed.base_url", "tracking.base_url", "links.privacy_url", "links.advertiser_url"}) {
    SCOPED_TRACE(key);
    // The fallback tells a missing key from an empty one: the key must be present, or "unset"
    // comes back and the check fails.
    EXPECT_EQ(settings.GetString(key, "unset"), "");
  }
  // The store pages open only when the player taps RATE, so the game ships its own.
  for (const char* key : {"links.android_store_url", "links.ios_store_url"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(settings.GetString(key).rfind("https://", 0), 0u);
  }
  EXPECT_EQ(settings.GetString("platform"), "android");
}

}  // namespace
}  // namespace runtime::testing
