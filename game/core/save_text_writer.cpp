// The save file's writer: the same bytes nlohmann's dump gives for the record, appended in place.
#include "game/core/save_text_writer.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace game {
namespace {

constexpr std::string_view kMemberIndent = "    ";
constexpr std::string_view kElementIndent = "        ";

template <class T>
struct IsStdArray : std::false_type {};
template <class T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

void AppendInteger(int64_t value, std::string& out) {
  std::array<char, 24> digits{};
  const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  out.append(digits.data(), static_cast<size_t>(written.ptr - digits.data()));
}

void AppendFloat(float value, std::string& out) {
  // The file has always held 0 for a value that is not a number; nlohmann would write null, which no reader
  // takes for a float.
  if (!std::isfinite(value)) value = 0.0f;
  // nlohmann's own shortest-form routine, the one its dump calls, so the digits cannot drift apart.
  std::array<char, 64> digits{};
  const char* end = nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), value);
  out.append(digits.data(), static_cast<size_t>(end - digits.data()));
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// UTF-8 as RFC 3629 has it (no overlong forms, no surrogates, nothing past U+10FFFF): what nlohmann's dump takes
// without repairing.
bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (text.size() - i < length) return false;
    const auto second = static_cast<unsigned char>(text[i + 1]);
    if (second < low || second > high) return false;
    for (size_t k = 2; k < length; ++k) {
      if (!IsContinuation(static_cast<unsigned char>(text[i + k]))) return false;
    }
    i += length;
  }
  return true;
}

void AppendString(const std::string& value, std::string& out) {
  if (!IsValidUtf8(value)) {
    // nlohmann's repair has its own rules for where a broken sequence ends; only its writer gives its bytes.
    out += nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  size_t plain = 0;  // start of the run of bytes copied as they are
  for (size_t i = 0; i < value.size(); ++i) {
    const auto c = static_cast<unsigned char>(value[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(value, plain, i - plain);
    plain = i + 1;
    out.push_back('\\');
    switch (c) {
      case '"':
        out.push_back('"');
        break;
      case '\\':
        out.push_back('\\');
        break;
      case '\b':
        out.push_back('b');
        break;
      case '\t':
        out.push_back('t');
        break;
      case '\n':
        out.push_back('n');
        break;
      case '\f':
        out.push_back('f');
        break;
      case '\r':
        out.push_back('r');
        break;
      default:
        out.append("u00");
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 15]);
        break;
    }
  }
  out.append(value, plain, value.size() - plain);
  out.push_back('"');
}

template <class M>
void AppendScalar(const M& value, std::string& out) {
  if constexpr (std::is_same_v<M, std::string>) {
    AppendString(value, out);
  } else if constexpr (std::is_same_v<M, bool>) {
    out.append(value ? "true" : "false");
  } else if constexpr (std::is_same_v<M, float>) {
    AppendFloat(value, out);
  } else if constexpr (std::is_enum_v<M>) {
    AppendInteger(static_cast<int64_t>(static_cast<std::underlying_type_t<M>>(value)), out);
  } else {
    static_assert(std::is_integral_v<M> && std::is_signed_v<M>, "a member type the save file does not know");
    AppendInteger(static_cast<int64_t>(value), out);
  }
}

template <class M>
void AppendValue(const M& value, std::string& out) {
  if constexpr (IsStdArray<M>::value || std::is_same_v<M, std::vector<int32_t>>) {
    if (value.empty()) {
      out.append("[]");
      return;
    }
    out.append("[\n");
    bool first = true;
    for (const auto& element : value) {
      if (!first) out.append(",\n");
      first = false;
      out.append(kElementIndent);
      AppendScalar(static_cast<typename M::value_type>(element), out);
    }
    out.push_back('\n');
    out.append(kMemberIndent);
    out.push_back(']');
  } else {
    AppendScalar(value, out);
  }
}

}  // namespace

void SaveTextWriter::Write(const SaveGameData& data, std::string& out) {
  out.clear();
  out.append("{\n");
  bool first = true;
  SaveGameData::VisitFields([&](const char* name, auto member) {
    if (!first) out.append(",\n");
    first = false;
    out.append(kMemberIndent);
    out.push_back('"');
    out.append(name);
    out.append("\": ");
    AppendValue(data.*member, out);
  });
  out.append("\n}");
}

}  // namespace game
