// The advertising-id bridge: kept across runs, reset on request, missing where the services are.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "runtime/platform/app_info.h"
#include "runtime/platform/data_folder.h"
#include "runtime/platform/settings.h"
#include "runtime/sdk/advertising_id.h"

namespace runtime::testing {
namespace {

// Gives each test its own empty folder, so an id stored by one test cannot turn up in another.
class AdvertisingIdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/fairway-adid-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string folder_;
};

TEST_F(AdvertisingIdTest, AdvertisingId_KeptAcrossRunsAndNewAfterReset) {
  Settings settings;
  const DataFolder folder(folder_);
  const AppInfo app = AppInfo::FromSettings(settings);
  AdvertisingId first(settings, app, folder);
  const auto id = first.GetId();
  ASSERT_TRUE(id.has_value());
  // A UUID as text is 32 hex digits and four hyphens; index 14 opens the third group and holds the
  // version, 4 for a random one.
  EXPECT_EQ(id->size(), 36u);
  EXPECT_EQ((*id)[14], '4');
  // A second object over the same folder plays the part of the next run.
  AdvertisingId again(settings, app, folder);
  EXPECT_EQ(again.GetId(), id);
  again.Reset();
  const auto fresh = again.GetId();
  ASSERT_TRUE(fresh.has_value());
  EXPECT_NE(*fresh, *id);
  EXPECT_FALSE(again.IsLimitAdTrackingEnabled());
  again.SetLimitAdTracking(true);
  EXPECT_TRUE(again.IsLimitAdTrackingEnabled());
}

TEST_F(AdvertisingIdTest, AdvertisingId_FailsOffAndroidOrWithoutTheServices) {
  const DataFolder folder(folder_);
  Settings ios;
  ios.Set("platform", "ios");
  EXPECT_FALSE(AdvertisingId(ios, AppInfo::FromSettings(ios), folder).GetId().has_value());
  // The platform is left at its default here, so only the availability setting can withhold the
  // id.
  Settings missing;
  missing.Set("advertising_id.available", "false");
  EXPECT_FALSE(AdvertisingId(missing, AppInfo::FromSettings(missing), folder).GetId().has_value());
}

}  // namespace
}  // namespace runtime::testing
