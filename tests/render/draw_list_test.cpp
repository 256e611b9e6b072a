// The frame's drawing commands: a full-screen dimmer folded into the colours beneath it looks the same as one
// blended over them, plain rectangles filled instead of textured look the same as textured ones, and a frame is
// taken for the last one sent only when nothing in it differs.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "runtime/render/atlas.h"
#include "runtime/render/draw_list.h"

namespace runtime::testing {
namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 300;

// One software screen with its atlas and draw list, holding a half-transparent picture to draw.
struct Screen {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  Atlas atlas{renderer, 256};
  DrawList draw{renderer, atlas};
  AtlasRegion picture;

  Screen() {
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* pixels = static_cast<uint32_t*>(image->pixels);
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) pixels[y * (image->pitch / 4) + x] = x < 32 ? 0xFFE03020u : 0x802060F0u;
    }
    atlas.Add(image, picture);
    SDL_FreeSurface(image);
  }
  ~Screen() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  uint32_t At(int x, int y) const {
    return static_cast<const uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x];
  }

  static void Rect(float left, float top, float width, float height, SDL_FPoint corners[4]) {
    corners[0] = {left, top};
    corners[1] = {left + width, top};
    corners[2] = {left + width, top + height};
    corners[3] = {left, top + height};
  }
  void Picture(float left, float top, float size) {
    SDL_FPoint corners[4];
    Rect(left, top, size, size, corners);
    draw.Quad(picture, corners, SDL_Color{255, 255, 255, 255});
  }
  void Plain(float left, float top, float width, float height, SDL_Color color) {
    SDL_FPoint corners[4];
    Rect(left, top, width, height, corners);
    draw.Quad(atlas.White(), corners, color);
  }
};

int ChannelDistance(uint32_t a, uint32_t b) {
  int most = 0;
  for (int shift : {16, 8, 0}) most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
  return most;
}

TEST(DrawList, DrawList_AFoldedDimmerLooksLikeOneBlendedOverTheScreen) {
  struct Case {
    const char* name;
    uint8_t alpha;
  };
  const std::array<Case, 3> cases{{{"the pause dimmer", 0x99}, {"a light dimmer", 0x20}, {"an opaque cover", 0xFF}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen folded;
    Screen blended;
    for (Screen* screen : {&folded, &blended}) {
      screen->draw.Begin(kWidth, kHeight, SDL_Color{76, 175, 80, 255});
      screen->Picture(20, 20, 100);
      screen->Plain(0, 150, 200, 100, SDL_Color{250, 200, 10, 160});  // large: filled
      screen->Plain(150, 10, 20, 20, SDL_Color{10, 10, 250, 200});    // small: textured
    }
    folded.Plain(0, 0, kWidth, kHeight, SDL_Color{0, 0, 0, c.alpha});
    folded.Picture(100, 200, 50);  // after the dimmer: drawn at full brightness
    folded.draw.Flush();
    blended.draw.Flush();
    SDL_SetRenderDrawBlendMode(blended.renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(blended.renderer, 0, 0, 0, c.alpha);
    SDL_RenderFillRect(blended.renderer, nullptr);
    blended.Picture(100, 200, 50);
    blended.draw.Flush();
    SDL_RenderFlush(folded.renderer);
    SDL_RenderFlush(blended.renderer);
    int worst = 0;
    for (int y = 0; y < kHeight; y += 3) {
      for (int x = 0; x < kWidth; x += 3) worst = std::max(worst, ChannelDistance(folded.At(x, y), blended.At(x, y)));
    }
    EXPECT_LE(worst, 3) << "rounding only";
    EXPECT_EQ(folded.At(110, 210) & 0xFFFFFF, 0xE03020u) << "what comes after the dimmer is not dimmed";
  }
}

TEST(DrawList, DrawList_PlainRectanglesAreFilledOnlyWhenLarge) {
  Screen screen;
  screen.draw.ResetStats();
  screen.draw.Begin(kWidth, kHeight, SDL_Color{0, 0, 0, 255});
  screen.Picture(0, 0, 64);
  screen.Plain(10, 10, 20, 20, SDL_Color{255, 0, 0, 255});       // joins the picture's batch
  screen.Plain(0, 100, 200, 150, SDL_Color{0, 255, 0, 128});     // a fill of its own
  screen.Picture(100, 0, 64);                                    // a new batch after the fill
  screen.Plain(0, 0, kWidth, kHeight, SDL_Color{0, 0, 0, 128});  // folded: no call
  screen.draw.Flush();
  EXPECT_EQ(screen.draw.Quads(), 5);
  EXPECT_EQ(screen.draw.DrawCalls(), 3);
  SDL_RenderFlush(screen.renderer);
  // The small red square sits in the first batch, dimmed with everything before the last rectangle.
  EXPECT_NEAR(int((screen.At(20, 20) >> 16) & 0xFF), 128, 2);
  EXPECT_EQ(screen.At(20, 20) & 0xFFFF, 0u);
  EXPECT_NEAR(int((screen.At(100, 200) >> 8) & 0xFF), 64, 2);
}

// The frame every case starts from, a picture, a small plain square, a large fill and the dimmer, over this
// screen and background and with the picture at this left edge; `extra` adds to it.
struct FrameRecipe {
  int width = kWidth;
  SDL_Color background{76, 175, 80, 255};
  float pictureLeft = 20;
  std::function<void(Screen&)> extra;
};

void RecordFrame(Screen& screen, const FrameRecipe& recipe = {}) {
  screen.draw.Begin(recipe.width, kHeight, recipe.background);
  screen.Picture(recipe.pictureLeft, 20, 100);
  screen.Plain(150, 10, 20, 20, SDL_Color{10, 10, 250, 200});
  screen.Plain(0, 150, 200, 100, SDL_Color{250, 200, 10, 160});
  screen.Plain(0, 0, kWidth, kHeight, SDL_Color{0, 0, 0, 0x99});
  if (recipe.extra) recipe.extra(screen);
}

TEST(DrawList, DrawList_AFrameIsTheLastOneSentOnlyWhenNothingInItDiffers) {
  struct Case {
    const char* name;
    std::function<void(Screen&)> before;  // between the first frame sent and the second recorded
    FrameRecipe second;
    bool same;
  };
  const auto extra = [](std::function<void(Screen&)> add) {
    FrameRecipe recipe;
    recipe.extra = std::move(add);
    return recipe;
  };
  FrameRecipe moved;
  moved.pictureLeft = std::nextafter(20.0f, 30.0f);
  FrameRecipe otherBackground;
  otherBackground.background = SDL_Color{76, 175, 120, 255};
  FrameRecipe narrower;
  narrower.width = kWidth - 1;
  // Colours that round to the same ones under the dimmer give the same pixels, so they count as the same.
  FrameRecipe hiddenByTheDimmer;
  hiddenByTheDimmer.background = SDL_Color{76, 175, 81, 255};
  const std::array<Case, 11> cases{{
      {"the same frame again", {}, {}, true},
      {"a picture moved by the smallest step", {}, moved, false},
      {"one more small square",
       {},
       extra([](Screen& s) {
         s.Plain(5, 5, 4, 4, SDL_Color{1, 2, 3, 255});
       }),
       false},
      {"one more fill",
       {},
       extra([](Screen& s) {
         s.Plain(0, 0, 150, 150, SDL_Color{1, 2, 3, 255});
       }),
       false},
      {"a second dimmer",
       {},
       extra([](Screen& s) {
         s.Plain(0, 0, kWidth, kHeight, SDL_Color{0, 0, 0, 0x40});
       }),
       false},
      {"another background", {}, otherBackground, false},
      {"a background that the dimmer rounds to the same colour", {}, hiddenByTheDimmer, true},
      {"another screen size", {}, narrower, false},
      {"the atlas drawn anew", [](Screen& s) { s.atlas.Clear(); }, {}, false},
      {"the target drawn over", [](Screen& s) { s.draw.ForgetLastSent(); }, {}, false},
      {"a picture added to the atlas, not drawn",
       [](Screen& s) {
         SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
         AtlasRegion region;
         s.atlas.Add(image, region);
         SDL_FreeSurface(image);
       },
       {},
       true},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    RecordFrame(screen);
    EXPECT_FALSE(screen.draw.SameAsLastSent()) << "nothing was sent yet";
    screen.draw.Flush();
    if (c.before) c.before(screen);
    RecordFrame(screen, c.second);
    EXPECT_EQ(screen.draw.SameAsLastSent(), c.same);
  }
}

TEST(DrawList, DrawList_AFrameDiscardedLeavesTheLastOneSentToCompareWith) {
  Screen screen;
  RecordFrame(screen);
  screen.draw.Flush();
  FrameRecipe changed;
  changed.extra = [](Screen& s) { s.Plain(5, 5, 4, 4, SDL_Color{1, 2, 3, 255}); };
  RecordFrame(screen, changed);
  ASSERT_FALSE(screen.draw.SameAsLastSent());
  screen.draw.Discard();
  // The target still shows the first frame: the same one again needs nothing sent, the discarded one does.
  RecordFrame(screen);
  EXPECT_TRUE(screen.draw.SameAsLastSent());
  screen.draw.Discard();
  RecordFrame(screen, changed);
  EXPECT_FALSE(screen.draw.SameAsLastSent());
}

}  // namespace
}  // namespace runtime::testing
