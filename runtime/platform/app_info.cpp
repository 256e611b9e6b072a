// Reads the platform identity setting.
#include "runtime/platform/app_info.h"

#include <cctype>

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
    // Named by its key only, as every settings message is: values are never quoted.
    Log::Warning("Setting \"platform\" is neither android nor ios; playing as Android.");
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
