// Reads the platform identity setting.
#include "runtime/platform/app_info.h"

#include <cctype>

#include <fmt/format.h>

#include "runtime/core/log.h"
#include "runtime/platform/settings.h"

namespace runtime {

AppInfo AppInfo::FromSettings(const Settings& settings) {
  AppInfo info;
  std::string name = settings.GetString("platform", "android");
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (name == "ios" || name == "iphoneplayer") {
    info.platform_ = Platform::IPhonePlayer;
  } else if (name != "android") {
    Log::Warning(fmt::format("Unknown platform \"{}\" in the settings; playing as Android.", name));
  }
  return info;
}

const char* AppInfo::PlatformName(Platform platform) {
  switch (platform) {
    case Platform::Android:
      return "Android";
    case Platform::IPhonePlayer:
      return "IPhonePlayer";
  }
  return "Android";
}

}  // namespace runtime
