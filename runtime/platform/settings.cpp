// Settings file reading, flattening and typed lookups with their override order.
#include "runtime/platform/settings.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "runtime/core/bounded_file.h"
#include "runtime/core/json_outline.h"
#include "runtime/core/log.h"

namespace runtime {
namespace {

// Settings are a few kilobytes; a megabyte is no settings file of ours.
constexpr size_t kMaxFileBytes = 1024 * 1024;

// Walks the JSON depth first, adding one dotted name per object level: {"feed": {"key": "a"}, "n":
// 5} gives "feed.key" = "a" and "n" = "5".
void Flatten(const nlohmann::json& value, const std::string& prefix,
             std::map<std::string, std::string, std::less<>>& out) {
  if (value.is_object()) {
    for (const auto& [name, member] : value.items()) Flatten(member, prefix.empty() ? name : prefix + "." + name, out);
  } else if (value.is_string()) {
    out[prefix] = value.get<std::string>();
  } else if (value.is_null()) {
    // A null removes what an earlier load set, so a later file can bring a key back to its
    // default.
    out.erase(prefix);
  } else {
    // Numbers, booleans and arrays are kept as JSON text, such as "true" or "[1,2]"; the typed
    // getters parse it again at lookup.
    out[prefix] = value.dump();
  }
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace

// Compares whole keys, case included, so a new secret setting must be added to this list by its
// exact dotted name.
bool Settings::IsSecret(std::string_view key) {
  static constexpr std::array<std::string_view, 3> kSecrets = {"feed.key", "feed.iv_base64", "tracking.token"};
  for (auto secret : kSecrets) {
    if (secret == key) return true;
  }
  return false;
}

namespace {

// Writes into the caller's string so that its capacity can be reused. Keys differing only in
// punctuation share one variable: "a.b" and "a_b" both give FAIRWAY_A_B.
void WriteEnvironmentName(std::string_view key, std::string& name) {
  name.assign("FAIRWAY_");
  for (char c : key) {
    const auto byte = static_cast<unsigned char>(c);
    name.push_back(std::isalnum(byte) != 0 ? static_cast<char>(std::toupper(byte)) : '_');
  }
}

}  // namespace

std::string Settings::EnvironmentName(std::string_view key) {
  std::string name;
  WriteEnvironmentName(key, name);
  return name;
}

Result Settings::LoadFile(const std::string& path) {
  // `--settings /dev/zero` or a folder is refused before anything is read.
  auto text = BoundedFile::Read(path, kMaxFileBytes);
  if (!text) return Result::Fail(fmt::format("settings file {} could not be read ({})", path, text.error));
  return LoadText(*text, path);
}

Result Settings::LoadText(std::string_view json, std::string_view sourceName) {
  // Checked ahead of parsing, since Flatten calls itself once per nesting level and very deep
  // input could use up the stack.
  if (auto tooDeep = JsonOutline::TooDeepAt(json)) {
    return Result::Fail(JsonOutline::TooDeepMessage(fmt::format("settings file {}", sourceName), *tooDeep));
  }
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(json);
  } catch (const nlohmann::json::parse_error& e) {
    // Only the position is reported: the parser's own message quotes the input, which may hold a secret.
    return Result::Fail(fmt::format("settings file {} is not valid JSON at byte {}", sourceName, e.byte));
  } catch (const nlohmann::json::exception&) {
    // Reached by valid JSON whose number does not fit a double, such as 1e999.
    return Result::Fail(fmt::format("settings file {} holds a value out of range", sourceName));
  }
  if (!root.is_object()) return Result::Fail(fmt::format("settings file {} does not hold a JSON object", sourceName));
  // Reached after all checks passed, so a refused text changes nothing. Values merge over earlier
  // loads: same keys are replaced, the others stay.
  Flatten(root, "", file_);
  return {};
}

bool Settings::SetOverride(std::string_view assignment) {
  const size_t equals = assignment.find('=');
  // Splits at the first "=", so "a=b=c" sets "a" to "b=c". "a=" sets an empty value, while "=x" is
  // refused.
  if (equals == std::string_view::npos || equals == 0) return false;
  Set(assignment.substr(0, equals), assignment.substr(equals + 1));
  return true;
}

void Settings::Set(std::string_view key, std::string_view value) {
  overrides_.insert_or_assign(std::string(key), std::string(value));
}

void Settings::ClearOverride(std::string_view key) {
  if (auto it = overrides_.find(key); it != overrides_.end()) overrides_.erase(it);
}

bool Settings::Has(std::string_view key) const { return Find(key).has_value(); }

std::optional<std::string> Settings::Find(std::string_view key) const {
  // Presence decides, not content: an empty override still hides the environment and the file.
  if (auto it = overrides_.find(key); it != overrides_.end()) return it->second;
  // Kept per thread: a setting read every frame (the player's motion choice, say) allocates nothing once warm.
  thread_local std::string environmentName;
  WriteEnvironmentName(key, environmentName);
  // A variable set to nothing also counts as found. The text is copied at once because getenv's
  // storage belongs to the environment and may change later.
  if (const char* env = std::getenv(environmentName.c_str()); env != nullptr) return std::string(env);
  if (auto it = file_.find(key); it != file_.end()) return it->second;
  return std::nullopt;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
  auto value = Find(key);
  return value ? *value : std::string(fallback);
}

double Settings::GetNumber(std::string_view key, double fallback) const {
  auto value = Find(key);
  if (!value) return fallback;
  // strtod sets errno on a range error but never clears it, so an old ERANGE would spoil a good
  // value.
  errno = 0;
  char* end = nullptr;
  const double number = std::strtod(value->c_str(), &end);
  // The whole text must be used up: "12px" stops at "p" and is refused. The empty test is separate
  // because there end equals the start, and isfinite turns away "inf" and "nan", which strtod
  // accepts.
  if (value->empty() || end != value->c_str() + value->size() || errno == ERANGE || !std::isfinite(number)) {
    WarnOnce(key, "a number");
    return fallback;
  }
  return number;
}

int64_t Settings::GetInt(std::string_view key, int64_t fallback) const {
  auto value = Find(key);
  if (!value) return fallback;
  errno = 0;
  char* end = nullptr;
  // Base 10 reads "010" as 10, while "0x10" and "3.0" stop early and give the fallback.
  const long long number = std::strtoll(value->c_str(), &end, 10);
  if (value->empty() || end != value->c_str() + value->size() || errno == ERANGE) {
    WarnOnce(key, "a whole number");
    return fallback;
  }
  return number;
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
  auto value = Find(key);
  if (!value) return fallback;
  const std::string lower = Lower(*value);
  if (lower == "true" || lower == "1" || lower == "yes" || lower == "on") return true;
  if (lower == "false" || lower == "0" || lower == "no" || lower == "off") return false;
  WarnOnce(key, "true or false");
  return fallback;
}

void Settings::WarnOnce(std::string_view key, std::string_view expected) const {
  // The set remembers key and expected type together, so a key misread both as a number and as a
  // boolean warns once for each. It is mutable so that the const getters can record warnings.
  if (!warned_.emplace(fmt::format("{}|{}", key, expected)).second) return;
  Log::Warning(fmt::format("Setting \"{}\" is not {}; using its default.", key, expected));
}

}  // namespace runtime
