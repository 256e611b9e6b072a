// Reads device facts from /etc, /sys, /proc and the allocator.
#include "runtime/platform/device_info.h"

#include <malloc.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include <fmt/format.h>

#include "runtime/core/log.h"
#include "runtime/platform/data_folder.h"
#include "runtime/platform/secure_random.h"
#include "runtime/platform/settings.h"
#include "runtime/platform/sha256.h"
#include "runtime/platform/text_file.h"

namespace runtime {
namespace {

// Gathers facts about the machine from system files, libc calls and settings, with fallbacks for a
// missing model, processor name or memory size. Create fills in the model, from the setting or the
// firmware files, and the unique id, which MachineId finds or makes and HashId turns into a
// digest. The other public readers are static, keep no state and query the system again on each
// call.
std::string FirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  if (in) std::getline(in, line);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\n')) line.pop_back();
  return line;
}

// Two digits per byte, high half first, so 0xA7 becomes "a7". The result is empty when the random
// source fails.
std::string RandomHex(size_t bytes) {
  std::string raw(bytes, '\0');
  if (!FillSecureRandom(raw.data(), raw.size())) return {};
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (char c : raw) {
    const auto byte = static_cast<unsigned char>(c);
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 15]);
  }
  return text;
}

// Only lower-case digits pass, so an empty or half-written id file is refused. The 32 digits of
// RandomHex(16) fit the range, which lets a kept id be accepted again on the next start.
bool IsHexId(const std::string& text) {
  if (text.size() < 16 || text.size() > 128) return false;
  for (char c : text) {
    if ((c < '0' || c > '9') && (c < 'a' || c > 'f')) return false;
  }
  return true;
}

// The machine's id, or one of our own kept in the data folder.
std::string MachineId(const DataFolder& folder) {
  for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    std::string id = FirstLine(path);
    if (IsHexId(id)) return id;
  }
  const std::string kept = folder.File("DeviceId.dat");
  if (auto text = TextFile::Read(kept); text && IsHexId(*text)) return *text;
  std::string fresh = RandomHex(16);
  // A failed write costs only the warning: the fresh id still serves this run, but the next start
  // will not find it.
  if (const Result written = TextFile::WriteAtomic(kept, fresh); !written) {
    Log::Warning(fmt::format("The device id is not kept: {}", written.error));
  }
  return fresh;
}

}  // namespace

// The format string is part of the id: changing the separator, the label or the product name gives
// every device a new one.
std::string DeviceInfo::HashId(const std::string& machineId) {
  return Sha256::Hex(fmt::format("{}|device-id|{}", FAIRWAY_PRODUCT_NAME, machineId));
}

DeviceInfo DeviceInfo::Create(const Settings& settings, const DataFolder& folder) {
  DeviceInfo info;
  info.model_ = settings.GetString("device.model");
  if (info.model_.empty()) {
    const std::string product = FirstLine("/sys/class/dmi/id/product_name");
    const std::string vendor = FirstLine("/sys/class/dmi/id/sys_vendor");
    if (product.empty()) {
      info.model_ = "Linux PC";
    } else {
      info.model_ = vendor.empty() ? product : fmt::format("{} ({})", product, vendor);
    }
  }
  info.uniqueId_ = HashId(MachineId(folder));
  return info;
}

DeviceInfo::Memory DeviceInfo::ReadMemory() {
#if defined(__EMSCRIPTEN__)
  // The browser build's allocator (dlmalloc) keeps the older counters.
  const struct mallinfo counters = mallinfo();
#else
  const struct mallinfo2 counters = mallinfo2();
#endif
  Memory memory;
  // Blocks mapped directly from the system (hblkhd) are counted in neither arena nor uordblks, so
  // they are added to both sums. With arena 10, uordblks 6 and hblkhd 4, reserved is 14 and
  // allocated 10.
  memory.reservedBytes = counters.arena + counters.hblkhd;
  memory.allocatedBytes = counters.uordblks + counters.hblkhd;
  return memory;
}

int64_t DeviceInfo::SystemMemoryMb() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  // sysconf gives -1 for a value it cannot tell; the result is then 0, meaning unknown.
  if (pages <= 0 || pageSize <= 0) return 0;
  // Widened before multiplying, so the byte count does not overflow a 32-bit long. 4194304 pages
  // of 4096 bytes give 16384.
  return static_cast<int64_t>(pages) * pageSize / (1024 * 1024);
}

std::string DeviceInfo::OperatingSystem() {
  utsname name{};
  if (::uname(&name) != 0) return "Linux";
  return fmt::format("{} {}", name.sysname, name.release);
}

std::string DeviceInfo::ProcessorType() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("model name", 0) == 0) {
      const size_t colon = line.find(':');
      // Skips the colon and the space after it. The bound keeps substr from throwing on a line
      // that ends at the colon.
      if (colon != std::string::npos && colon + 2 <= line.size()) return line.substr(colon + 2);
    }
  }
  return "Unknown processor";
}

int32_t DeviceInfo::ProcessorCount() {
  const unsigned count = std::thread::hardware_concurrency();
  // The standard library reports 0 when it cannot tell the count.
  return count == 0 ? 1 : static_cast<int32_t>(count);
}

}  // namespace runtime
