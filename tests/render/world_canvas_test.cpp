// A world-space canvas (labels and bars over world objects) is drawn through the camera, after the sprites.
#include <gtest/gtest.h>

#include "runtime/core/game_object.h"
#include "runtime/render/camera.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/event_system.h"
#include "runtime/ui/image.h"
#include "runtime/ui/rect_transform.h"
#include "tests/render/render_fixture.h"

namespace runtime::testing {
namespace {

TEST(WorldCanvas, WorldCanvas_FollowsTheCameraAndTakesPointers) {
  RenderFixture fixture;
  Engine& engine = fixture.GetEngine();
  auto* events = engine.AddSystem(std::make_unique<EventSystem>());
  GameObject* cameraObject = engine.CreateObject("Main Camera");
  cameraObject->GetTransform().SetLocalPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(4.8f);  // 100 pixels per unit
  camera->SetBackgroundColor(Color::Black());

  // A canvas one unit per 100 canvas units, centred at world (1, 1): screen pixel (370, 380) from the top.
  // Built inactive, so the canvas wakes with its fields set, as a scene load does it.
  GameObject* root = engine.CreateObject("World Canvas", nullptr, false);
  root->GetTransform().SetLocalPosition({1, 1, 0});
  root->GetTransform().SetLocalScale({0.01f, 0.01f, 1});
  root->AddComponent<RectTransform>()->SetSizeDelta({100, 20});
  root->AddComponent<Canvas>()->SetRenderMode(Canvas::RenderMode::WorldSpace);
  GameObject* bar = engine.CreateObject("Bar", root);
  auto* rect = bar->AddComponent<RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  bar->AddComponent<Image>()->SetColor({1, 0, 0, 1});
  root->SetActive(true);
  engine.Frame(20000);

  EXPECT_EQ(RenderFixture::Red(fixture.PixelAt(370, 380)), 255);
  EXPECT_EQ(RenderFixture::Red(fixture.PixelAt(370, 395)), 0);  // the bar is 20 pixels high
  EXPECT_EQ(events->Raycast({370, 580}), bar);                  // the same point, y up

  // The camera moves one unit right: the bar moves 100 pixels left on screen.
  cameraObject->GetTransform().SetLocalPosition({1, 0, -10});
  engine.Frame(20000);
  EXPECT_EQ(RenderFixture::Red(fixture.PixelAt(270, 380)), 255);
  EXPECT_EQ(RenderFixture::Red(fixture.PixelAt(370, 380)), 0);
}

TEST(WorldCanvas, WorldCanvas_NestedCanvasIsDrawnOnceByItsRoot) {
  RenderFixture fixture;
  Engine& engine = fixture.GetEngine();
  GameObject* root = engine.CreateObject("Canvas");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  GameObject* inner = engine.CreateObject("Inner", root);
  inner->AddComponent<RectTransform>()->SetSizeDelta({50, 50});
  inner->AddComponent<Canvas>();
  inner->AddComponent<Image>();
  engine.Frame(20000);
  EXPECT_EQ(fixture.System().LastFrame().quads, 1);
  EXPECT_EQ(inner->GetComponent<RectTransform>()->Size(), (Vec2{50, 50}));
}

}  // namespace
}  // namespace runtime::testing
