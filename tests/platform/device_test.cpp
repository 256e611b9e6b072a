// Device services: the salted id, screen fallbacks, reachability overrides and what open-URL lets through.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/core/log.h"
#include "runtime/platform/app_info.h"
#include "runtime/platform/app_services.h"
#include "runtime/platform/data_folder.h"
#include "runtime/platform/device_info.h"
#include "runtime/platform/network_status.h"
#include "runtime/platform/settings.h"
#include "runtime/platform/text_file.h"

namespace runtime::testing {
namespace {

// Tests the services that describe the device and app or act on the host, mostly by building a
// Settings object, creating the service from it and reading the answer back. The fixture gives
// each device test its own temporary data folder and deletes it afterwards. The remaining tests
// need no folder. Where a service would log or open a browser, a listener or stub opener records
// the call instead, so the tests can check what got through.
class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the six X characters, so this must be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/fairway-device-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string folder_;
};

TEST_F(DeviceTest, Device_UniqueIdIsAStableSaltedHash) {
  const Settings settings;
  const DataFolder folder(folder_);
  const DeviceInfo first = DeviceInfo::Create(settings, folder);
  // A second object made from the same settings and folder stands in for a later start of the app,
  // and must give the same id.
  const DeviceInfo second = DeviceInfo::Create(settings, folder);
  EXPECT_EQ(first.UniqueId().size(), 64u);
  EXPECT_EQ(first.UniqueId(), second.UniqueId());
  // The file does not exist on every system, and the check is skipped without it. The trailing
  // line break has to go first, or the search would look for text the id cannot contain and pass
  // without proving anything.
  if (auto machine = TextFile::Read("/etc/machine-id")) {
    std::string raw = *machine;
    while (!raw.empty() && raw.back() == '\n') raw.pop_back();
    EXPECT_EQ(first.UniqueId().find(raw), std::string::npos);
  }
  EXPECT_NE(DeviceInfo::HashId("abc"), DeviceInfo::HashId("abd"));
  EXPECT_EQ(DeviceInfo::HashId("abc").find("abc"), std::string::npos);
}

TEST_F(DeviceTest, Device_ModelSettingAndScreenFallbacks) {
  Settings settings;
  settings.Set("device.model", "Test Phone");
  const DataFolder folder(folder_);
  DeviceInfo info = DeviceInfo::Create(settings, folder);
  EXPECT_EQ(info.Model(), "Test Phone");
  // No screen has been set yet, so this is the fallback. After SetScreen the density passed in,
  // 320, takes its place.
  EXPECT_FLOAT_EQ(info.Dpi(), 160.0f);
  info.SetScreen(DeviceInfo::Screen{540, 960, 60, 320.0f, 540, 960});
  EXPECT_FLOAT_EQ(info.Dpi(), 320.0f);
  EXPECT_GT(DeviceInfo::ProcessorCount(), 0);
  EXPECT_GT(DeviceInfo::SystemMemoryMb(), 0);
  EXPECT_FALSE(DeviceInfo::OperatingSystem().empty());
}

TEST(NetworkStatus, NetworkStatusReachability_SettingPinsTheAnswer) {
  Settings settings;
  settings.Set("network.reachable", "false");
  EXPECT_FALSE(NetworkStatus::FromSettings(settings).IsReachable());
  settings.Set("network.reachable", "true");
  NetworkStatus status = NetworkStatus::FromSettings(settings);
  EXPECT_TRUE(status.IsReachable());
  // The override wins over the setting, which still says true here.
  status.SetReachableOverride(false);
  EXPECT_FALSE(status.IsReachable());
  for (const std::string& address : NetworkStatus::Ipv4Addresses()) {
    SCOPED_TRACE(address);
    // rfind with position 0 matches only at the start, so it returns 0 just for addresses
    // beginning with "127.". A machine without other addresses gives an empty list and skips the
    // loop.
    EXPECT_NE(address.rfind("127.", 0), 0u);
    EXPECT_EQ(std::count(address.begin(), address.end(), '.'), 3);
  }
}

TEST(AppInfo, AppInfoPlatform_AndroidUnlessTheSettingSaysIos) {
  Settings settings;
  EXPECT_TRUE(AppInfo::FromSettings(settings).IsAndroid());
  settings.Set("platform", "iOS");
  EXPECT_TRUE(AppInfo::FromSettings(settings).IsIos());
  std::string warning;
  // The listener writes to a local string, so it must be removed before that string goes out of
  // scope. It keeps only the latest message.
  const int32_t token =
      Log::AddListener([&](const std::string& text, const std::string&, Log::Level) { warning = text; });
  settings.Set("platform", "windows");
  EXPECT_TRUE(AppInfo::FromSettings(settings).IsAndroid());
  Log::RemoveListener(token);
  EXPECT_NE(warning.find("\"platform\""), std::string::npos) << warning;
  EXPECT_EQ(warning.find("windows"), std::string::npos) << "a setting's value is never quoted";
  EXPECT_STREQ(AppInfo::Version(), FAIRWAY_VERSION);
}

TEST(AppServices, AppServicesOpenUrl_OnlyWebAddressesReachTheBrowser) {
  struct Case {
    const char* url;
    bool opened;
  };
  // The scheme is matched without regard to case, a scheme without a host is refused, and so is a
  // space or line break later in the address.
  static constexpr std::array<Case, 10> kCases = {{
      {"https://example.org/page?a=1", true},
      {"http://example.org", true},
      {"HTTPS://example.org", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"mailto:someone@example.org", false},
      {"https://", false},
      {"https://example.org/\n--flag", false},
      {"https://example.org/a b", false},
      {"", false},
  }};
  AppServices services;
  std::vector<std::string> opened;
  // The stub reports success, so a false result from OpenUrl comes from its own check and not from
  // the opener.
  services.SetUrlOpener([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.url);
    opened.clear();
    EXPECT_EQ(services.OpenUrl(c.url), c.opened);
    // A refused address must not reach the opener at all; returning false after calling it would
    // not be enough.
    EXPECT_EQ(opened.size(), c.opened ? 1u : 0u);
  }
}

TEST(AppServices, AppServicesClipboard_KeepsTextWithoutAWindow) {
  AppServices services;
  services.SetClipboard("copied");
  EXPECT_EQ(services.Clipboard(), "copied");
  // Quit only records the request. The process goes on, and the flag is there for the caller to
  // read.
  services.Quit();
  EXPECT_TRUE(services.QuitRequested());
}

}  // namespace
}  // namespace runtime::testing
