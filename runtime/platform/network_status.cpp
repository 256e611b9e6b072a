// getifaddrs walks behind NetworkStatus.
#include "runtime/platform/network_status.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include "runtime/platform/settings.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace runtime {

// Answers whether the device is online and which IPv4 addresses it has, from pinned settings or
// the live interface list. FromSettings reads the settings once into two optionals; a filled
// optional makes IsReachable or DeviceIpv4Addresses answer from it, and an unset one leads to a
// fresh interface walk per call. Later changes to the settings therefore do not reach an object
// already built.
NetworkStatus NetworkStatus::FromSettings(const Settings& settings) {
  NetworkStatus status;
  const std::string pinned = settings.GetString("network.reachable", "auto");
  // A pinned text that does not read as a boolean, such as "maybe", still fills the override, with
  // the fallback true.
  if (pinned != "auto" && !pinned.empty()) status.override_ = settings.GetBool("network.reachable", true);
  if (const auto listed = settings.Find("network.ipv4_addresses")) {
    std::vector<std::string> addresses;
    size_t start = 0;
    // With <=, an empty setting still takes one pass: start 0, comma 0, an empty entry dropped,
    // then start 1 ends the loop.
    while (start <= listed->size()) {
      size_t comma = listed->find(',', start);
      if (comma == std::string::npos) comma = listed->size();
      std::string entry = listed->substr(start, comma - start);
      entry.erase(0, entry.find_first_not_of(" \t"));
      // For a blank entry the search gives npos, and npos + 1 wraps to 0, so the erase stays in
      // range.
      entry.erase(entry.find_last_not_of(" \t") + 1);
      // The list stands in for the device's IPv4 addresses, so anything else in it (an IPv6 address, a typo) is
      // left out rather than sent in the IPv4 field.
      in_addr parsed{};
      if (!entry.empty() && ::inet_pton(AF_INET, entry.c_str(), &parsed) == 1) addresses.push_back(std::move(entry));
      start = comma + 1;
    }
    // Assigned even when no entry survived: an empty list means "no addresses", while an unset
    // optional means "ask the system".
    status.addressesOverride_ = std::move(addresses);
  }
  return status;
}

std::vector<std::string> NetworkStatus::DeviceIpv4Addresses() const {
  return addressesOverride_ ? *addressesOverride_ : Ipv4Addresses();
}

bool NetworkStatus::IsReachable() const {
  if (override_) return *override_;
#if defined(__EMSCRIPTEN__)
  // A page sees no network interfaces; the browser says whether it is online.
  return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
#endif
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return false;
  bool reachable = false;
  for (ifaddrs* entry = list; entry != nullptr && !reachable; entry = entry->ifa_next) {
    // getifaddrs may list an interface without an address, so the pointer is tested before its
    // family is read.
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
