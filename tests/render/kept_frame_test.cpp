// A frame that would change no pixel is kept rather than sent, and any change shows in the very frame it is
// made; a host may draw only the frames it asks for, or none.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>

#include "runtime/core/game_object.h"
#include "runtime/render/camera.h"
#include "runtime/render/letterbox.h"
#include "runtime/render/render_context.h"
#include "runtime/render/render_layer.h"
#include "runtime/render/sprite.h"
#include "runtime/render/sprite_renderer.h"
#include "tests/render/render_fixture.h"

namespace runtime::testing {
namespace {

// Runs small scenes through the engine and checks two things after a frame: the statistics the
// render system reports and the pixels left on the target surface. The usual path is to build the
// scene, run two equal frames so that one is sent and the next kept, change something, and run one
// more. That result is then compared with a second fixture given the same change before its first
// frame, so it has no earlier picture to reuse. Other tests add a layer that draws past the draw
// list, or switch the draw mode. The sprite is red on the left and blue on the right, so a flip
// changes pixels.
constexpr const char* kHalvesSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
    R"(<rect x="0" y="0" width="50" height="100" fill="#ff0000"/><rect x="50" y="0" width="50" height="100" fill="#0000ff"/></svg>)";

// Pointers to components that belong to the fixture's engine; a Scene frees nothing and must not
// be used after its fixture is gone.
struct Scene {
  Camera* camera;
  SpriteRenderer* sprite;
};

Scene Build(RenderFixture& fixture) {
  Engine& engine = fixture.GetEngine();
  GameObject* cameraObject = engine.CreateObject("Main Camera");
  cameraObject->GetTransform().SetLocalPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->SetOrthographic(true);
  // Half the visible height in world units: 9.6 units over 960 rows make 100 pixels per unit, the
  // scale behind the distances in the cases below.
  camera->SetOrthographicSize(4.8f);
  camera->SetBackgroundColor(Color{0.1f, 0.5f, 0.2f, 1});
  GameObject* ball = engine.CreateObject("Ball");
  auto* sprite = ball->AddComponent<SpriteRenderer>();
  AssetRef<Sprite> ref;
  ref.path = "halves.svg";
  const auto read = Sprite::FromSvg("halves.svg", kHalvesSvg);
  EXPECT_TRUE(read) << read.error;
  ref.asset = *read;
  sprite->SetSprite(ref);
  return {camera, sprite};
}

bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
  // Height and pitch come first because memcmp reads pitch times height bytes from both surfaces;
  // with unequal sizes it would run past the smaller one or compare shifted rows.
  return a->h == b->h && a->pitch == b->pitch &&
         std::memcmp(a->pixels, b->pixels, static_cast<size_t>(a->pitch) * static_cast<size_t>(a->h)) == 0;
}

TEST(KeptFrame, KeptFrame_AnUnchangedFrameIsKeptAndAChangeShowsAtOnce) {
  struct Case {
    const char* name;
    std::function<void(RenderFixture&, Scene&)> change;
  };
  const std::array<Case, 7> cases{{
      {"a tint",
       [](RenderFixture&, Scene& s) {
         s.sprite->SetColor({1, 1, 0.5f, 1});
       }},
      {"a flip", [](RenderFixture&, Scene& s) { s.sprite->SetFlipX(true); }},
      {"a move of a hundredth of a pixel",
       [](RenderFixture&, Scene& s) {
         // At 100 pixels per unit this is 0.01 pixel. The frame must still be sent, even though
         // the move may not alter a single pixel.
         s.sprite->Object().GetTransform().SetLocalPosition({0.0001f, 0, 0});
       }},
      {"the camera's background", [](RenderFixture&, Scene& s) { s.camera->SetBackgroundColor(Color::Black()); }},
      {"a sprite hidden", [](RenderFixture&, Scene& s) { s.sprite->Object().SetActive(false); }},
      {"bars around the picture",
       [](RenderFixture& f, Scene&) {
         f.System().SetBarColor({0.5f, 0, 0, 1});
         f.System().SetViewport({0, 0, 540, 960});
       }},
      {"the target drawn over",
       [](RenderFixture& f, Scene&) {
         // This fill goes straight to the surface, so the recorded commands stay equal to the last
         // ones sent. Invalidate is what forces a new send; without it the frame would be kept and
         // the fill would stay visible.
         SDL_FillRect(f.Surface(), nullptr, 0xFF123456u);
         f.System().Invalidate();
       }},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderFixture kept;
    Scene scene = Build(kept);
    kept.GetEngine().Frame(20000);
    EXPECT_FALSE(kept.System().LastFrame().kept) << "the first frame is sent";
    kept.GetEngine().Frame(20000);
    EXPECT_TRUE(kept.System().LastFrame().kept);
    EXPECT_EQ(kept.System().LastFrame().drawCalls, 1) << "a kept frame still counts what it is made of";
    c.change(kept, scene);
    kept.GetEngine().Frame(20000);
    EXPECT_TRUE(kept.System().LastFrame().drawn);
    EXPECT_FALSE(kept.System().LastFrame().kept);

    // The picture is the one a fresh screen draws of the same state.
    RenderFixture fresh;
    Scene other = Build(fresh);
    // Changed before any frame has run, so this screen goes directly to the final state. Leftovers
    // of the old picture on the kept screen would show up as a difference.
    c.change(fresh, other);
    fresh.GetEngine().Frame(20000);
    EXPECT_TRUE(SamePixels(kept.Surface(), fresh.Surface()));
  }
}

// A second sprite beside the first, so a change to one leaves most of the picture as it was.
SpriteRenderer* AddSecond(RenderFixture& fixture, Vec3 at) {
  GameObject* object = fixture.GetEngine().CreateObject("Second");
  object->GetTransform().SetLocalPosition(at);
  object->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  auto* sprite = object->AddComponent<SpriteRenderer>();
  AssetRef<Sprite> ref;
  ref.path = "halves.svg";
  const auto read = Sprite::FromSvg("halves.svg", kHalvesSvg);
  EXPECT_TRUE(read) << read.error;
  ref.asset = *read;
  sprite->SetSprite(ref);
  return sprite;
}

TEST(KeptFrame, KeptFrame_AChangeInPartOfThePictureRedrawsThatPartAlone) {
  struct Case {
    const char* name;
    Vec3 second;  // where the second sprite starts
    std::function<void(SpriteRenderer&)> change;
    bool partial;  // false: the frame is kept, nothing on screen changed
  };
  const std::array<Case, 5> cases{{
      {"a small move",
       {1.5f, 2, 0},
       [](SpriteRenderer& s) {
         // A tenth of a unit each way, about 10 pixels. The place the sprite left has to be
         // redrawn as well as the one it reaches.
         s.Object().GetTransform().SetLocalPosition({1.6f, 2.1f, 0});
       },
       true},
      {"a turn", {1.5f, 2, 0}, [](SpriteRenderer& s) { s.Object().GetTransform().SetLocalRotation(20); }, true},
      {"a tint",
       {-1.5f, -3, 0},
       [](SpriteRenderer& s) {
         s.SetColor({0.2f, 1, 1, 0.5f});
       },
       true},
      {"a scale past the screen's edge",
       {2.4f, 4.4f, 0},
       [](SpriteRenderer& s) {
         // The centre lies near pixel (510, 40), 30 pixels from the right edge and 40 from the
         // top, so growing fourfold runs over both and the redrawn area has to be clipped.
         s.Object().GetTransform().SetLocalScale({2, 2, 1});
       },
       true},
      {"a move off the screen",
       {30, 0, 0},
       [](SpriteRenderer& s) {
         // The visible half width is 2.7 units, so both 30 and 40 lie far outside and no pixel
         // differs.
         s.Object().GetTransform().SetLocalPosition({40, 0, 0});
       },
       false},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderFixture kept;
    Build(kept);
    SpriteRenderer* second = AddSecond(kept, c.second);
    kept.GetEngine().Frame(20000);
    kept.GetEngine().Frame(20000);
    // The partial redraw needs a sent picture to compare with; if this frame is not kept, the
    // checks after the change mean nothing, so the case stops here.
    ASSERT_TRUE(kept.System().LastFrame().kept);
    c.change(*second);
    kept.GetEngine().Frame(20000);
    const RenderSystem::FrameStats& frame = kept.System().LastFrame();
    EXPECT_EQ(frame.partial, c.partial);
    EXPECT_EQ(frame.kept, !c.partial);
    if (c.partial) {
      EXPECT_GT(frame.sentPixels, 0);
      // The bound is 129600 pixels.
      EXPECT_LT(frame.sentPixels, 540 * 960 / 4) << "a quarter of the screen at most";
    }

    // The picture is the one a fresh screen draws of the same state, pixel for pixel.
    RenderFixture fresh;
    Build(fresh);
    SpriteRenderer* other = AddSecond(fresh, c.second);
    c.change(*other);
    fresh.GetEngine().Frame(20000);
    EXPECT_FALSE(fresh.System().LastFrame().partial) << "a first frame is drawn whole";
    EXPECT_TRUE(SamePixels(kept.Surface(), fresh.Surface()));
  }
}

// Draws on the renderer itself, as a web view or an ad does: what was recorded goes first, its square on top.
class OutsideLayer : public RenderLayer {
 public:
  bool IsWorldSpace() const override { return false; }
  int32_t SortingOrder() const override { return 1000; }
  void Draw(RenderContext& context) override {
    if (!showing) return;
    // Sends the sprites recorded so far. Left out, they would reach the renderer after the square
    // and could cover it.
    context.draw.Flush();
    SDL_Renderer* renderer = context.system.Renderer();
    SDL_SetRenderDrawColor(renderer, 255, 0, 255, 255);
    // Covers pixels 10 to 49 both ways, so the probe at (20, 20) falls inside and reads opaque
    // magenta, 0xFFFF00FF.
    const SDL_Rect square{10, 10, 40, 40};
    SDL_RenderFillRect(renderer, &square);
  }
  bool showing = true;
};

TEST(KeptFrame, KeptFrame_AFrameWithDrawingOutsideTheDrawListIsSentWholeAndNeverKept) {
  RenderFixture fixture;
  Build(fixture);
  // Bars around the picture: they are cleared before the first send, never over what a layer drew.
  fixture.System().SetBarColor({0, 0, 1, 1});
  fixture.System().SetViewport({0, 0, 540, 960});
  OutsideLayer outside;
  fixture.System().AddLayer(&outside);
  // The recorded commands are the same in all three rounds, so the second and third would be kept
  // if the draw list alone decided.
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    fixture.GetEngine().Frame(20000);
    EXPECT_FALSE(fixture.System().LastFrame().kept);
    EXPECT_EQ(fixture.PixelAt(20, 20), 0xFFFF00FFu) << "the layer's square is on top";
    EXPECT_EQ(RenderFixture::Red(fixture.PixelAt(240, 480)), 255) << "the sprite under it is drawn too";
  }
  // The square gone: the next frame is sent in full, and only then kept.
  outside.showing = false;
  fixture.GetEngine().Frame(20000);
  // The sprite has not changed, but the target still shows the square, so keeping this frame would
  // leave it on screen.
  EXPECT_FALSE(fixture.System().LastFrame().kept);
  EXPECT_NE(fixture.PixelAt(20, 20), 0xFFFF00FFu);
  fixture.GetEngine().Frame(20000);
  EXPECT_TRUE(fixture.System().LastFrame().kept);
  // The layer is declared after the fixture and destroyed before it, so it must be taken out while
  // both exist.
  fixture.System().RemoveLayer(&outside);
}

TEST(KeptFrame, KeptFrame_DrawModesDrawOnlyTheFramesTheySay) {
  struct Case {
    const char* name;
    RenderSystem::DrawMode mode;
    // Expected for the first and third frames, which nobody asked for.
    bool drawnUnasked;
    // Expected both as the answer of AskForFrame and for the frame that follows it.
    bool drawnAsked;
  };
  const std::array<Case, 3> cases{{
      {"every frame", RenderSystem::DrawMode::EveryFrame, true, true},
      {"when asked", RenderSystem::DrawMode::WhenAsked, false, true},
      {"never", RenderSystem::DrawMode::Never, false, false},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderFixture fixture;
    Build(fixture);
    fixture.System().SetDrawMode(c.mode);
    // Zeroes the target so that a nonzero centre pixel proves a frame was drawn.
    SDL_FillRect(fixture.Surface(), nullptr, 0);
    fixture.GetEngine().Frame(20000);
    EXPECT_EQ(fixture.System().LastFrame().drawn, c.drawnUnasked);
    EXPECT_EQ(fixture.PixelAt(240, 480) != 0, c.drawnUnasked);
    EXPECT_EQ(fixture.System().AskForFrame(), c.drawnAsked);
    fixture.GetEngine().Frame(20000);
    // With "every frame" the scene is unchanged since the first frame, so drawn has to stay true
    // for a repeated picture too.
    EXPECT_EQ(fixture.System().LastFrame().drawn, c.drawnAsked);
    // Pixels stay on the target once drawn, so either of the two frames is enough.
    EXPECT_EQ(fixture.PixelAt(240, 480) != 0, c.drawnUnasked || c.drawnAsked);
    // Asking holds for one frame only.
    fixture.GetEngine().Frame(20000);
    EXPECT_EQ(fixture.System().LastFrame().drawn, c.drawnUnasked);
  }
}

}  // namespace
}  // namespace runtime::testing
