// The portrait game in any window shape: its aspect kept, bars split evenly, and presses mapped into it.
#include <gtest/gtest.h>

#include <array>

#include "runtime/render/letterbox.h"

namespace runtime::testing {
namespace {

TEST(Letterbox, Letterbox_KeepsThePortraitAspectInEveryWindowShape) {
  struct Case {
    const char* name;
    int32_t windowWidth;
    int32_t windowHeight;
    Letterbox::Area game;
  };
  const std::array<Case, 6> cases{{
      {"the reference window", 540, 960, {0, 0, 540, 960}},
      {"landscape: bars left and right", 720, 400, {247, 0, 225, 400}},
      {"wide: bars left and right", 700, 500, {209, 0, 281, 500}},
      {"tall and thin: bars above and below", 300, 900, {0, 183, 300, 533}},
      {"twice the reference", 1080, 1920, {0, 0, 1080, 1920}},
      {"a degenerate window still gets a pixel", 0, 0, {0, 0, 1, 1}},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Letterbox box(c.windowWidth, c.windowHeight);
    EXPECT_EQ(box.Game(), c.game);
    const Letterbox::Area& game = box.Game();
    // The game never leaves the window and the bars on both sides differ by at most a pixel.
    EXPECT_LE(game.x + game.width, box.WindowWidth());
    EXPECT_LE(game.y + game.height, box.WindowHeight());
    EXPECT_LE(std::abs((box.WindowWidth() - game.x - game.width) - game.x), 1);
    EXPECT_LE(std::abs((box.WindowHeight() - game.y - game.height) - game.y), 1);
  }
}

TEST(Letterbox, Letterbox_MapsWindowPixelsIntoTheGamePicture) {
  const Letterbox box(720, 400);
  // The game's centre is the window's centre; its top-left corner is the game's origin.
  EXPECT_EQ(box.ToGame({360, 200}), (Vec2{113, 200}));
  EXPECT_EQ(box.ToGame({247, 0}), (Vec2{0, 0}));
  // A press on a bar lands outside the game's picture, where no button is.
  const Vec2 onBar = box.ToGame({20, 200});
  EXPECT_LT(onBar.x, 0);
  EXPECT_TRUE(box.HasBars());
  EXPECT_FALSE(Letterbox(540, 960).HasBars());
}

}  // namespace
}  // namespace runtime::testing
