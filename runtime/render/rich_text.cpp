// The rich-text tag parser.
#include "runtime/render/rich_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace runtime {
namespace {

// Scans label text from left to right and hands each stretch of drawn text to a callback with the
// style in force there. ReadTag turns the body of a bracket pair into a Tag, and
// ForEachPieceThrough applies it to per-thread stacks of open colours and sizes plus a bold
// counter. Parse gathers the pieces into runs, and Strip joins the text of those runs. A bracket
// pair that changes no state comes out as the characters it was written with.
enum class TagKind { None, OpenColor, CloseColor, OpenSize, CloseSize, OpenBold, CloseBold };

struct Tag {
  TagKind kind = TagKind::None;
  Color color;
  float size = 0;
  bool relative = false;  // size given in percent of the enclosing size
};

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseSize(std::string_view value, Tag& tag) {
  if (value.empty()) return false;
  if (value.back() == '%') {
    tag.relative = true;
    value.remove_suffix(1);
  }
  float number = 0;
#if defined(__cpp_lib_to_chars)
  const char* end = value.data() + value.size();
  auto [ptr, ec] = std::from_chars(value.data(), end, number);
  // The number must use up the whole value, so "12px" is refused, and so is a bare "%", which is
  // empty by now.
  if (ec != std::errc() || ptr != end || !std::isfinite(number) || number <= 0) return false;
#else
  // A standard library without float from_chars (the web build's): strtof on the same plain decimal text,
  // refusing what from_chars would (a sign, spaces, hexadecimal).
  if (value.empty() || !(std::isdigit(static_cast<unsigned char>(value[0])) || value[0] == '.')) return false;
  if (value.find_first_of("xXpP") != std::string_view::npos) return false;
  const std::string text(value);
  char* end = nullptr;
  number = std::strtof(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(number) || number <= 0) return false;
#endif
  tag.size = number;
  return true;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // A plain char can be negative for UTF-8 bytes, and tolower is undefined for such
           // values, hence the casts.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The body between '<' and '>'.
Tag ReadTag(std::string_view body) {
  Tag tag;
  if (body.empty()) return tag;
  if (body[0] == '#') {
    if (RichText::ParseHexColor(body.substr(1), tag.color)) tag.kind = TagKind::OpenColor;
    return tag;
  }
  if (EqualsIgnoreCase(body, "/color"))
    tag.kind = TagKind::CloseColor;
  else if (EqualsIgnoreCase(body, "/size"))
    tag.kind = TagKind::CloseSize;
  else if (EqualsIgnoreCase(body, "b"))
    tag.kind = TagKind::OpenBold;
  else if (EqualsIgnoreCase(body, "/b"))
    tag.kind = TagKind::CloseBold;
  else if (body.size() > 6 && EqualsIgnoreCase(body.substr(0, 6), "color=")) {
    std::string_view value = body.substr(6);
    if (value.size() > 1 && value[0] == '#' && RichText::ParseHexColor(value.substr(1), tag.color)) {
      tag.kind = TagKind::OpenColor;
    }
  } else if (body.size() > 5 && EqualsIgnoreCase(body.substr(0, 5), "size=")) {
    if (ParseSize(body.substr(5), tag)) tag.kind = TagKind::OpenSize;
  }
  return tag;
}

}  // namespace

bool RichText::ParseHexColor(std::string_view digits, Color& out) {
  if (digits.size() != 6 && digits.size() != 8) return false;
  // Alpha stays 1 when only six digits are given: "FF8000" becomes 1, 128/255 (about 0.502), 0, 1.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < digits.size(); i += 2) {
    const int high = HexValue(digits[i]);
    const int low = HexValue(digits[i + 1]);
    if (high < 0 || low < 0) return false;
    channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  // Written only after every digit has been accepted, so a refused value leaves the caller's
  // colour as it was.
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

void RichText::ForEachPieceThrough(std::string_view text, const Style& base,
                                   void (*visit)(void* context, std::string_view piece, const Style& style),
                                   void* context) {
  // The open tags, kept per thread so a label laid out again each time its number changes allocates nothing.
  thread_local std::vector<Color> colors;
  thread_local std::vector<float> sizes;
  // The visitor must not parse another rich text on the same thread: that would clear the stacks
  // this scan is still using.
  colors.clear();
  sizes.clear();
  int32_t boldDepth = 0;
  Style current = base;

  auto append = [&](std::string_view piece) {
    if (!piece.empty()) visit(context, piece, current);
  };
  auto restyle = [&] {
    // Reading the innermost open tag each time means that closing it brings back the enclosing
    // value, or the base's when none is left.
    current.color = colors.empty() ? base.color : colors.back();
    current.colored = colors.empty() ? base.colored : true;
    current.size = sizes.empty() ? base.size : sizes.back();
    current.bold = base.bold || boldDepth > 0;
  };

  size_t at = 0;
  while (at < text.size()) {
    const size_t open = text.find('<', at);
    if (open == std::string_view::npos) {
      append(text.substr(at));
      break;
    }
    append(text.substr(at, open - at));
    const size_t close = text.find('>', open + 1);
    const size_t nextOpen = text.find('<', open + 1);
    // Another '<' before the next '>' means this one opens no tag. In "a < b <b>x</b>" the '<' at
    // 2 finds '>' at 8 but a second '<' at 6, so it is drawn alone and the scan resumes at 3.
    if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
      append(text.substr(open, 1));  // a lone '<' is a character
      at = open + 1;
      continue;
    }
    const Tag tag = ReadTag(text.substr(open + 1, close - open - 1));
    bool applied = true;
    switch (tag.kind) {
      case TagKind::OpenColor:
        colors.push_back(tag.color);
        break;
      case TagKind::CloseColor:
        applied = !colors.empty();
        if (applied) colors.pop_back();
        break;
      case TagKind::OpenSize: {
        const float enclosing = sizes.empty() ? base.size : sizes.back();
        // A percentage compounds through nesting: with a base of 40, "<size=50%>" gives 20 and
        // another one inside it gives 10.
        const float size = tag.relative ? enclosing * tag.size / 100.0f : tag.size;
        sizes.push_back(std::clamp(size, kMinSize, kMaxSize));
        break;
      }
      case TagKind::CloseSize:
        applied = !sizes.empty();
        if (applied) sizes.pop_back();
        break;
      case TagKind::OpenBold:
        ++boldDepth;
        break;
      case TagKind::CloseBold:
        // The base's own bold is not counted, so with a bold base and no open "<b>", a "</b>" is
        // drawn as text.
        applied = boldDepth > 0;
        if (applied) --boldDepth;
        break;
      case TagKind::None:
        applied = false;
        break;
    }
    if (applied) {
      restyle();
    } else {
      append(text.substr(open, close - open + 1));
    }
    at = close + 1;
  }
}

std::vector<RichText::Run> RichText::Parse(std::string_view text, const Style& base) {
  std::vector<Run> runs;
  ForEachPiece(text, base, [&runs](std::string_view piece, const Style& style) {
    // Tags around nothing leave no seam: "a<b></b>c" visits "a" and "c" in one style and gives the
    // single run "ac". The comparison includes `colored`, so a tag that repeats an untagged base
    // colour still starts a new run.
    if (!runs.empty() && runs.back().style == style) {
      runs.back().text.append(piece);
    } else {
      runs.push_back({std::string(piece), style});
    }
  });
  return runs;
}

std::string RichText::Strip(std::string_view text) {
  std::string plain;
  // Any base style will do, since it never decides which tags are applied and only the text is
  // kept.
  for (const Run& run : Parse(text, Style{})) plain += run.text;
  return plain;
}

}  // namespace runtime
