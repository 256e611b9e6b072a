// Who the game is and which platform it plays: product name and version from the build, platform from settings.
#pragma once

#include <cstdint>
#include <string>

namespace runtime {

class Settings;

class AppInfo {
 public:
  // The desktop build is the Android variant; "platform" = "ios" exercises the iOS branches.
  enum class Platform : int32_t { Android, IPhonePlayer };

  static AppInfo FromSettings(const Settings& settings);

  static const char* ProductName() { return FAIRWAY_PRODUCT_NAME; }
  static const char* Version() { return FAIRWAY_VERSION; }
  static const char* PlatformName(Platform platform);

  Platform GetPlatform() const { return platform_; }
  bool IsAndroid() const { return platform_ == Platform::Android; }
  bool IsIos() const { return platform_ == Platform::IPhonePlayer; }

 private:
  Platform platform_ = Platform::Android;
};

}  // namespace runtime
