// Reading the compiled string tables and matching them to the player's locales.
#include "runtime/ui/string_table.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <nlohmann/json.hpp>

#include "runtime/core/assets.h"
#include "runtime/core/log.h"

namespace runtime {
namespace {

// Keeps one translation table for the whole process and serves every lookup from it. Match turns
// the player's locales into a listed code, Use checks a code against Languages and reads its file,
// and UseText parses that text and fills the map that Translate searches. A switch resets to
// English before it fills anything, so a failure at any step leaves plain English and not a
// half-filled table.
struct State {
  std::string code = "en";
  std::map<std::string, std::string, std::less<>> strings;
  uint32_t generation = 1;
  std::vector<StringTable::Language> languages;
  bool listed = false;
};

State& Current() {
  static State state;
  return state;
}

// "pt-BR", "pt_BR.UTF-8" and "pt_br@euro" all read as "pt_BR"; "C" and "POSIX" as English.
std::string Normalise(std::string_view locale) {
  // With neither character present both finds give npos, and substr then keeps the whole locale.
  locale = locale.substr(0, std::min(locale.find('.'), locale.find('@')));
  std::string language;
  std::string region;
  bool inRegion = false;
  for (char each : locale) {
    if (each == '-' || each == '_') {
      // Later separators are dropped too: "zh-Hans-CN" becomes "zh_HANSCN".
      inRegion = true;
      continue;
    }
    // toupper and tolower are undefined for negative values, which a plain char can hold.
    const auto letter = static_cast<unsigned char>(each);
    if (inRegion) {
      region += static_cast<char>(std::toupper(letter));
    } else {
      language += static_cast<char>(std::tolower(letter));
    }
  }
  if (language == "c" || language == "posix") return "en";
  return region.empty() ? language : language + "_" + region;
}

std::string_view LanguageOf(std::string_view code) { return code.substr(0, code.find('_')); }

void ResetToEnglish() {
  State& state = Current();
  // Goes up even when English was already in use or the switch then fails, so a changed number
  // means "look again", not "another language".
  ++state.generation;
  state.strings.clear();
  state.code = "en";
}

}  // namespace

const std::vector<StringTable::Language>& StringTable::Languages() {
  State& state = Current();
  if (state.listed) return state.languages;
  // Set before the read, so a missing or malformed list is tried and warned about once, and later
  // calls return what was gathered.
  state.listed = true;
  state.languages = {{"en", "English"}};
  auto text = Assets::ReadText("locale/languages.json");
  if (!text) {
    Log::Warning(fmt::format("No translations: {}", text.error));
    return state.languages;
  }
  // With exceptions off, bad JSON gives a discarded value, which fails the array check below.
  const nlohmann::json list = nlohmann::json::parse(*text, nullptr, false);
  if (!list.is_array()) {
    Log::Warning("locale/languages.json: expected a list of languages; the game stays in English");
    return state.languages;
  }
  for (const auto& entry : list) {
    if (!entry.is_object() || !entry.contains("code") || !entry["code"].is_string() || !entry.contains("name") ||
        !entry["name"].is_string()) {
      Log::Warning("locale/languages.json: an entry without a code and a name is left out");
      continue;
    }
    state.languages.push_back({entry["code"].get<std::string>(), entry["name"].get<std::string>()});
  }
  return state.languages;
}

Result StringTable::Use(std::string_view code) {
  if (code.empty() || code == "en") {
    ResetToEnglish();
    return {};
  }
  // Only a listed code makes a path: a code read from a settings file never names another file.
  const std::vector<Language>& languages = Languages();
  // The comparison is exact: "pt-BR" fails where "pt_BR" is listed, so locales go through Match
  // first.
  if (std::none_of(languages.begin(), languages.end(), [&](const Language& each) { return each.code == code; })) {
    ResetToEnglish();
    return Result::Fail(fmt::format("No {} translation in locale/languages.json, the game stays in English", code));
  }
  const std::string path = fmt::format("locale/{}.json", code);
  auto text = Assets::ReadText(path);
  if (!text) {
    ResetToEnglish();
    return Result::Fail(fmt::format("No {} translation, the game stays in English: {}", code, text.error));
  }
  return UseText(code, *text, path);
}

Result StringTable::UseText(std::string_view code, std::string_view json, std::string_view sourceName) {
  ResetToEnglish();
  State& state = Current();
  if (code.empty() || code == "en") return {};
  const nlohmann::json table = nlohmann::json::parse(json, nullptr, false);
  if (!table.is_object() || !table.contains("strings") || !table["strings"].is_object()) {
    return Result::Fail(fmt::format("{}: expected an object with \"strings\"; the game stays in English", sourceName));
  }
  for (const auto& [english, translated] : table["strings"].items()) {
    // An empty translation is one still to be written: English shows.
    if (translated.is_string() && !translated.get_ref<const std::string&>().empty()) {
      state.strings.emplace(english, translated.get<std::string>());
    }
  }
  // Set only once the table is accepted; until then the reset has left "en".
  state.code = std::string(code);
  return {};
}

const std::string& StringTable::Code() { return Current().code; }

std::string_view StringTable::Translate(std::string_view english) {
  const State& state = Current();
  if (state.strings.empty()) return english;
  const auto found = state.strings.find(english);
  // The view points into the map or at the caller's own text, so a translated one must not be kept
  // across a switch, which clears the map.
  return found != state.strings.end() ? std::string_view(found->second) : english;
}

uint32_t StringTable::Generation() { return Current().generation; }

std::string StringTable::Match(const std::vector<std::string>& locales) {
  const std::vector<Language>& languages = Languages();
  // The order of locales outranks exactness: with "de" and "pt_BR" listed, {"pt_PT", "de"} gives
  // "pt_BR", because the first locale's language match returns before "de" is tried.
  for (const std::string& locale : locales) {
    const std::string wanted = Normalise(locale);
    if (wanted.empty()) continue;
    // English has no table to find, so it ends the search here: {"en_US", "de"} gives "en" even
    // when "de" is listed.
    if (LanguageOf(wanted) == "en") return "en";
    for (const Language& language : languages) {
      if (language.code == wanted) return language.code;
    }
    for (const Language& language : languages) {
      // Among several regions of one language, the first in the list wins.
      if (LanguageOf(language.code) == LanguageOf(wanted)) return language.code;
    }
  }
  return "en";
}

}  // namespace runtime
