// Colour conversions for the rich-text colour tags.
#include "game/util/color_extension.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// Converts between float channels of 0..1 and hexadecimal text or 0..255 integers. Writing goes
// through Channel, which turns NaN and infinities into 0, clamps and rounds, so 0.5 becomes 128.
// Reading goes through HexDigit, whose -1 makes HexToColor give up with a clear colour.
int32_t Channel(float value) {
  if (!std::isfinite(value)) value = 0;
  return static_cast<int32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

int32_t HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string ColorExtension::ColorToHex(runtime::Color color) {
  return fmt::format("{:02X}{:02X}{:02X}{:02X}", Channel(color.r), Channel(color.g), Channel(color.b),
                     Channel(color.a));
}

runtime::Color ColorExtension::RGBToColor(int32_t r, int32_t g, int32_t b) { return RGBToColor(r, g, b, 1); }

runtime::Color ColorExtension::RGBToColor(int32_t r, int32_t g, int32_t b, float a) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, a};
}

runtime::Color ColorExtension::HexToColor(std::string_view hex) {
  std::string_view digits = hex;
  if (digits.find('#') != std::string_view::npos) {
    // A "#" is accepted only in front; a second one fails later in HexDigit.
    if (digits.front() != '#') return runtime::Color::Clear();
    digits.remove_prefix(1);
  }
  int32_t values[8] = {};
  // Stops at 8 to stay inside the array; longer text reaches the default case below.
  for (size_t i = 0; i < digits.size() && i < 8; ++i) {
    values[i] = HexDigit(digits[i]);
    if (values[i] < 0) return runtime::Color::Clear();
  }
  const auto channel = [](int32_t value) { return static_cast<float>(value) / 255.0f; };
  switch (digits.size()) {
    case 3:
    case 4: {
      const bool alpha = digits.size() == 4;
      // Times 17 doubles the digit: A is 10, and 170 is AA.
      return {channel(values[0] * 17), channel(values[1] * 17), channel(values[2] * 17),
              alpha ? channel(values[3] * 17) : 1.0f};
    }
    case 6:
    case 8: {
      const bool alpha = digits.size() == 8;
      // Two digits make a byte: 80 gives 8 * 16 + 0 = 128.
      return {channel(values[0] * 16 + values[1]), channel(values[2] * 16 + values[3]),
              channel(values[4] * 16 + values[5]), alpha ? channel(values[6] * 16 + values[7]) : 1.0f};
    }
    default:
      return runtime::Color::Clear();
  }
}

}  // namespace game
