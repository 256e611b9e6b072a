// Builds the platform services in dependency order and keeps the current-instance chain.
#include "runtime/platform/platform_services.h"

#include <cstdlib>

#include "runtime/core/log.h"

namespace runtime {
namespace {
// Holds the innermost living PlatformServices; the constructor saves the old value in previous_
// and the destructor puts it back, so nested instances must end in reverse order of their making.
PlatformServices* gCurrent = nullptr;
}  // namespace

// Members are built in the header's order, not this list's: settings_ comes first because the
// others read it, and dataFolder_ precedes device_ and preferences_, which take it.
PlatformServices::PlatformServices(Settings settings)
    : settings_(std::move(settings)),
      appInfo_(AppInfo::FromSettings(settings_)),
      dataFolder_(DataFolder::FromSettings(settings_)),
      http_(HttpClient::OptionsFromSettings(settings_)),
      network_(NetworkStatus::FromSettings(settings_)),
      device_(DeviceInfo::Create(settings_, dataFolder_)),
      preferences_(dataFolder_.Usable() ? dataFolder_.Path() : std::string(), settings_),
      previous_(gCurrent) {
  app_.SetHeadless(settings_.GetBool("headless", false));
  gCurrent = this;
}

PlatformServices::~PlatformServices() {
  if (gCurrent == this) gCurrent = previous_;
}

PlatformServices* PlatformServices::CurrentOrNull() { return gCurrent; }

PlatformServices& PlatformServices::Current() {
  if (gCurrent == nullptr) {
    Log::Error("Platform services used before the host made them.");
    std::abort();
  }
  return *gCurrent;
}

}  // namespace runtime
