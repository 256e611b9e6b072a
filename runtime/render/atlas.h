// Texture pages that many small pictures share, so a run of them is one draw call.
#pragma once

#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace runtime {

struct AtlasRegion {
  int32_t page = -1;  // -1: nothing stored
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  bool Valid() const { return page >= 0; }
};

class Atlas {
 public:
  static constexpr int32_t kPageSize = 2048;
  // Past this many pages the atlas starts again from empty and every picture is drawn anew.
  static constexpr int32_t kMaxPages = 24;

  explicit Atlas(SDL_Renderer* renderer, int32_t pageSize = kPageSize);
  ~Atlas();
  Atlas(const Atlas&) = delete;
  Atlas& operator=(const Atlas&) = delete;

  // Copies an ARGB8888 surface into a page; false when it cannot (no renderer, texture failure).
  bool Add(SDL_Surface* surface, AtlasRegion& out);
  // A small opaque white block for untextured quads, so they batch with pictures of page 0.
  const AtlasRegion& White() const { return white_; }

  SDL_Texture* PageTexture(int32_t page) const;
  int32_t PageCount() const { return static_cast<int32_t>(pages_.size()); }
  // Drops every page; regions handed out before are stale (see Generation).
  void Clear();
  // Bumped by every Clear, so holders of regions can tell theirs are stale.
  uint32_t Generation() const { return generation_; }

 private:
  struct Shelf {
    int32_t y;
    int32_t height;
    int32_t x;
  };
  struct Page {
    SDL_Texture* texture = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<Shelf> shelves;
    int32_t used = 0;  // height taken by shelves
  };

  bool Place(Page& page, int32_t width, int32_t height, int32_t& x, int32_t& y);
  int32_t NewPage(int32_t width, int32_t height);
  void AddWhite();

  SDL_Renderer* renderer_;
  int32_t pageSize_;
  std::vector<Page> pages_;
  AtlasRegion white_;
  uint32_t generation_ = 1;
};

}  // namespace runtime
