// The game's settings: a JSON file, overridden by FAIRWAY_<KEY> environment variables, overridden by the
// command line. Outside addresses, the feed cipher's key and IV, the tracking token and the platform live here.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "runtime/core/result.h"

namespace runtime {

class Settings {
 public:
  // Keys of the values that must never reach a log, the screen or an error text.
  static bool IsSecret(std::string_view key);
  // "feed.key" reads from FAIRWAY_FEED_KEY: upper case, every character that is not a letter or digit as "_".
  static std::string EnvironmentName(std::string_view key);

  // Nested objects flatten to dotted keys ({"feed": {"key": …}} is "feed.key"). A missing or broken file leaves
  // the values read so far and gives a message naming the file; the game then runs on its defaults.
  Result LoadFile(const std::string& path);
  Result LoadText(std::string_view json, std::string_view sourceName);

  // A command-line "key=value"; false (and nothing set) when there is no "=" or the key is empty.
  bool SetOverride(std::string_view assignment);
  void Set(std::string_view key, std::string_view value);
  void ClearOverride(std::string_view key);

  bool Has(std::string_view key) const;
  // Where a value comes from, strongest first: override, environment, file; else the default.
  std::optional<std::string> Find(std::string_view key) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  // A value that does not read as the type gives the default and one warning naming the key (never the value).
  double GetNumber(std::string_view key, double fallback) const;
  int64_t GetInt(std::string_view key, int64_t fallback) const;
  bool GetBool(std::string_view key, bool fallback) const;

 private:
  void WarnOnce(std::string_view key, std::string_view expected) const;

  std::map<std::string, std::string, std::less<>> file_;
  std::map<std::string, std::string, std::less<>> overrides_;
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace runtime
