// Colour helpers for rich-text tags, and the named colours of the CSS colour keywords.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/core/math_types.h"

namespace game {

// Converts colours to and from text and integers, and holds a table of named constants in the same
// 0..1 float form, so a constant can go straight into ColorToHex or WithAlpha. The class has no
// state: its functions are static and its constants are fixed at compile time. The constants are
// opaque; a translucent variant comes from WithAlpha, which returns a new colour and leaves the
// constant as it is. Several names share one value, so a colour cannot be traced back to a single
// name.
class ColorExtension {
 public:
  // Eight upper-case hexadecimal digits RRGGBBAA, each channel clamped to 0..1 and rounded to 0..255.
  static std::string ColorToHex(runtime::Color color);
  // Takes channels on the 0..255 scale and gives an opaque colour. Nothing is clamped: 510 becomes
  // 2.0, which only ColorToHex would cut back to FF.
  static runtime::Color RGBToColor(int32_t r, int32_t g, int32_t b);
  // The scales differ: r, g and b are divided by 255 but a is taken as it is, so half transparent
  // is 0.5f and not 128.
  static runtime::Color RGBToColor(int32_t r, int32_t g, int32_t b, float a);
  // #RGB, #RRGGBB, #RGBA or #RRGGBBAA ("#" optional); anything else gives (0, 0, 0, 0).
  static runtime::Color HexToColor(std::string_view hex);
  // Replaces the alpha rather than multiplying it, and does not clamp it: WithAlpha(Black, 0.5f)
  // gives (0, 0, 0, 0.5).
  static runtime::Color WithAlpha(runtime::Color color, float alpha) { return {color.r, color.g, color.b, alpha}; }

  // The f in 255.0f makes this a float division; with plain integers 240 / 255 would be 0.
  // ColorToHex turns the result back into F0F8FFFF, as 240 is F0 and 248 is F8.
  static constexpr runtime::Color AliceBlue{240 / 255.0f, 248 / 255.0f, 255 / 255.0f, 1};
  static constexpr runtime::Color AntiqueWhite{250 / 255.0f, 235 / 255.0f, 215 / 255.0f, 1};
  // The same value as Cyan, so comparing colours cannot tell the two names apart.
  static constexpr runtime::Color Aqua{0 / 255.0f, 255 / 255.0f, 255 / 255.0f, 1};
  static constexpr runtime::Color Aquamarine{127 / 255.0f, 255 / 255.0f, 212 / 255.0f, 1};
  static constexpr runtime::Color Azure{240 / 255.0f, 255 / 255.0f, 255 / 255.0f, 1};
  static constexpr runtime::Color Beige{245 / 255.0f, 245 / 255.0f, 220 / 255.0f, 1};
  static constexpr runtime::Color Bisque{255 / 255.0f, 228 / 255.0f, 196 / 255.0f, 1};
  // Opaque black with alpha 1, not to be confused with the fully transparent black HexToColor
  // returns for text it cannot read.
  static constexpr runtime::Color Black{0 / 255.0f, 0 / 255.0f, 0 / 255.0f, 1};
  static constexpr runtime::Color BlanchedAlmond{255 / 255.0f, 235 / 255.0f, 205 / 255.0f, 1};
  static constexpr runtime::Color Blue{0 / 255.0f, 0 / 255.0f, 255 / 255.0f, 1};
  static constexpr runtime::Color BlueViolet{138 / 255.0f, 43 / 255.0f, 226 / 255.0f, 1};
  static constexpr runtime::Color Brown{165 / 255.0f, 42 / 255.0f, 42 / 255.0f, 1};
  // Written with one capital, like Lavenderblush, Mintcream, Olivedrab, Orangered and
  // PaleVioletred. C++ names are case-sensitive, so a second capital would not compile.
  static constexpr runtime::Color Burlywood{222 / 255.0f, 184 / 255.0f, 135 / 255.0f, 1};
  static constexpr runtime::Color CadetBlue{95 / 255.0f, 158 / 255.0f, 160 / 255.0f, 1};
  // Nearly the same as LawnGreen (124, 252, 0); the two are hard to tell apart on screen.
  static constexpr runtime::Color Chartreuse{127 / 255.0f, 255 / 255.0f, 0 / 255.0f, 1};
  static constexpr runtime::Color Chocolate{210 / 255.0f, 105 / 255.0f, 30 / 255.0f, 1};
  static constexpr runtime::Color Coral{255 / 255.0f, 127 / 255.0f, 80 / 255.0f, 1};
  // 100, 149 and 237 are 64, 95 and ED in hexadecimal, so HexToColor("#6495ED") gives the same
  // colour.
  static constexpr runtime::Color CornflowerBlue{100 / 255.0f, 149 / 255.0f, 237 / 255.0f, 1};
  static constexpr runtime::Color Cornsilk{255 / 255.0f, 248 / 255.0f, 220 / 255.0f, 1};
  static constexpr runtime::Color Crimson{220 / 255.0f, 20 / 255.0f, 60 / 255.0f, 1};
  static constexpr runtime::Color Cyan{0 / 255.0f, 255 / 255.0f, 255 / 255.0f, 1};
  // Brighter than Navy despite its name: 139 against 128 in the blue channel.
  static constexpr runtime::Color DarkBlue{0 / 255.0f, 0 / 255.0f, 139 / 255.0f, 1};
  // Slightly brighter than Teal, with 139 against 128 in green and blue.
  static constexpr runtime::Color DarkCyan{0 / 255.0f, 139 / 255.0f, 139 / 255.0f, 1};
  static constexpr runtime::Color DarkGoldenrod{184 / 255.0f, 134 / 255.0f, 11 / 255.0f, 1};
  // Lighter than Gray, 169 against 128, as the CSS keywords have it. From dark to light the
  // neutral greys run DimGray 105, Gray 128, DarkGray 169, Silver 192, LightGray 211, Gainsboro
  // 220, WhiteSmoke 245.
  static constexpr runtime::Color DarkGray{169 / 255.0f, 169 / 255.0f, 169 / 255.0f, 1};
  // Darker than Green, 100 against 128, unlike the dark blue and dark red, which are brighter than
  // Navy and Maroon.
  static constexpr runtime::Color DarkGreen{0 / 255.0f, 100 / 255.0f, 0 / 255.0f, 1};
  static constexpr runtime::Color DarkKhaki{189 / 255.0f, 183 / 255.0f, 107 / 255.0f, 1};
  // Brighter than Purple, which has the same hue at 128 instead of 139.
  static constexpr runtime::Color DarkMagenta{139 / 255.0f, 0 / 255.0f, 139 / 255.0f, 1};
  static constexpr runtime::Color DarkOliveGreen{85 / 255.0f, 107 / 255.0f, 47 / 255.0f, 1};
  // Shares full red and zero blue with Orange and Orangered; only green differs, 165 in Orange,
  // 140 here and 69 in Orangered, and less green looks redder.
  static constexpr runtime::Color DarkOrange{255 / 255.0f, 140 / 255.0f, 0 / 255.0f, 1};
  static constexpr runtime::Color DarkOrchid{153 / 255.0f, 50 / 255.0f, 204 / 255.0f, 1};
  // A little brighter than Maroon, 139 against 128 in red.
  static constexpr runtime::Color DarkRed{139 / 255.0f, 0 / 255.0f, 0 / 255.0f, 1};
  static constexpr runtime::Color DarkSalmon{233 / 255.0f, 150 / 255.0f, 122 / 255.0f, 1};
  // The same numbers as RosyBrown in another order: 143, 188, 143 here and 188, 143, 143 there.
  static constexpr runtime::Color DarkSeaGreen{143 / 255.0f, 188 / 255.0f, 143 / 255.0f, 1};
  static constexpr runtime::Color DarkSlateBlue{72 / 255.0f, 61 / 255.0f, 139 / 255.0f, 1};
  static constexpr runtime::Color DarkSlateGray{47 / 255.0f, 79 / 255.0f, 79 / 255.0f, 1};
  static constexpr runtime::Color DarkTurquoise{0 / 255.0f, 206 / 255.0f, 209 / 255.0f, 1};
  static constexpr runtime::Color DarkViolet{148 / 255.0f, 0 / 255.0f, 211 / 255.0f, 1};
  static constexpr runtime::Color DeepPink{255 / 255.0f, 20 / 255.0f, 147 / 255.0f, 1};
  static constexpr runtime::Color DeepSkyBlue{0 / 255.0f, 191 / 255.0f, 255 / 255.0f, 1};
  // The darkest of the neutral greys here, below Gray as well as DarkGray.
  static constexpr runtime::Color DimGray{105 / 255.0f, 105 / 255.0f, 105 / 255.0f, 1};
  static constexpr runtime::Color DodgerBlue{30 / 255.0f, 144 / 255.0f, 255 / 255.0f, 1};
  static constexpr runtime::Color FireBrick{178 / 255.0f, 34 / 255.0f, 34 / 255.0f, 1};
  static constexpr runtime::Color FloralWhite{255 / 255.0f, 250 / 255.0f, 240 / 255.0f, 1};
  static constexpr runtime::Color ForestGreen{34 / 255.0f, 139 / 255.0f, 34 / 255.0f, 1};
  // The same value as Magenta.
  static constexpr runtime::Color Fuchsia{255 / 255.0f, 0 / 255.0f, 255 / 255.0f, 1};
  static constexpr runtime::Color Gainsboro{220 / 255.0f, 220 / 255.0f, 220 / 255.0f, 1};
  static constexpr runtime::Color GhostWhite{248 / 255.0f, 248 / 255.0f, 255 / 255.0f, 1};
  static constexpr runtime::Color Gold{255 / 255.0f, 215 / 255.0f, 0 / 255.0f, 1};
  static constexpr runtime::Color Goldenrod{218 / 255.0f, 165 / 255.0f, 32 / 255.0f, 1};
  static constexpr runtime::Color Gray{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};
  // Half strength, 128 of 255, following CSS. The full green channel, (0, 1, 0), is Lime.
  static constexpr runtime::Color Green{0 / 255.0f, 128 / 255.0f, 0 / 255.0f, 1};
  // A different colour from YellowGreen (154, 205, 50): this one is brighter, with green at full
  // strength.
  static constexpr runtime::Color GreenYellow{173 / 255.0f, 255 / 255.0f, 47 / 255.0f, 1};
  static constexpr runtime::Color Honeydew{240 / 255.0f, 255 / 255.0f, 240 / 255.0f, 1};
  static constexpr runtime::Color HotPink{255 / 255.0f, 105 / 255.0f, 180 / 255.0f, 1};
  static constexpr runtime::Color IndianRed{205 / 255.0f, 92 / 255.0f, 92 / 255.0f, 1};
  static constexpr runtime::Color Indigo{75 / 255.0f, 0 / 255.0f, 130 / 255.0f, 1};
  static constexpr runtime::Color Ivory{255 / 255.0f, 255 / 255.0f, 240 / 255.0f, 1};
  static constexpr runtime::Color Khaki{240 / 255.0f, 230 / 255.0f, 140 / 255.0f, 1};
  static constexpr runtime::Color Lavender{230 / 255.0f, 230 / 255.0f, 250 / 255.0f, 1};
  static constexpr runtime::Color Lavenderblush{255 / 255.0f, 240 / 255.0f, 245 / 255.0f, 1};
  static constexpr runtime::Color LawnGreen{124 / 255.0f, 252 / 255.0f, 0 / 255.0f, 1};
  static constexpr runtime::Color LemonChiffon{255 / 255.0f, 250 / 255.0f, 205 / 255.0f, 1};
  static constexpr runtime::Color LightBlue{173 / 255.0f, 216 / 255.0f, 230 / 255.0f, 1};
  static constexpr runtime::Color LightCoral{240 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};
  static constexpr runtime::Color LightCyan{224 / 255.0f, 255 / 255.0f, 255 / 255.0f, 1};
  static constexpr runtime::Color LightGoldenodYellow{250 / 255.0f, 250 / 255.0f, 210 / 255.0f, 1};
  static constexpr runtime::Color LightGray{211 / 255.0f, 211 / 255.0f, 211 / 255.0f, 1};
  static constexpr runtime::Color LightGreen{144 / 255.0f, 238 / 255.0f, 144 / 255.0f, 1};
  static constexpr runtime::Color LightPink{255 / 255.0f, 182 / 255.0f, 193 / 255.0f, 1};
  static constexpr runtime::Color LightSalmon{255 / 255.0f, 160 / 255.0f, 122 / 255.0f, 1};
  static constexpr runtime::Color LightSeaGreen{32 / 255.0f, 178 / 255.0f, 170 / 255.0f, 1};
  // Differs from SkyBlue only in blue, 250 against 235.
  static constexpr runtime::Color LightSkyBlue{135 / 255.0f, 206 / 255.0f, 250 / 255.0f, 1};
  // Can be written in the short form: HexToColor("#789") doubles each digit, and 7, 8 and 9 times
  // 17 are 119, 136 and 153.
  static constexpr runtime::Color LightSlateGray{119 / 255.0f, 136 / 255.0f, 153 / 255.0f, 1};
  static constexpr runtime::Color LightSteelBlue{176 / 255.0f, 196 / 255.0f, 222 / 255.0f, 1};
  static constexpr runtime::Color LightYellow{255 / 255.0f, 255 / 255.0f, 224 / 255.0f, 1};
  // The pure green that other colour sets may call green; pick this one, not Green, for full
  // brightness.
  static constexpr runtime::Color Lime{0 / 255.0f, 255 / 255.0f, 0 / 255.0f, 1};
  static constexpr runtime::Color LimeGreen{50 / 255.0f, 205 / 255.0f, 50 / 255.0f, 1};
  static constexpr runtime::Color Linen{250 / 255.0f, 240 / 255.0f, 230 / 255.0f, 1};
  static constexpr runtime::Color Magenta{255 / 255.0f, 0 / 255.0f, 255 / 255.0f, 1};
  // 128 / 255.0f is about 0.502, not exactly 0.5, but ColorToHex still writes it as 80.
  static constexpr runtime::Color Maroon{128 / 255.0f, 0 / 255.0f, 0 / 255.0f, 1};
  static constexpr runtime::Color MediumAquamarine{102 / 255.0f, 205 / 255.0f, 170 / 255.0f, 1};
  static constexpr runtime::Color MediumBlue{0 / 255.0f, 0 / 255.0f, 205 / 255.0f, 1};
  static constexpr runtime::Color MediumOrchid{186 / 255.0f, 85 / 255.0f, 211 / 255.0f, 1};
  static constexpr runtime::Color MediumPurple{147 / 255.0f, 112 / 255.0f, 219 / 255.0f, 1};
  static constexpr runtime::Color MediumSeaGreen{60 / 255.0f, 179 / 255.0f, 113 / 255.0f, 1};
  static constexpr runtime::Color MediumSlateBlue{123 / 255.0f, 104 / 255.0f, 238 / 255.0f, 1};
  static constexpr runtime::Color MediumSpringGreen{0 / 255.0f, 250 / 255.0f, 154 / 255.0f, 1};
  static constexpr runtime::Color MediumTurquoise{72 / 255.0f, 209 / 255.0f, 204 / 255.0f, 1};
  static constexpr runtime::Color MediumVioletRed{199 / 255.0f, 21 / 255.0f, 133 / 255.0f, 1};
  static constexpr runtime::Color MidnightBlue{25 / 255.0f, 25 / 255.0f, 112 / 255.0f, 1};
  static constexpr runtime::Color Mintcream{245 / 255.0f, 255 / 255.0f, 250 / 255.0f, 1};
  static constexpr runtime::Color MistyRose{255 / 255.0f, 228 / 255.0f, 225 / 255.0f, 1};
  static constexpr runtime::Color Moccasin{255 / 255.0f, 228 / 255.0f, 181 / 255.0f, 1};
  static constexpr runtime::Color NavajoWhite{255 / 255.0f, 222 / 255.0f, 173 / 255.0f, 1};
  static constexpr runtime::Color Navy{0 / 255.0f, 0 / 255.0f, 128 / 255.0f, 1};
  static constexpr runtime::Color OldLace{253 / 255.0f, 245 / 255.0f, 230 / 255.0f, 1};
  // Yellow at half strength: red and green at 128 instead of 255.
  static constexpr runtime::Color Olive{128 / 255.0f, 128 / 255.0f, 0 / 255.0f, 1};
  static constexpr runtime::Color Olivedrab{107 / 255.0f, 142 / 255.0f, 35 / 255.0f, 1};
  static constexpr runtime::Color Orange{255 / 255.0f, 165 / 255.0f, 0 / 255.0f, 1};
  static constexpr runtime::Color Orangered{255 / 255.0f, 69 / 255.0f, 0 / 255.0f, 1};
  static constexpr runtime::Color Orchid{218 / 255.0f, 112 / 255.0f, 214 / 255.0f, 1};
  static constexpr runtime::Color PaleGoldenrod{238 / 255.0f, 232 / 255.0f, 170 / 255.0f, 1};
  static constexpr runtime::Color PaleGreen{152 / 255.0f, 251 / 255.0f, 152 / 255.0f, 1};
  static constexpr runtime::Color PaleTurquoise{175 / 255.0f, 238 / 255.0f, 238 / 255.0f, 1};
  static constexpr runtime::Color PaleVioletred{219 / 255.0f, 112 / 255.0f, 147 / 255.0f, 1};
  static constexpr runtime::Color PapayaWhip{255 / 255.0f, 239 / 255.0f, 213 / 255.0f, 1};
  static constexpr runtime::Color PeachPuff{255 / 255.0f, 218 / 255.0f, 185 / 255.0f, 1};
  static constexpr runtime::Color Peru{205 / 255.0f, 133 / 255.0f, 63 / 255.0f, 1};
  static constexpr runtime::Color Pink{255 / 255.0f, 192 / 255.0f, 203 / 255.0f, 1};
  static constexpr runtime::Color Plum{221 / 255.0f, 160 / 255.0f, 221 / 255.0f, 1};
  static constexpr runtime::Color PowderBlue{176 / 255.0f, 224 / 255.0f, 230 / 255.0f, 1};
  static constexpr runtime::Color Purple{128 / 255.0f, 0 / 255.0f, 128 / 255.0f, 1};
  // Equal to the default _animationColor of UITextColorAnimator, since 255 / 255.0f is exactly 1.
  static constexpr runtime::Color Red{255 / 255.0f, 0 / 255.0f, 0 / 255.0f, 1};
  static constexpr runtime::Color RosyBrown{188 / 255.0f, 143 / 255.0f, 143 / 255.0f, 1};
  static constexpr runtime::Color RoyalBlue{65 / 255.0f, 105 / 255.0f, 225 / 255.0f, 1};
  static constexpr runtime::Color SaddleBrown{139 / 255.0f, 69 / 255.0f, 19 / 255.0f, 1};
  static constexpr runtime::Color Salmon{250 / 255.0f, 128 / 255.0f, 114 / 255.0f, 1};
  static constexpr runtime::Color SandyBrown{244 / 255.0f, 164 / 255.0f, 96 / 255.0f, 1};
  static constexpr runtime::Color SeaGreen{46 / 255.0f, 139 / 255.0f, 87 / 255.0f, 1};
  static constexpr runtime::Color Seashell{255 / 255.0f, 245 / 255.0f, 238 / 255.0f, 1};
  static constexpr runtime::Color Sienna{160 / 255.0f, 82 / 255.0f, 45 / 255.0f, 1};
  static constexpr runtime::Color Silver{192 / 255.0f, 192 / 255.0f, 192 / 255.0f, 1};
  static constexpr runtime::Color SkyBlue{135 / 255.0f, 206 / 255.0f, 235 / 255.0f, 1};
  static constexpr runtime::Color SlateBlue{106 / 255.0f, 90 / 255.0f, 205 / 255.0f, 1};
  static constexpr runtime::Color SlateGray{112 / 255.0f, 128 / 255.0f, 144 / 255.0f, 1};
  static constexpr runtime::Color Snow{255 / 255.0f, 250 / 255.0f, 250 / 255.0f, 1};
  static constexpr runtime::Color SpringGreen{0 / 255.0f, 255 / 255.0f, 127 / 255.0f, 1};
  static constexpr runtime::Color SteelBlue{70 / 255.0f, 130 / 255.0f, 180 / 255.0f, 1};
  static constexpr runtime::Color Tan{210 / 255.0f, 180 / 255.0f, 140 / 255.0f, 1};
  static constexpr runtime::Color Teal{0 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};
  static constexpr runtime::Color Thistle{216 / 255.0f, 191 / 255.0f, 216 / 255.0f, 1};
  // ColorToHex gives FF6347FF: 99 is 6 * 16 + 3 and 71 is 4 * 16 + 7, with the opaque alpha as the
  // last FF.
  static constexpr runtime::Color Tomato{255 / 255.0f, 99 / 255.0f, 71 / 255.0f, 1};
  static constexpr runtime::Color Turquoise{64 / 255.0f, 224 / 255.0f, 208 / 255.0f, 1};
  // Red and blue are equal, as in Plum (221, 160, 221) and Thistle (216, 191, 216); the higher
  // green makes those two paler.
  static constexpr runtime::Color Violet{238 / 255.0f, 130 / 255.0f, 238 / 255.0f, 1};
  static constexpr runtime::Color Wheat{245 / 255.0f, 222 / 255.0f, 179 / 255.0f, 1};
  // Every channel is exactly 1, so HexToColor("#FFF") gives the same value: 15 * 17 is 255.
  static constexpr runtime::Color White{255 / 255.0f, 255 / 255.0f, 255 / 255.0f, 1};
  static constexpr runtime::Color WhiteSmoke{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1};
  static constexpr runtime::Color Yellow{255 / 255.0f, 255 / 255.0f, 0 / 255.0f, 1};
  // Not GreenYellow: here green stops at 205, which gives a duller tone.
  static constexpr runtime::Color YellowGreen{154 / 255.0f, 205 / 255.0f, 50 / 255.0f, 1};
};

}  // namespace game
