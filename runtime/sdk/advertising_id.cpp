// Keeps the stand-in advertising id as a version-4 UUID text in the data folder.
#include "runtime/sdk/advertising_id.h"

#include <array>

#include <fmt/format.h>

#include "runtime/core/log.h"
#include "runtime/platform/app_info.h"
#include "runtime/platform/data_folder.h"
#include "runtime/platform/secure_random.h"
#include "runtime/platform/settings.h"
#include "runtime/platform/text_file.h"

namespace runtime {
namespace {

// Keeps one random identifier in a file and hands out the same one until it is reset. While
// available, GetId reads the file on each call, and when that yields nothing IsUuid accepts, it
// makes a fresh id and stores it before returning it. Reset just removes the file and leaves the
// next GetId to make another.
std::optional<std::string> NewUuid() {
  std::array<unsigned char, 16> bytes{};
  if (!FillSecureRandom(bytes.data(), bytes.size())) return std::nullopt;
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Dashes before bytes 4, 6, 8 and 10 land at text positions 8, 13, 18 and 23, where IsUuid
    // expects them.
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
    text += fmt::format("{:02x}", bytes[i]);
  }
  return text;
}

bool IsUuid(const std::string& text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

AdvertisingId::AdvertisingId(const Settings& settings, const AppInfo& app, const DataFolder& folder)
    : path_(folder.File("AdvertisingId.dat")),
      available_(app.IsAndroid() && settings.GetBool("advertising_id.available", true)),
      limitTracking_(settings.GetBool("advertising_id.limit_tracking", false)) {}

std::optional<std::string> AdvertisingId::GetId() {
  if (!available_) return std::nullopt;
  if (auto kept = TextFile::Read(path_); kept && IsUuid(*kept)) return *kept;
  auto fresh = NewUuid();
  if (!fresh) return std::nullopt;
  if (const Result written = TextFile::WriteAtomic(path_, *fresh); !written) {
    Log::Warning(fmt::format("The advertising id cannot be kept: {}", written.error));
    // An id that was not stored is withheld, because a later call could not find it and would make
    // a different one.
    return std::nullopt;
  }
  return fresh;
}

void AdvertisingId::Reset() { TextFile::Remove(path_); }

}  // namespace runtime
