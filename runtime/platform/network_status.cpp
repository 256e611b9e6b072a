// getifaddrs walks behind NetworkStatus.
#include "runtime/platform/network_status.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include "runtime/platform/settings.h"

namespace runtime {

NetworkStatus NetworkStatus::FromSettings(const Settings& settings) {
  NetworkStatus status;
  const std::string pinned = settings.GetString("network.reachable", "auto");
  if (pinned != "auto" && !pinned.empty()) status.override_ = settings.GetBool("network.reachable", true);
  return status;
}

bool NetworkStatus::IsReachable() const {
  if (override_) return *override_;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return false;
  bool reachable = false;
  for (ifaddrs* entry = list; entry != nullptr && !reachable; entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr) continue;
    const int family = entry->ifa_addr->sa_family;
    const unsigned flags = entry->ifa_flags;
    reachable = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 &&
                (flags & IFF_LOOPBACK) == 0;
  }
  ::freeifaddrs(list);
  return reachable;
}

std::vector<std::string> NetworkStatus::Ipv4Addresses() {
  std::vector<std::string> addresses;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return addresses;
  for (ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
    if ((entry->ifa_flags & IFF_LOOPBACK) != 0 || (entry->ifa_flags & IFF_UP) == 0) continue;
    char text[INET_ADDRSTRLEN] = {};
    const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
    if (::inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) != nullptr) addresses.emplace_back(text);
  }
  ::freeifaddrs(list);
  return addresses;
}

}  // namespace runtime
