// The advertising-id bridge: a random id kept in the data folder, resettable, with a limit-tracking switch.
#pragma once

#include <optional>
#include <string>

namespace runtime {

class AppInfo;
class DataFolder;
class Settings;

class AdvertisingId {
 public:
  // "advertising_id.available" = false plays a device without the ads services; "advertising_id.limit_tracking"
  // sets the switch's start value.
  AdvertisingId(const Settings& settings, const AppInfo& app, const DataFolder& folder);

  // The id as the bridge's getId gives it, or empty when the bridge fails (not Android, services missing, the
  // id cannot be kept). Made on first use and kept across runs.
  std::optional<std::string> GetId();
  // A new random id, as resetting it in the system settings does.
  void Reset();
  bool IsLimitAdTrackingEnabled() const { return limitTracking_; }
  void SetLimitAdTracking(bool limit) { limitTracking_ = limit; }

 private:
  std::string path_;
  bool available_ = true;
  bool limitTracking_ = false;
};

}  // namespace runtime
