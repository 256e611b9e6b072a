// World sprites: SVG rasterising, camera projection, tint, flip, sorting and batching.
#include <gtest/gtest.h>

#include "runtime/core/game_object.h"
#include "runtime/render/atlas.h"
#include "runtime/render/camera.h"
#include "runtime/render/sprite.h"
#include "runtime/render/sprite_renderer.h"
#include "tests/render/render_fixture.h"

namespace runtime::testing {
namespace {

// 100 x 100 pixels: left half red, right half blue.
constexpr const char* kHalvesSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
    R"(<rect x="0" y="0" width="50" height="100" fill="#ff0000"/><rect x="50" y="0" width="50" height="100" fill="#0000ff"/></svg>)";

AssetRef<Sprite> MakeSprite(const char* svg) {
  AssetRef<Sprite> ref;
  ref.path = "test.svg";
  const auto read = Sprite::FromSvg("test.svg", svg);
  EXPECT_TRUE(read) << read.error;
  ref.asset = *read;
  return ref;
}

struct Scene {
  Camera* camera;
  SpriteRenderer* sprite;
};

Scene Build(RenderFixture& fixture, bool orthographic) {
  Engine& engine = fixture.GetEngine();
  GameObject* cameraObject = engine.CreateObject("Main Camera");
  cameraObject->GetTransform().SetLocalPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->SetOrthographic(orthographic);
  camera->SetOrthographicSize(4.8f);  // 100 pixels per unit on a 960-pixel-high screen
  camera->SetBackgroundColor(Color::Black());
  GameObject* ball = engine.CreateObject("Ball");
  auto* sprite = ball->AddComponent<SpriteRenderer>();
  sprite->SetSprite(MakeSprite(kHalvesSvg));
  return {camera, sprite};
}

TEST(SpriteDrawing, SpriteDrawing_SvgIsDrawnWhereTheCameraLooks) {
  RenderFixture fixture;
  Scene scene = Build(fixture, true);
  fixture.GetEngine().Frame(20000);
  // One unit wide at 100 pixels per unit, centred on the screen (270, 480).
  EXPECT_EQ(RenderFixture::Red(fixture.PixelAt(240, 480)), 255);
  EXPECT_EQ(RenderFixture::Blue(fixture.PixelAt(300, 480)), 255);
  EXPECT_EQ(fixture.PixelAt(200, 480) & 0xFFFFFF, 0u);  // outside the sprite: background
  EXPECT_EQ(fixture.System().LastFrame().sprites, 1);

  scene.sprite->SetFlipX(true);
  fixture.GetEngine().Frame(20000);
  EXPECT_EQ(RenderFixture::Blue(fixture.PixelAt(240, 480)), 255);
  EXPECT_EQ(RenderFixture::Red(fixture.PixelAt(300, 480)), 255);

  scene.sprite->SetColor({0, 1, 1, 1});  // tint removes the red
  fixture.GetEngine().Frame(20000);
  EXPECT_EQ(RenderFixture::Red(fixture.PixelAt(300, 480)), 0);
}

TEST(SpriteDrawing, SpriteDrawing_PerspectiveCameraShrinksTheWorldAsItBacksAway) {
  RenderFixture fixture;
  Scene scene = Build(fixture, false);
  scene.camera->SetFieldOfView(60);
  const float nearPixels = scene.camera->PixelsPerUnit(0);
  scene.camera->Object().GetTransform().SetLocalPosition({0, 0, -20});
  const float farPixels = scene.camera->PixelsPerUnit(0);
  EXPECT_NEAR(nearPixels / farPixels, 2.0f, 1e-4f);
  // A point one unit right of the camera's axis lands ppu pixels right of the screen centre.
  const Vec2 screen = scene.camera->WorldToScreenPoint({1, 0, 0});
  EXPECT_NEAR(screen.x, 270 + farPixels, 1e-3f);
  const Vec3 back = scene.camera->ScreenToWorldPoint(screen, 0);
  EXPECT_NEAR(back.x, 1, 1e-4f);
  EXPECT_NEAR(back.y, 0, 1e-4f);
}

TEST(SpriteDrawing, SpriteDrawing_MissingFileGivesPlaceholder) {
  const auto sprite = AssetLoader<Sprite>::Load("sprites/does_not_exist.svg");
  ASSERT_TRUE(sprite);
  ASSERT_NE(*sprite, nullptr);
  EXPECT_TRUE((*sprite)->IsPlaceholder());
}

}  // namespace
}  // namespace runtime::testing
