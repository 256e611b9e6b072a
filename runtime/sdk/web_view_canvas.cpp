// Software drawing and resource loading for litehtml pages.
#include "runtime/sdk/web_view_canvas.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "runtime/core/log.h"
#include "runtime/platform/base64.h"
#include "runtime/platform/http_client.h"

namespace runtime {
namespace {

// Fonts from Debian's packages; the first that exists wins.
std::string FirstExisting(std::initializer_list<const char*> paths) {
  // The error_code overload of exists() reports failure as false instead of throwing, so an
  // unreadable path just moves the search on to the next one. An empty result means that no path
  // was found.
  for (const char* path : paths) {
    std::error_code error;
    if (std::filesystem::exists(path, error)) return path;
  }
  return {};
}

bool StartsWith(const std::string& text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

SDL_Rect ToRect(const litehtml::position& pos) { return SDL_Rect{pos.x, pos.y, pos.width, pos.height}; }

}  // namespace

WebViewCanvas::WebViewCanvas(HttpClient* http, std::function<void(const std::string&)> onLink)
    : http_(http), onLink_(std::move(onLink)) {
  // SDL_ttf is shared by the whole process. It is started here only when nobody else has done so,
  // and ownsTtf_ records that this object must also shut it down.
  if (TTF_WasInit() == 0) {
    if (TTF_Init() == 0) {
      ownsTtf_ = true;
    } else {
      // Not fatal: create_font() checks TTF_WasInit() again and then hands out fonts without a
      // TTF_Font, whose metrics are estimated.
      Log::Warning(fmt::format("The web view draws no text: {}", TTF_GetError()));
    }
  }
  regularPath_ = FirstExisting(
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf"});
  // Must follow the search for the regular font, which is the fallback here: without a bold file,
  // weight 700 text is drawn with the regular face rather than not at all.
  boldPath_ = FirstExisting({"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", regularPath_.c_str()});
  if (regularPath_.empty()) Log::Warning("The web view found no font file; its text is not drawn.");
}

// The order matters: fonts have to be closed while SDL_ttf is still running, so TTF_Quit() comes
// last. Pending requests are cancelled through http_, so a client that was passed in must outlive
// the canvas.
WebViewCanvas::~WebViewCanvas() {
  for (Font& font : fonts_) {
    if (font.font != nullptr) TTF_CloseFont(font.font);
  }
  DropImages();
  if (ownsTtf_) TTF_Quit();
}

void WebViewCanvas::SetViewport(int32_t width, int32_t height, int32_t dpi) {
  width_ = width;
  height_ = height;
  // A density of zero or less falls back to 160, which keeps pt_to_px() from turning every length
  // into zero or a negative number.
  dpi_ = dpi > 0 ? dpi : 160;
}

// Forgets everything tied to the current page. Since load_image() ignores addresses it already
// knows and counts fetches towards a cap, this is what lets a new page load its images afresh with
// the full allowance.
void WebViewCanvas::DropImages() {
  for (auto& [src, image] : images_) {
    if (image.surface != nullptr) SDL_FreeSurface(image.surface);
    if (image.request && http_ != nullptr) http_->Cancel(image.request);
  }
  images_.clear();
  fetches_ = 0;
}

// Returns a handle that is the font's index in fonts_ plus one. An entry is added even when no
// font could be opened, so layout still gets a usable handle and estimated metrics.
litehtml::uint_ptr WebViewCanvas::create_font(const litehtml::tchar_t*, int size, int weight,
                                              litehtml::font_style italic, unsigned int decoration,
                                              litehtml::font_metrics* fm) {
  Font entry;
  // The clamped size is what gets opened and what the estimates use, so a page asking for size 0
  // gets 1 and one asking for 5000 gets 400.
  entry.size = std::clamp(size, 1, 400);
  entry.decoration = decoration;
  // There are just two faces, so every weight maps to one of them: 500 is drawn regular, 600 and
  // above bold. The requested face name is ignored.
  const std::string& path = weight >= 600 ? boldPath_ : regularPath_;
  if (TTF_WasInit() != 0 && !path.empty()) {
    entry.font = TTF_OpenFont(path.c_str(), entry.size);
    if (entry.font != nullptr && italic == litehtml::fontStyleItalic) TTF_SetFontStyle(entry.font, TTF_STYLE_ITALIC);
  }
  if (fm != nullptr) {
    if (entry.font != nullptr) {
      fm->ascent = TTF_FontAscent(entry.font);
      // SDL_ttf gives the descent as a negative offset from the baseline, while litehtml expects a
      // positive distance: -4 becomes 4.
      fm->descent = -TTF_FontDescent(entry.font);
      fm->height = TTF_FontHeight(entry.font);
      int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
      // The top edge of the glyph "x" above the baseline is the x-height; half the size stands in
      // when the font cannot supply that glyph's metrics.
      fm->x_height = TTF_GlyphMetrics(entry.font, 'x', &minX, &maxX, &minY, &maxY, &advance) == 0 ? maxY : size / 2;
    } else {
      // Estimates for a missing font: size 20 gives an ascent of 16, a descent of 4, a height of
      // 20 and an x-height of 10.
      fm->ascent = entry.size * 4 / 5;
      fm->descent = entry.size / 5;
      fm->height = entry.size;
      fm->x_height = entry.size / 2;
    }
    // Spaces are invisible unless decorated; asking for them here lets an underline run on between
    // words.
    fm->draw_spaces = (decoration & (litehtml::font_decoration_underline | litehtml::font_decoration_linethrough)) != 0;
  }
  fonts_.push_back(entry);
  return fonts_.size();  // 0 stays "no font"
}

// The entry stays in fonts_ with a null font, because erasing it would shift the index behind
// every later handle. Clearing the pointer also keeps a second delete, or the destructor, from
// closing the font twice.
void WebViewCanvas::delete_font(litehtml::uint_ptr hFont) {
  if (hFont == 0 || hFont > fonts_.size()) return;
  Font& font = fonts_[hFont - 1];
  if (font.font != nullptr) TTF_CloseFont(font.font);
  font.font = nullptr;
}

int WebViewCanvas::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) {
  if (hFont == 0 || hFont > fonts_.size() || text == nullptr) return 0;
  const Font& font = fonts_[hFont - 1];
  // Without a font each byte counts as three fifths of the size, so "Hello" at size 16 is 5 * 16 *
  // 3 / 5 = 48 wide. Layout then still has widths to work with.
  if (font.font == nullptr) return static_cast<int>(std::char_traits<char>::length(text)) * font.size * 3 / 5;
  int width = 0;
  int height = 0;
  if (TTF_SizeUTF8(font.font, text, &width, &height) != 0) return 0;
  return width;
}

void WebViewCanvas::draw_text(litehtml::uint_ptr, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                              litehtml::web_color color, const litehtml::position& pos) {
  // The handle is checked before the lookup below, since 0 would index before the start of fonts_.
  if (target_ == nullptr || hFont == 0 || hFont > fonts_.size() || text == nullptr || *text == '\0') return;
  const Font& font = fonts_[hFont - 1];
  const SDL_Color sdlColor{color.red, color.green, color.blue, color.alpha};
  if (font.font != nullptr) {
    if (SDL_Surface* rendered = TTF_RenderUTF8_Blended(font.font, text, sdlColor)) {
      SDL_Rect where{pos.x, pos.y, rendered->w, rendered->h};
      SDL_BlitSurface(rendered, nullptr, target_, &where);
      SDL_FreeSurface(rendered);
    }
  }
  // The underline is drawn even when the glyphs could not be, using the same text_width() that
  // layout used. Its thickness grows with the font: 1 pixel at size 16, 3 at size 42.
  if ((font.decoration & litehtml::font_decoration_underline) != 0) {
    FillBlended(SDL_Rect{pos.x, pos.y + pos.height - 2, text_width(text, hFont), std::max(1, font.size / 14)},
                sdlColor);
  }
}

// A point is 1/72 inch. Multiplying first keeps precision in integer arithmetic: 12 pt at 160 dpi
// is 1920 / 72 = 26, while 12 / 72 alone would already be 0.
int WebViewCanvas::pt_to_px(int pt) const { return pt * dpi_ / 72; }

void WebViewCanvas::draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker& marker) {
  if (target_ == nullptr || marker.marker_type == litehtml::list_style_type_none) return;
  // Every marker style other than none becomes a centred square half as large as the box's shorter
  // side, at least 2 pixels. A 10 x 10 box gives a 5 pixel square, offset by 2.
  const int size = std::max(2, std::min(marker.pos.width, marker.pos.height) / 2);
  FillBlended(
      SDL_Rect{marker.pos.x + (marker.pos.width - size) / 2, marker.pos.y + (marker.pos.height - size) / 2, size, size},
      SDL_Color{marker.color.red, marker.color.green, marker.color.blue, marker.color.alpha});
}

namespace {

enum class ImageKind { None, Png, Jpeg, Gif };  // a GIF is recognised only to be refused by name

// Judges by the leading bytes alone, so a wrong file extension or declared media type has no
// influence.
ImageKind KindOf(std::string_view bytes) {
  if (bytes.size() >= 8 && bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) return ImageKind::Png;
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xff\xd8\xff") return ImageKind::Jpeg;
  if (bytes.size() >= 6 && (bytes.substr(0, 6) == "GIF87a" || bytes.substr(0, 6) == "GIF89a")) return ImageKind::Gif;
  return ImageKind::None;
}

// The cast to uint8_t comes first because char may be signed: 0xFF would otherwise widen to
// 0xFFFFFFFF and spoil the combined values. The unsigned result also makes a shift by 24 well
// defined.
uint32_t Byte(std::string_view bytes, size_t at) { return static_cast<uint8_t>(bytes[at]); }

// The picture's size as its header states it, read before decoding so a page cannot make us unpack a huge
// picture; nothing when the header is cut short.
std::optional<std::pair<uint32_t, uint32_t>> HeaderSize(std::string_view bytes, ImageKind kind) {
  switch (kind) {
    case ImageKind::Png:
      // Width and height are big-endian numbers at offsets 16 and 20, after the 8-byte signature
      // and the first chunk's length and type, so 24 bytes are needed.
      if (bytes.size() < 24) return std::nullopt;
      return std::pair{Byte(bytes, 16) << 24 | Byte(bytes, 17) << 16 | Byte(bytes, 18) << 8 | Byte(bytes, 19),
                       Byte(bytes, 20) << 24 | Byte(bytes, 21) << 16 | Byte(bytes, 22) << 8 | Byte(bytes, 23)};
    case ImageKind::Gif:
      return std::nullopt;
    case ImageKind::Jpeg: {
      // Walk the markers up to the first start-of-frame, which carries the size.
      size_t at = 2;
      // Keeps every read in the loop within the data; the furthest is at + 8.
      while (at + 9 < bytes.size()) {
        if (Byte(bytes, at) != 0xFF) return std::nullopt;
        const uint32_t marker = Byte(bytes, at + 1);
        // Extra 0xFF bytes may pad the space before a marker; stepping one byte makes the last of
        // them the marker's prefix.
        if (marker == 0xFF) {
          ++at;
          continue;
        }
        const size_t length = Byte(bytes, at + 2) << 8 | Byte(bytes, at + 3);
        // Start-of-frame markers lie in 0xC0 to 0xCF, but 0xC4, 0xC8 and 0xCC in that range have
        // other meanings and carry no picture size.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // JPEG stores the height before the width, so the offsets are swapped to return width
        // first, as for PNG.
        if (frame)
          return std::pair{Byte(bytes, at + 7) << 8 | Byte(bytes, at + 8),
                           Byte(bytes, at + 5) << 8 | Byte(bytes, at + 6)};
        // The length counts its own two bytes but not the marker's, so anything below 2 is
        // malformed. A segment at 2 with length 16 puts the next marker at 2 + 2 + 16 = 20.
        if (length < 2) return std::nullopt;
        at += 2 + length;
      }
      return std::nullopt;
    }
    case ImageKind::None:
      break;
  }
  return std::nullopt;
}

}  // namespace

// Returns a new ARGB8888 surface that the caller must free, or null on any failure. The checks run
// from cheapest to dearest: signature, stated size, then decoding.
SDL_Surface* WebViewCanvas::DecodeImage(const std::string& bytes) {
  const ImageKind kind = KindOf(bytes);
  if (kind == ImageKind::None) {
    Log::Warning("The web view skipped an image that is not PNG or JPEG.");
    return nullptr;
  }
  // SDL_image's GIF reader frees memory it never allocated and allocates what hidden pictures state on crafted
  // files (both found by the banner picture fuzzer), so GIFs from a feed are not decoded at all.
  if (kind == ImageKind::Gif) {
    Log::Warning("The web view skipped a GIF picture: only PNG and JPEG are shown.");
    return nullptr;
  }
  const auto size = HeaderSize(bytes, kind);
  // A side of exactly 2048 is accepted and 2049 is refused. The missing size has to be tested
  // first, as the other conditions dereference it.
  if (!size || size->first == 0 || size->second == 0 || size->first > kMaxImageSide || size->second > kMaxImageSide) {
    Log::Warning(
        fmt::format("The web view skipped an image larger than {0} x {0} or without a readable size.", kMaxImageSide));
    return nullptr;
  }
  // The stream reads straight from bytes without copying, so it has to be closed before bytes goes
  // away.
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (stream == nullptr) return nullptr;
  SDL_Surface* loaded = kind == ImageKind::Png ? IMG_LoadPNG_RW(stream) : IMG_LoadJPG_RW(stream);
  SDL_RWclose(stream);
  if (loaded == nullptr) return nullptr;
  // The header may lie about the size; the decoded picture is checked again.
  if (loaded->w > static_cast<int>(kMaxImageSide) || loaded->h > static_cast<int>(kMaxImageSide)) {
    SDL_FreeSurface(loaded);
    return nullptr;
  }
  // The loaders return whatever pixel format the file suggests; converting gives all cached
  // pictures one 32-bit format with alpha. The original is freed whether or not the conversion
  // worked.
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  return converted;
}

void WebViewCanvas::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t*, bool) {
  if (src == nullptr) return;
  const std::string address = src;
  // The entry is created before the outcome is known, so an address that fails is not tried or
  // logged again on later layouts, until DropImages().
  if (images_.count(address) != 0) return;
  Image& image = images_[address];
  if (StartsWith(address, "data:")) {
    const size_t comma = address.find(',');
    // Searching backwards from the comma accepts the marker only in the header part, so the same
    // characters inside the data do not count.
    const bool base64 = comma != std::string::npos && address.rfind(";base64", comma) != std::string::npos;
    if (!base64) {
      Log::Warning("The web view skipped an inline image that is not Base64.");
      return;
    }
    if (auto bytes = Base64::Decode(std::string_view(address).substr(comma + 1))) {
      image.surface = DecodeImage(std::string(bytes->begin(), bytes->end()));
    }
    if (image.surface == nullptr) Log::Warning("The web view could not decode an inline image.");
  } else if ((StartsWith(address, "https://") || StartsWith(address, "http://")) && http_ != nullptr) {
    // A page cannot make the view fetch without end: past the cap its images stay empty boxes.
    if (fetches_ >= kMaxImageFetches) {
      // The counter moves past the cap so that the warning appears once: the 17th network image
      // logs it, the 18th finds the counter at 17 and stays silent.
      if (fetches_++ == kMaxImageFetches) {
        Log::Warning(
            fmt::format("The web view fetches at most {} images per page; the rest are left out.", kMaxImageFetches));
      }
      return;
    }
    ++fetches_;
    // Only starts the download; PollImages() later picks up the result and decodes it.
    image.request = http_->Get(address);
  }
}

bool WebViewCanvas::PollImages() {
  bool arrived = false;
  for (auto& [src, image] : images_) {
    // Inline images and finished downloads hold no request and are passed over, as are downloads
    // still under way.
    if (!image.request || !image.request->Done()) continue;
    if (image.request->GetResult() == HttpRequest::Result::Success) {
      image.surface = DecodeImage(image.request->Body());
      arrived = arrived || image.surface != nullptr;
    }
    if (image.surface == nullptr) Log::Warning("The web view could not load an image of the page.");
    // Dropping the request makes each result count once; otherwise the next poll would decode it
    // again and overwrite the surface pointer.
    image.request.reset();
  }
  return arrived;
}

void WebViewCanvas::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t*, litehtml::size& sz) {
  sz.width = 0;
  sz.height = 0;
  if (src == nullptr) return;
  auto it = images_.find(src);
  // An image still loading, or failed, reports 0 x 0, which is why the page needs a new layout
  // once PollImages() returns true.
  if (it == images_.end() || it->second.surface == nullptr) return;
  sz.width = it->second.surface->w;
  sz.height = it->second.surface->h;
}

void WebViewCanvas::FillBlended(const SDL_Rect& rect, SDL_Color color) {
  if (target_ == nullptr || rect.w <= 0 || rect.h <= 0 || color.a == 0) return;
  // SDL_FillRect() overwrites pixels without blending, which is right only for opaque colours.
  // Translucent ones go through a temporary surface that is blitted with alpha blending.
  if (color.a == 255) {
    SDL_FillRect(target_, &rect, SDL_MapRGBA(target_->format, color.r, color.g, color.b, 255));
    return;
  }
  SDL_Surface* patch = SDL_CreateRGBSurfaceWithFormat(0, rect.w, rect.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (patch == nullptr) return;
  SDL_FillRect(patch, nullptr, SDL_MapRGBA(patch->format, color.r, color.g, color.b, color.a));
  SDL_SetSurfaceBlendMode(patch, SDL_BLENDMODE_BLEND);
  // SDL_BlitSurface() writes the clipped rectangle back into its argument, so it gets a copy of
  // the const rect.
  SDL_Rect where = rect;
  SDL_BlitSurface(patch, nullptr, target_, &where);
  SDL_FreeSurface(patch);
}

void WebViewCanvas::draw_background(litehtml::uint_ptr, const litehtml::background_paint& bg) {
  if (target_ == nullptr) return;
  FillBlended(ToRect(bg.clip_box), SDL_Color{bg.color.red, bg.color.green, bg.color.blue, bg.color.alpha});
  if (bg.image.empty()) return;
  auto it = images_.find(bg.image);
  if (it == images_.end() || it->second.surface == nullptr) return;
  SDL_Rect destination{bg.position_x, bg.position_y, bg.image_size.width, bg.image_size.height};
  if (destination.w <= 0 || destination.h <= 0) return;
  SDL_Rect clip = ToRect(bg.clip_box);
  SDL_Rect current{};
  SDL_GetClipRect(target_, &current);
  SDL_Rect both{};
  // The picture must stay inside both the element's box and the clip already set. With a box over
  // x 0..100 and a clip over 50..200, only 50..100 is painted.
  if (SDL_IntersectRect(&clip, &current, &both) == SDL_FALSE) return;
  SDL_SetClipRect(target_, &both);
  SDL_SetSurfaceBlendMode(it->second.surface, SDL_BLENDMODE_BLEND);
  SDL_BlitScaled(it->second.surface, nullptr, target_, &destination);
  // Puts back the clip that set_clip() established, so that later drawing is not confined to this
  // background's box.
  SDL_SetClipRect(target_, &current);
}

void WebViewCanvas::draw_borders(litehtml::uint_ptr, const litehtml::borders& borders, const litehtml::position& pos,
                                 bool) {
  auto visible = [](const litehtml::border& b) {
    return b.width > 0 && b.style != litehtml::border_style_none && b.style != litehtml::border_style_hidden;
  };
  auto color = [](const litehtml::border& b) {
    return SDL_Color{b.color.red, b.color.green, b.color.blue, b.color.alpha};
  };
  if (visible(borders.top)) FillBlended(SDL_Rect{pos.x, pos.y, pos.width, borders.top.width}, color(borders.top));
  if (visible(borders.bottom)) {
    // Bottom and right edges are drawn inward from the box: y 10, height 50 and a 2 pixel border
    // start at 10 + 50 - 2 = 58.
    FillBlended(SDL_Rect{pos.x, pos.y + pos.height - borders.bottom.width, pos.width, borders.bottom.width},
                color(borders.bottom));
  }
  if (visible(borders.left)) FillBlended(SDL_Rect{pos.x, pos.y, borders.left.width, pos.height}, color(borders.left));
  if (visible(borders.right)) {
    FillBlended(SDL_Rect{pos.x + pos.width - borders.right.width, pos.y, borders.right.width, pos.height},
                color(borders.right));
  }
}

void WebViewCanvas::on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr&) {
  // The callback is tested because calling an empty std::function throws.
  if (url != nullptr && onLink_) onLink_(url);
}

void WebViewCanvas::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
  if (tt == litehtml::text_transform_uppercase) {
    // Works byte by byte. The cast to unsigned char is required, since passing a negative char to
    // toupper() is undefined.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  } else if (tt == litehtml::text_transform_lowercase) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  } else if (tt == litehtml::text_transform_capitalize && !text.empty()) {
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  }
}

// Clips form a stack matched by del_clip(); the rectangle pushed last is the one in force.
void WebViewCanvas::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool, bool) {
  clips_.push_back(ToRect(pos));
  ApplyClip();
}

void WebViewCanvas::del_clip() {
  if (!clips_.empty()) clips_.pop_back();
  // Applying again after the pop brings back the enclosing clip, or lifts clipping when none is
  // left.
  ApplyClip();
}

void WebViewCanvas::ApplyClip() {
  if (target_ == nullptr) return;
  if (clips_.empty()) {
    // A null rectangle makes the whole surface drawable again.
    SDL_SetClipRect(target_, nullptr);
  } else {
    SDL_SetClipRect(target_, &clips_.back());
  }
}

void WebViewCanvas::get_client_rect(litehtml::position& client) const {
  // Comes from SetViewport(), which therefore has to run before layout: until then the area is 0 x
  // 0.
  client = litehtml::position(0, 0, width_, height_);
}

std::shared_ptr<litehtml::element> WebViewCanvas::create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                                 const std::shared_ptr<litehtml::document>&) {
  return nullptr;  // litehtml's own elements for every tag
}

void WebViewCanvas::get_media_features(litehtml::media_features& media) const {
  media.type = litehtml::media_type_screen;
  media.width = width_;
  media.height = height_;
  media.device_width = width_;
  media.device_height = height_;
  media.color = 8;
  media.monochrome = 0;
  media.color_index = 256;
  media.resolution = dpi_;
}

void WebViewCanvas::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
  language = "en";
  culture = "";
}

}  // namespace runtime
