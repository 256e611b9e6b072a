// The one owner of the platform services, made by the host after reading the settings and reached by the game
// through Current().
#pragma once

#include <memory>

#include "runtime/platform/app_info.h"
#include "runtime/platform/app_services.h"
#include "runtime/platform/data_folder.h"
#include "runtime/platform/device_info.h"
#include "runtime/platform/http_client.h"
#include "runtime/platform/network_status.h"
#include "runtime/platform/preferences.h"
#include "runtime/platform/settings.h"

namespace runtime {

class PlatformServices {
 public:
  // Takes the settings as loaded and overridden by the host; the newest instance becomes Current().
  explicit PlatformServices(Settings settings);
  ~PlatformServices();
  PlatformServices(const PlatformServices&) = delete;
  PlatformServices& operator=(const PlatformServices&) = delete;

  static PlatformServices& Current();
  static PlatformServices* CurrentOrNull();

  const Settings& GetSettings() const { return settings_; }
  Settings& GetSettings() { return settings_; }
  const AppInfo& GetAppInfo() const { return appInfo_; }
  const DataFolder& GetDataFolder() const { return dataFolder_; }
  HttpClient& Http() { return http_; }
  NetworkStatus& Network() { return network_; }
  DeviceInfo& Device() { return device_; }
  AppServices& App() { return app_; }
  Preferences& Prefs() { return preferences_; }

  // Once per frame, before the routines run, so a routine sees a request finish in the frame it finished.
  void Poll() { http_.Poll(); }

 private:
  Settings settings_;
  AppInfo appInfo_;
  DataFolder dataFolder_;
  HttpClient http_;
  NetworkStatus network_;
  DeviceInfo device_;
  AppServices app_;
  Preferences preferences_;
  PlatformServices* previous_ = nullptr;
};

}  // namespace runtime
