// The save file codec: the record's writer and hash, and a member-by-member forgiving reader.
#include "game/core/save_file.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "game/core/save_text_writer.h"
#include "runtime/core/json_outline.h"

namespace game {
namespace {

// Floats as the record holds them, so the 0.8 the writer wrote reads back to the same 32-bit value.
using SaveJson =
    nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

template <class T>
struct IsStdArray : std::false_type {};
template <class T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

template <class I>
bool ReadInteger(const SaveJson& j, I& out) {
  constexpr auto kMin = std::numeric_limits<I>::min();
  constexpr auto kMax = std::numeric_limits<I>::max();
  if (j.is_number_unsigned()) {
    const uint64_t value = j.get<uint64_t>();
    out = value > static_cast<uint64_t>(kMax) ? kMax : static_cast<I>(value);
    return true;
  }
  if (j.is_number_integer()) {
    const int64_t value = j.get<int64_t>();
    out = value < static_cast<int64_t>(kMin) ? kMin : value > static_cast<int64_t>(kMax) ? kMax : static_cast<I>(value);
    return true;
  }
  if (j.is_number_float()) {
    const double value = static_cast<double>(j.get<float>());
    if (std::isnan(value)) return false;
    if (value <= static_cast<double>(kMin)) {
      out = kMin;
    } else if (value >= static_cast<double>(kMax)) {
      out = kMax;
    } else {
      out = static_cast<I>(value);
    }
    return true;
  }
  return false;
}

template <class M>
void ReadMember(const SaveJson& j, M& out) {
  if constexpr (std::is_same_v<M, std::string>) {
    if (j.is_string()) out = j.get<std::string>();
  } else if constexpr (std::is_same_v<M, bool>) {
    if (j.is_boolean()) out = j.get<bool>();
  } else if constexpr (std::is_same_v<M, float>) {
    if (j.is_number()) {
      const float value = j.get<float>();
      if (std::isfinite(value)) out = value;
    }
  } else if constexpr (std::is_enum_v<M>) {
    int32_t value = 0;
    if (ReadInteger(j, value)) out = static_cast<M>(value);
  } else if constexpr (std::is_integral_v<M>) {
    ReadInteger(j, out);
  } else if constexpr (IsStdArray<M>::value) {
    if (!j.is_array()) return;
    M values{};
    for (size_t i = 0; i < values.size() && i < j.size(); ++i) values[i] = j[i].is_boolean() && j[i].get<bool>();
    out = values;
  } else {
    static_assert(std::is_same_v<M, std::vector<int32_t>>);
    if (!j.is_array()) return;
    M values;
    for (const auto& element : j) {
      int32_t value = 0;
      if (ReadInteger(element, value)) values.push_back(value);
    }
    out = std::move(values);
  }
}

// Values any reader of the record may rely on.
void BringIntoRange(SaveGameData& data) {
  data.OwnShopItemArray[0] = true;
  const int32_t equipped = data.CurrentEquippedShopItem;
  if (equipped < 0 || equipped >= static_cast<int32_t>(SaveGameData::kShopItemCount) ||
      !data.OwnShopItemArray[static_cast<size_t>(equipped)]) {
    data.CurrentEquippedShopItem = 0;
  }
  const auto age = static_cast<int32_t>(data.AgeRangeType);
  if (age < 0 || age > 2) data.AgeRangeType = AgeRangeType::None;
  const auto volume = [](float& value) {
    value = std::isfinite(value) ? std::fmin(std::fmax(value, 0.0f), 1.0f) : 1.0f;
  };
  volume(data.BackgroundMusicVolume);
  volume(data.SoundEffectsVolume);
}

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.substr(0, SaveFile::kByteOrderMark.size()) == SaveFile::kByteOrderMark) {
    text.remove_prefix(SaveFile::kByteOrderMark.size());
  }
  return text;
}

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

size_t SkipWhiteSpace(std::string_view text, size_t at) {
  while (at < text.size() && IsWhiteSpace(text[at])) ++at;
  return at;
}

// The hash ends at the last "HashOfContents"; it vouches for the whole file only when that is the name of the
// last member, followed by nothing but its plain string value and the closing brace. Members appended after it,
// or a last key spelt with escapes so the cut falls earlier, leave text outside the hash.
bool NothingOutsideTheHash(std::string_view text) {
  const size_t name = text.rfind(SaveFile::kHashMember);
  if (name == std::string_view::npos) return false;
  size_t at = name + SaveFile::kHashMember.size();
  const auto take = [&](char c) {
    at = SkipWhiteSpace(text, at);
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
  };
  if (at >= text.size() || text[at++] != '"') return false;
  if (!take(':') || !take('"')) return false;
  while (at < text.size() && text[at] != '"' && text[at] != '\\') ++at;
  if (!take('"') || !take('}')) return false;
  return SkipWhiteSpace(text, at) == text.size();
}

}  // namespace

std::string SaveFile::Serialize(const SaveGameData& data) {
  std::string text;
  SaveTextWriter::Write(data, text);
  return text;
}

std::string_view SaveFile::HashedText(std::string_view text) {
  // The rule of StringExtension::RemoveEverythingAfterLast, kept as a view: no copy of the text per save.
  text = WithoutByteOrderMark(text);
  const size_t name = text.rfind(kHashMember);
  if (name == std::string_view::npos || name == 0) return text;
  return text.substr(0, name + kHashMember.size());
}

runtime::Sha256::HexDigest SaveFile::ContentDigest(std::string_view text) {
  return runtime::Sha256::HexDigits(HashedText(text));
}

std::string SaveFile::ContentHash(std::string_view text) {
  const runtime::Sha256::HexDigest digest = ContentDigest(text);
  return std::string(digest.data(), digest.size());
}

std::string SaveFile::Sign(SaveGameData& data) {
  std::string text;
  SignInto(data, text);
  return text;
}

void SaveFile::SignInto(SaveGameData& data, std::string& text) {
  // The hash covers the text up to the member's name; an old value that itself holds the name (an edited file)
  // would move that cut point, so the old value goes before hashing.
  data.HashOfContents.clear();
  SaveTextWriter::Write(data, text);
  const runtime::Sha256::HexDigest digest = ContentDigest(text);
  data.HashOfContents.assign(digest.data(), digest.size());
  SaveTextWriter::Write(data, text);
}

runtime::ResultOf<SaveFile::Parsed> SaveFile::Parse(std::string_view text) {
  text = WithoutByteOrderMark(text);
  if (text.size() > kMaxFileBytes) {
    return runtime::Result::Fail(fmt::format("the file is larger than {} bytes", kMaxFileBytes));
  }
  if (auto tooDeep = runtime::JsonOutline::TooDeepAt(text)) {
    return runtime::Result::Fail(
        fmt::format("the text is nested deeper than {} levels at byte {}", runtime::JsonOutline::kMaxDepth, *tooDeep));
  }
  // Bytes after the closing brace are no part of the record, yet they must not pass unseen: the record is read
  // from the object alone and the rest judged below.
  const size_t end = runtime::JsonOutline::EndOfFirstValue(text);
  const std::string_view object = end == std::string_view::npos ? text : text.substr(0, end);
  std::vector<std::string> keys;
  const SaveJson json = SaveJson::parse(
      object.begin(), object.end(),
      [&keys](int depth, SaveJson::parse_event_t event, SaveJson& parsed) {
        if (event == SaveJson::parse_event_t::key && depth == 1) keys.push_back(parsed.get<std::string>());
        return true;
      },
      false);
  if (json.is_discarded()) return runtime::Result::Fail("the text is not valid JSON");
  if (!json.is_object()) return runtime::Result::Fail("the text is not a JSON object");
  Parsed parsed;
  SaveGameData::VisitFields([&](const char* name, auto member) {
    if (auto it = json.find(name); it != json.end()) ReadMember(*it, parsed.data.*member);
  });
  BringIntoRange(parsed.data);
  const bool hashLast = !keys.empty() && keys.back() == kHashMember;
  // A member given twice is read as its last copy, which the hash need not cover.
  std::sort(keys.begin(), keys.end());
  const bool duplicated = std::adjacent_find(keys.begin(), keys.end()) != keys.end();
  parsed.hashMatches =
      !duplicated && hashLast && NothingOutsideTheHash(text) && parsed.data.HashOfContents == ContentHash(text);
  return parsed;
}

}  // namespace game
