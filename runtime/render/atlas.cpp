// Shelf packing into ARGB texture pages.
#include "runtime/render/atlas.h"

#include <SDL.h>

#include <algorithm>

#include "runtime/core/log.h"

namespace runtime {
namespace {
// Transparent gap around each picture, so linear filtering never bleeds a neighbour in.
constexpr int32_t kPadding = 2;
}  // namespace

// Packs pictures into shared texture pages and hands out regions with pixel and texture
// coordinates. Add looks for room through Place, opens a page through NewPage when there is none,
// then uploads the pixels. When the page limit is reached, Clear empties everything and raises the
// generation, after which regions held elsewhere are stale. The white block is stored first on
// construction and after every Clear, ahead of other pictures.
Atlas::Atlas(SDL_Renderer* renderer, int32_t pageSize) : renderer_(renderer), pageSize_(pageSize) { AddWhite(); }

// Has to run while the renderer still exists, since SDL_DestroyRenderer frees the renderer's
// textures itself.
Atlas::~Atlas() {
  for (auto& page : pages_) {
    if (page.texture != nullptr) SDL_DestroyTexture(page.texture);
  }
}

void Atlas::Clear() {
  for (auto& page : pages_) {
    if (page.texture != nullptr) SDL_DestroyTexture(page.texture);
  }
  pages_.clear();
  ++generation_;
  AddWhite();
}

void Atlas::AddWhite() {
  // Reset first, so that if the block cannot be stored White() is invalid and does not point into
  // a dropped page.
  white_ = {};
  SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
  if (white == nullptr) return;
  SDL_FillRect(white, nullptr, 0xFFFFFFFFu);
  AtlasRegion region;
  if (Add(white, region)) {
    // Sample the middle only, so filtering never reaches the transparent padding.
    const float w = static_cast<float>(pages_[region.page].width);
    const float h = static_cast<float>(pages_[region.page].height);
    // Both edges get the same value, the centre of the 4-pixel block: on a fresh 2048-wide page x
    // is 2, so u is 4/2048.
    region.u0 = region.u1 = (static_cast<float>(region.x) + 2.0f) / w;
    region.v0 = region.v1 = (static_cast<float>(region.y) + 2.0f) / h;
    white_ = region;
  }
  SDL_FreeSurface(white);
}

int32_t Atlas::NewPage(int32_t width, int32_t height) {
  Page page;
  page.width = width;
  page.height = height;
  // Without a renderer the page has no texture, yet packing and coordinates work as usual.
  if (renderer_ != nullptr) {
    page.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (page.texture == nullptr) {
      Log::Error(std::string("Atlas page could not be made: ") + SDL_GetError());
      return -1;
    }
    SDL_SetTextureBlendMode(page.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(page.texture, SDL_ScaleModeLinear);
    // Start transparent: static textures hold garbage until written.
    std::vector<uint32_t> clear(static_cast<size_t>(width) * 64, 0);
    // Clearing in bands of 64 rows needs a 512 KiB buffer for a 2048-wide page, not 16 MiB. The
    // last band is cut to the rows left: a height of 100 gives 64, then 36.
    for (int32_t y = 0; y < height; y += 64) {
      SDL_Rect band{0, y, width, std::min(64, height - y)};
      SDL_UpdateTexture(page.texture, &band, clear.data(), width * 4);
    }
  }
  // Growing the vector may move the pages, so Add keeps an index and takes its reference only
  // after this call.
  pages_.push_back(std::move(page));
  return static_cast<int32_t>(pages_.size()) - 1;
}

bool Atlas::Place(Page& page, int32_t width, int32_t height, int32_t& x, int32_t& y) {
  for (auto& shelf : page.shelves) {
    // A shelf takes pictures up to its height, but not ones much lower, which would waste it.
    if (height <= shelf.height && height * 2 >= shelf.height && shelf.x + width <= page.width) {
      x = shelf.x;
      y = shelf.y;
      shelf.x += width;
      return true;
    }
  }
  if (page.used + height > page.height || width > page.width) return false;
  // The new shelf starts with this picture already in it, so its next free x is width.
  page.shelves.push_back({page.used, height, width});
  x = 0;
  y = page.used;
  page.used += height;
  return true;
}

bool Atlas::Add(SDL_Surface* surface, AtlasRegion& out) {
  if (surface == nullptr || surface->w <= 0 || surface->h <= 0) return false;
  // The gap is on both sides: a 30 by 30 picture takes up 34 by 34.
  const int32_t width = surface->w + kPadding * 2;
  const int32_t height = surface->h + kPadding * 2;
  int32_t page = -1;
  int32_t x = 0;
  int32_t y = 0;
  if (width > pageSize_ || height > pageSize_) {
    page = NewPage(width, height);  // a picture bigger than a page gets one of its own
    if (page < 0) return false;
    Place(pages_[page], width, height, x, y);
  } else {
    for (int32_t i = 0; i < PageCount(); ++i) {
      // Pages of another width were made for a single oversized picture and are already full.
      if (pages_[i].width == pageSize_ && Place(pages_[i], width, height, x, y)) {
        page = i;
        break;
      }
    }
    if (page < 0) {
      if (PageCount() >= kMaxPages) {
        // Every picture is drawn again on demand; holders of regions see the generation change.
        Clear();
        // Cannot repeat a second time: after Clear at most the white block's page exists, well
        // below kMaxPages.
        return Add(surface, out);
      }
      page = NewPage(pageSize_, pageSize_);
      if (page < 0) return false;
      Place(pages_[page], width, height, x, y);
    }
  }
  Page& target = pages_[page];
  if (target.texture != nullptr) {
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb == nullptr) return false;
    // Only the inner part is written, so the padding keeps the transparency NewPage gave it.
    SDL_Rect rect{x + kPadding, y + kPadding, surface->w, surface->h};
    SDL_UpdateTexture(target.texture, &rect, argb->pixels, argb->pitch);
    // Frees only the converted copy; the surface passed in stays with the caller.
    if (argb != surface) SDL_FreeSurface(argb);
  }
  out.page = page;
  out.x = x + kPadding;
  out.y = y + kPadding;
  out.width = surface->w;
  out.height = surface->h;
  // Divides by the page's own size, as an oversized page differs from pageSize_. A 30-wide picture
  // at x 2 on a 2048 page spans 2/2048 to 32/2048.
  out.u0 = static_cast<float>(out.x) / static_cast<float>(target.width);
  out.v0 = static_cast<float>(out.y) / static_cast<float>(target.height);
  out.u1 = static_cast<float>(out.x + out.width) / static_cast<float>(target.width);
  out.v1 = static_cast<float>(out.y + out.height) / static_cast<float>(target.height);
  return true;
}

// Gives null for the -1 of an empty region, for a page number past the end, and for a page made
// without a renderer.
SDL_Texture* Atlas::PageTexture(int32_t page) const {
  return page >= 0 && page < PageCount() ? pages_[page].texture : nullptr;
}

}  // namespace runtime
