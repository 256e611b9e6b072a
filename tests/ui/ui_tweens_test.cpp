// Tweens of UI values: fill, fade, size and anchored moves, on real time while the game is paused.
#include <gtest/gtest.h>

#include "runtime/tween/tweens.h"
#include "runtime/ui/image.h"
#include "runtime/ui/ui_tweens.h"
#include "tests/ui/ui_fixture.h"

namespace runtime::testing {
namespace {

TEST(UiTweens, UiTweens_PanelAnimatesInRealTimeWhileTheGameIsPaused) {
  UiFixture ui;
  GameObject* canvas = ui.MakeCanvas();
  GameObject* panel = ui.MakeRect("Panel", canvas, {200, 100}, {0, -1000});
  auto* rect = panel->GetComponent<RectTransform>();
  auto* image = panel->AddComponent<Image>();
  image->SetType(Image::ImageType::Filled);
  ui.GetEngine().Clock().timeScale = 0;

  Sequence show = Tweens::NewSequence();
  show.Append(UiTweens::AnchorPos(*rect, {0, 0}, 0.2f).SetEase(Tween::Ease::Linear))
      .Join(UiTweens::Size(*rect, {300, 150}, 0.2f).SetEase(Tween::Ease::Linear))
      .Append(UiTweens::Fill(*image, 0.25f, 0.1f).SetEase(Tween::Ease::Linear))
      .Join(UiTweens::Fade(*image, 0, 0.1f).SetEase(Tween::Ease::Linear));
  show.SetUpdate(true);
  // On game time, so frozen; it must not hold the alpha the real-time fade is changing.
  Tween gameTime = UiTweens::Color(*image, {1, 0, 0, 1}, 0.1f);

  ui.Frame(5);
  EXPECT_NEAR(rect->AnchoredPosition().y, -500, 1e-3f);
  EXPECT_NEAR(rect->SizeDelta().x, 250, 1e-3f);
  ui.Frame(10);
  EXPECT_EQ(rect->AnchoredPosition(), (Vec2{0, 0}));
  EXPECT_FLOAT_EQ(image->FillAmount(), 0.25f);
  EXPECT_FLOAT_EQ(image->Alpha(), 0);
  EXPECT_FALSE(show.IsActive());
  EXPECT_TRUE(gameTime.IsActive());
  EXPECT_FLOAT_EQ(image->GetColor().g, 1);  // the game-time tween has not moved

  EXPECT_EQ(Tweens::KillTarget(image), 1);
  EXPECT_FALSE(gameTime.IsActive());
}

TEST(UiTweens, UiTweens_PunchOfAnAnchoredPositionReturnsToIt) {
  UiFixture ui;
  GameObject* canvas = ui.MakeCanvas();
  GameObject* icon = ui.MakeRect("Icon", canvas, {50, 50}, {12, 34});
  auto* rect = icon->GetComponent<RectTransform>();
  UiTweens::PunchAnchorPos(*rect, {0, 20}, 0.3f, 6, 0.5f);
  ui.Frame(4);
  EXPECT_NE(rect->AnchoredPosition(), (Vec2{12, 34}));
  ui.Frame(12);
  EXPECT_EQ(rect->AnchoredPosition(), (Vec2{12, 34}));
}

}  // namespace
}  // namespace runtime::testing
