// Reading and writing the player's app preferences as one flat JSON object of switches.
#include "runtime/platform/preferences.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "runtime/core/log.h"
#include "runtime/platform/text_file.h"

namespace runtime {

Preferences::Preferences(std::string path) : path_(std::move(path)) {
  if (path_.empty() || !TextFile::Exists(path_)) return;
  auto text = TextFile::Read(path_);
  if (!text) {
    Log::Warning(fmt::format("The preferences could not be read ({}); the defaults hold", text.error));
    return;
  }
  const nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
  if (!root.is_object()) {
    Log::Warning(fmt::format("{} is not a JSON object; the defaults hold until a preference changes", kFileName));
    return;
  }
  for (const auto& [key, value] : root.items()) {
    if (value.is_boolean()) values_[key] = value.get<bool>();
  }
}

bool Preferences::GetBool(std::string_view key, bool fallback) const {
  const auto found = values_.find(key);
  return found != values_.end() ? found->second : fallback;
}

void Preferences::SetBool(std::string_view key, bool value) {
  const auto found = values_.find(key);
  if (found != values_.end() && found->second == value) return;
  values_[std::string(key)] = value;
  if (path_.empty()) return;
  nlohmann::ordered_json root = nlohmann::ordered_json::object();
  for (const auto& [name, on] : values_) root[name] = on;
  if (Result written = TextFile::WriteAtomic(path_, root.dump(2) + "\n"); !written) {
    Log::Warning(fmt::format("The preferences could not be saved: {}", written.error));
  }
}

}  // namespace runtime
