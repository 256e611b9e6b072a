// Reachability and the device's own IPv4 addresses, both read from the interface list (no DNS query).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace runtime {

class Settings;

class NetworkStatus {
 public:
  // "network.reachable" = "true" or "false" pins the answer (the headless host and tests); otherwise it is read
  // from the interfaces.
  static NetworkStatus FromSettings(const Settings& settings);

  // True when some non-loopback interface is up and running with an address.
  bool IsReachable() const;
  void SetReachableOverride(std::optional<bool> reachable) { override_ = reachable; }

  // Dotted texts in the order the system lists its interfaces; loopback addresses are left out.
  static std::vector<std::string> Ipv4Addresses();
  // The device's own addresses as the game sees them: "network.ipv4_addresses" (a comma list, empty for none)
  // replaces the interface list where it is set.
  std::vector<std::string> DeviceIpv4Addresses() const;

 private:
  std::optional<bool> override_;
  std::optional<std::vector<std::string>> addressesOverride_;
};

}  // namespace runtime
