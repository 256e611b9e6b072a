// Colour values in scene files: lists of channels or hexadecimal text.
#include "runtime/core/field_codec.h"

#include <cctype>

namespace runtime {

// Reads a colour from hexadecimal text or from a list of three or four numbers, and writes it back
// as a list of four.
Result FieldCodec<Color>::Read(const Json& j, Color& out, LoadContext& context) {
  if (j.is_string()) {
    const std::string text = j.get<std::string>();
    const bool shapeOk = (text.size() == 7 || text.size() == 9) && text[0] == '#';
    unsigned channels[4] = {0, 0, 0, 255};
    if (shapeOk) {
      for (size_t i = 1; i < text.size(); ++i) {
        // Checked ahead of std::stoul, which would throw on "GG" and accept " F".
        if (!std::isxdigit(static_cast<unsigned char>(text[i])))
          return context.Error("expected a colour like \"#RRGGBBAA\"");
      }
      // "#FF8000" gives 255, 128 and 0; at c = 3 the test 7 < 7 fails, so alpha keeps 255.
      for (size_t c = 0; c * 2 + 1 < text.size(); ++c) channels[c] = std::stoul(text.substr(1 + c * 2, 2), nullptr, 16);
      out = {channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f};
      return {};
    }
    return context.Error("expected a colour like \"#RRGGBBAA\"");
  }
  float v[4] = {1, 1, 1, 1};
  FAIRWAY_TRY(detail::ReadFloats(j, v, 4, 3, context));
  out = {v[0], v[1], v[2], v[3]};
  return {};
}

void FieldCodec<Color>::Write(const Color& value, Json& out) {
  out = Json::array({value.r, value.g, value.b, value.a});
}

}  // namespace runtime
