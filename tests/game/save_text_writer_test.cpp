// The save file's own writer gives, byte for byte, the text nlohmann's dump of the record gave: the file's format
// and its hash depend on every space and digit.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <type_traits>

#include "game/core/save_file.h"
#include "game/core/save_text_writer.h"

namespace game::testing {
namespace {

// The writer the file was made with before: an ordered tree with 32-bit floats, dumped with an indent of four.
using TreeJson =
    nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// The branch is picked at compile time from the member's type. The float test has to come first: a
// float is also arithmetic, so the later branch would take it and skip the check for NaN and
// infinity.
template <class M>
void TreeMember(const M& value, TreeJson& out) {
  if constexpr (std::is_same_v<M, float>) {
    // NaN and both infinities go in as 0, because the library would dump them as null. Negative
    // zero is finite and keeps its sign.
    out = std::isfinite(value) ? value : 0.0f;
  } else if constexpr (std::is_enum_v<M>) {
    // Stored as the bare number, so a value outside the enumerators still has a text form.
    out = static_cast<std::underlying_type_t<M>>(value);
  } else if constexpr (std::is_same_v<M, std::string> || std::is_arithmetic_v<M>) {
    out = value;
  } else {
    // The slot starts out as null. Without this line an empty list would stay null instead of
    // being dumped as an empty array.
    out = TreeJson::array();
    for (const auto& each : value) out.push_back(each);
  }
}

// VisitFields passes each field's name and its pointer to member. Indexing the tree by name adds
// the key, and the ordered map keeps keys in the order they were added, so the text follows the
// visiting order.
std::string TreeDump(const SaveGameData& data) {
  TreeJson json = TreeJson::object();
  SaveGameData::VisitFields([&](const char* name, auto member) { TreeMember(data.*member, json[name]); });
  return json.dump(4, ' ', false, TreeJson::error_handler_t::replace);
}

std::string Written(const SaveGameData& data) {
  // The buffer starts with old text on purpose: Write has to replace what it is given, and
  // appending would make every comparison fail.
  std::string text = "left over from the last save";
  SaveTextWriter::Write(data, text);
  return text;
}

// One named change to a default record. The name appears in the failure trace.
struct RecordCase {
  const char* name;
  std::function<void(SaveGameData&)> change;
};

TEST(SaveTextWriter, SaveTextWriter_RecordsAreWrittenAsTheTreeDumpWroteThem) {
  // The size must match the list. With a larger number the spare entries would hold an empty
  // function, and calling it throws.
  const std::array<RecordCase, 9> cases{{
      {"defaults", [](SaveGameData&) {}},
      {"every field changed",
       [](SaveGameData& d) {
         d.Version = "0.1.0";
         d.Score = -17;
         d.HighScore = std::numeric_limits<int32_t>::max();
         d.GamePlayCounter = std::numeric_limits<int32_t>::min();
         d.GameOverScoreList = {87, 0, -3, 1432, 2147483647};
         d.AlphaModifier = 0.25f;
         d.BackgroundMusicEnabled = false;
         d.SoundEffectsEnabled = false;
         d.BackgroundMusicVolume = 0.8f;
         d.SoundEffectsVolume = 0.65f;
         d.VibrateEnabled = false;
         d.TutorialEnabled = false;
         d.CrossPromotionUsedPidList = {4};
         d.AgeRangeType = AgeRangeType::OlderThanThirteen;
         d.CCPAComplianceEnabled = true;
         d.UIRateGameEnabled = false;
         // The smallest 64-bit value has no positive counterpart in its own type, so digits cannot
         // be made by simply negating it first.
         d.UIRateGameNextShowTime = std::numeric_limits<int64_t>::min();
         d.Coin = 12345;
         d.CurrentEquippedShopItem = 6;
         d.OwnShopItemArray.fill(true);
         d.AdAction = "https://example.org/house-banner?campaign=spring&id=7";
         d.FirstInstallAndroid = true;
         d.HashOfContents = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
       }},
      {"largest 64-bit time", [](SaveGameData& d) { d.UIRateGameNextShowTime = std::numeric_limits<int64_t>::max(); }},
      {"an age range out of its list", [](SaveGameData& d) { d.AgeRangeType = static_cast<AgeRangeType>(-5); }},
      {"strings that need escaping",
       [](SaveGameData& d) {
         // Quote, backslash, tab, newline and return have two-character escapes; the slash is
         // dumped as it is.
         d.Version = "quote \" backslash \\ slash / tab \t newline \n return \r";
         d.AdAction = std::string("\b\f\x01\x1f\x7f and a nul ") + '\0' + " inside";
       }},
      {"unicode",
       [](SaveGameData& d) {
         d.Version = "h\xC3\xA9llo \xE6\x97\xA5\xE6\x9C\xAC";
         // A four-byte character, then U+FFFF and U+10FFFF, the last code points of the three-byte
         // and four-byte forms, then the line separator U+2028.
         d.AdAction = "\xF0\x9F\x98\x80 \xEF\xBF\xBF \xF4\x8F\xBF\xBF \xE2\x80\xA8";
       }},
      {"broken UTF-8 is repaired as the tree dump repaired it",
       [](SaveGameData& d) {
         d.Version = "\xFF lone, \xC3\x28 cut, \xE2\x82 short, \xC0\xAF overlong";
         // ED A0 80 would decode to the surrogate U+D800 and F4 90 80 80 to U+110000, one past the
         // last code point. The text then stops one byte before the end of a four-byte sequence.
         d.AdAction = "\xED\xA0\x80 surrogate, \xF4\x90\x80\x80 too high, ends short \xF0\x9F\x98";
       }},
      {"a tampered hash value", [](SaveGameData& d) { d.HashOfContents = "38509F5E\"HashOfContents\": \"12fab\"\n}"; }},
      {"the member name inside a text", [](SaveGameData& d) { d.AdAction = "HashOfContents"; }},
  }};
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.name);
    SaveGameData data;
    c.change(data);
    EXPECT_EQ(Written(data), TreeDump(data));
    // Signing goes through the same writer: the text and the stamped hash are those of the tree.
    SaveGameData signedData = data;
    const std::string text = SaveFile::Sign(signedData);
    EXPECT_EQ(text, TreeDump(signedData));
    // The finished text already carries the stamp, yet hashing it must give that same stamp. The
    // cases with the member's name inside a value check that this holds when the name turns up
    // elsewhere.
    EXPECT_EQ(signedData.HashOfContents, SaveFile::ContentHash(text));
  }
}

TEST(SaveTextWriter, SaveTextWriter_FloatsAreWrittenAsTheTreeDumpWroteThem) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // Neighbours such as 1e-4 and 1e-5, or 999999 and 1e6, probe the change from plain to exponent
  // form. 16777217 has no 32-bit float of its own and rounds to 16777216, and 6e-39 is below the
  // smallest normal float.
  const std::array<float, 36> values{
      0.0f,
      -0.0f,
      1.0f,
      -1.0f,
      0.8f,
      0.65f,
      0.1f,
      1.0f / 3.0f,
      2.0f / 3.0f,
      1e-7f,
      -1e-7f,
      1e-5f,
      1e-4f,
      0.001f,
      1e20f,
      -1e20f,
      100.0f,
      123456.7f,
      999999.0f,
      1e6f,
      1234567.0f,
      1e7f,
      16777216.0f,
      16777217.0f,
      3.4028235e38f,
      std::numeric_limits<float>::min(),
      std::numeric_limits<float>::denorm_min(),
      -std::numeric_limits<float>::max(),
      std::numeric_limits<float>::epsilon(),
      0.3f,
      -2.5f,
      6e-39f,
      std::nanf(""),
      kInf,
      -kInf,
      -std::nanf(""),
  };
  for (const float value : values) {
    SCOPED_TRACE(::testing::Message() << value);
    SaveGameData data;
    data.AlphaModifier = value;
    // Negating covers both signs of each value, and dividing by seven mostly gives fractions that
    // need many digits.
    data.BackgroundMusicVolume = -value;
    data.SoundEffectsVolume = value / 7.0f;
    EXPECT_EQ(Written(data), TreeDump(data));
  }
  // And a wide spread of bit patterns, every exponent and sign.
  std::mt19937 random(2026);
  // The generator's seed is fixed, so the same 12000 patterns come up on each run and a failure
  // can be repeated.
  for (int i = 0; i < 4000; ++i) {
    std::array<float, 3> three{};
    for (float& each : three) {
      const uint32_t bits = static_cast<uint32_t>(random());
      // Copying the bytes reinterprets the bits without breaking the aliasing rules. Patterns with
      // all exponent bits set become NaN or infinity and take the path to 0.
      std::memcpy(&each, &bits, sizeof each);
    }
    SCOPED_TRACE(::testing::Message() << three[0] << " " << three[1] << " " << three[2]);
    SaveGameData data;
    data.AlphaModifier = three[0];
    data.BackgroundMusicVolume = three[1];
    data.SoundEffectsVolume = three[2];
    // An assert, so the first mismatch ends the test instead of repeating for thousands of rounds.
    ASSERT_EQ(Written(data), TreeDump(data));
  }
}

TEST(SaveTextWriter, SaveTextWriter_AnyBytesInATextAreWrittenAsTheTreeDumpWroteThem) {
  // Random bytes are mostly broken UTF-8; the ranges bias them towards lead and continuation bytes so that valid
  // and nearly valid sequences of every length come up too.
  std::mt19937 random(7);
  const std::array<std::pair<int, int>, 4> ranges{{{0x00, 0x7F}, {0x80, 0xBF}, {0xC0, 0xF7}, {0xF8, 0xFF}}};
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    const int length = static_cast<int>(random() % 12);
    for (int k = 0; k < length; ++k) {
      const auto& range = ranges[random() % ranges.size()];
      // Both ends of a range are included: 0x80 to 0xBF is 64 values, so the remainder adds 0 to
      // 63.
      text.push_back(static_cast<char>(range.first + static_cast<int>(random() % (range.second - range.first + 1))));
    }
    SaveGameData data;
    data.AdAction = text;
    const std::string written = Written(data);
    const std::string expected = TreeDump(data);
    ASSERT_EQ(written, expected) << "bytes: " << ::testing::PrintToString(text);
  }
  // Valid texts of every sequence length, control characters included, take the writer's own escaping.
  const std::array<std::pair<uint32_t, uint32_t>, 5> planes{
      {{0x00, 0x7F}, {0x80, 0x7FF}, {0x800, 0xD7FF}, {0xE000, 0xFFFF}, {0x10000, 0x10FFFF}}};
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    // Counts code points here, not bytes, so a text can be up to 44 bytes long.
    const int length = static_cast<int>(random() % 12);
    for (int k = 0; k < length; ++k) {
      const auto& plane = planes[random() % planes.size()];
      const uint32_t code = plane.first + static_cast<uint32_t>(random() % (plane.second - plane.first + 1));
      if (code < 0x80) {
        text.push_back(static_cast<char>(code));
      } else if (code < 0x800) {
        // U+00E9 gives 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
        text.push_back(static_cast<char>(0xC0 | (code >> 6)));
        text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
      } else if (code < 0x10000) {
        // U+65E5 gives E6 97 A5: the top four bits go in the lead byte and six bits in each byte
        // after it.
        text.push_back(static_cast<char>(0xE0 | (code >> 12)));
        text.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
      } else {
        // U+1F600 gives F0 9F 98 80; the lead byte holds only the bits above the lowest eighteen.
        text.push_back(static_cast<char>(0xF0 | (code >> 18)));
        text.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
      }
    }
    SaveGameData data;
    data.Version = text;
    ASSERT_EQ(Written(data), TreeDump(data)) << "bytes: " << ::testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace game::testing
