// Base64 both ways, the strict decoder's refusals, and form-style URL escaping.
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "runtime/platform/base64.h"
#include "runtime/platform/url_escape.h"

namespace runtime::testing {
namespace {

TEST(Base64, Base64Encode_RoundTripsTheStandardVectors) {
  struct Case {
    const char* plain;
    const char* encoded;
  };
  static constexpr std::array<Case, 7> kCases = {{
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  }};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.plain);
    EXPECT_EQ(Base64::Encode(std::string_view(c.plain)), c.encoded);
    const auto decoded = Base64::Decode(c.encoded);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(std::string(decoded->begin(), decoded->end()), c.plain);
  }
  const std::string allBytes = [] {
    std::string s;
    for (int i = 0; i < 256; ++i) s.push_back(static_cast<char>(i));
    return s;
  }();
  const auto back = Base64::Decode(Base64::Encode(allBytes)).value();
  EXPECT_EQ(std::string(back.begin(), back.end()), allBytes);
  EXPECT_NE(Base64::Encode(allBytes).find('+'), std::string::npos);
  EXPECT_NE(Base64::Encode(allBytes).find('/'), std::string::npos);
}

TEST(Base64, Base64Decode_RefusesTextThatIsNotCanonical) {
  static constexpr std::array<const char*, 12> kBad = {
      "Zg",        // not a multiple of four
      "Zg=",       // short padding
      "Z===",      // too much padding
      "Zh==",      // leftover bits set
      "Zm9=",      // leftover bits set
      "Zm 9v",     // white space
      "Zm9v\n",    // line break
      "Zg==Zm9v",  // padding in the middle
      "=Zm9",      // padding first
      "Zm-_",      // URL-safe alphabet
      "Zm9v====",  // a block of padding
      "Zm\xc3\xa9",
  };
  for (const char* text : kBad) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Base64::Decode(text).has_value());
  }
}

TEST(UrlEscape, UrlEscapeForm_EscapesAsTheFeedServiceReadsIt) {
  struct Case {
    const char* plain;
    const char* escaped;
  };
  static constexpr std::array<Case, 7> kCases = {{
      {"abcXYZ019", "abcXYZ019"},
      {"a+b/c=", "a%2bb%2fc%3d"},
      {"two words", "two+words"},
      {"-_.!*()", "-_.!*()"},
      {"&?#%", "%26%3f%23%25"},
      {"\xc3\xa9", "%c3%a9"},
      {"", ""},
  }};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.plain);
    EXPECT_EQ(UrlEscape::Form(c.plain), c.escaped);
  }
}

}  // namespace
}  // namespace runtime::testing
