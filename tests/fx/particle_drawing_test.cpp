// Particles drawn as sprites through the render system, sized and tinted over their life.
#include <gtest/gtest.h>

#include "runtime/core/game_object.h"
#include "runtime/fx/effects_system.h"
#include "runtime/fx/particle_system.h"
#include "runtime/render/camera.h"
#include "runtime/render/sprite.h"
#include "tests/render/render_fixture.h"

namespace runtime::testing {
namespace {

using runtime::testing::RenderFixture;

// Emits one motionless particle, renders a frame and reads pixels back, so size, tint and clearing
// are checked on the picture itself. The sprite is pure white, so the colour on screen comes from
// the particle's tint.
constexpr const char* kWhiteSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
    R"(<rect x="0" y="0" width="100" height="100" fill="#ffffff"/></svg>)";

TEST(ParticleDrawing, ParticleDrawing_ParticlesShowAtTheirSizeAndTint) {
  RenderFixture fixture;
  runtime::Engine& engine = fixture.GetEngine();
  engine.AddSystem(std::make_unique<runtime::EffectsSystem>());
  runtime::GameObject* cameraObject = engine.CreateObject("Main Camera");
  cameraObject->GetTransform().SetLocalPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<runtime::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(4.8f);  // 100 pixels per unit
  camera->SetBackgroundColor(runtime::Color::Black());

  // Created inactive so that play-on-awake is off before the activation below; the one particle on
  // screen then comes from Emit alone.
  runtime::GameObject* object = engine.CreateObject("Confetti", nullptr, false);
  auto* effect = object->AddComponent<runtime::ParticleSystem>();
  effect->SetPlayOnAwake(false);
  const auto square = runtime::Sprite::FromSvg("sprites/square.svg", kWhiteSquare);
  ASSERT_TRUE(square) << square.error;
  effect->SetSprite({"sprites/square.svg", *square});
  runtime::LoadContext context("scenes/Test.json", &engine);
  // The values go in as JSON through the field readers, where an empty error means the value was
  // accepted. Zero speed keeps the particle at the effect's place, where the pixels are probed.
  for (const auto& [field, json] : std::vector<std::pair<const char*, const char*>>{
           {"startSpeed", "[0, 0]"}, {"startSize", "[0.5, 0.5]"}, {"startColor", "[1, 0, 0, 1]"}}) {
    ASSERT_EQ(effect->Type()
                  ->FindField(field)
                  ->read(static_cast<runtime::Component*>(effect), runtime::Json::parse(json), context)
                  .error,
              "");
  }
  object->SetActive(true);
  effect->Emit(1);
  engine.Frame(20000);
  // Half a unit wide, red, at the screen's middle (270, 480).
  EXPECT_EQ(RenderFixture::Red(fixture.PixelAt(270, 480)), 255);
  EXPECT_EQ(RenderFixture::Green(fixture.PixelAt(270, 480)), 0);
  // Half a unit is 50 pixels, so the edge lies 25 from the middle: 20 is still inside, 30 is
  // already background. The mask drops the top byte and compares the colour alone.
  EXPECT_EQ(RenderFixture::Red(fixture.PixelAt(270 + 20, 480)), 255);
  EXPECT_EQ(fixture.PixelAt(270 + 30, 480) & 0xFFFFFF, 0u);
  EXPECT_GE(fixture.System().LastFrame().quads, 1);

  effect->Clear();
  // The pixels change only with a newly drawn frame, so one has to run between Clear and the
  // check.
  engine.Frame(20000);
  EXPECT_EQ(fixture.PixelAt(270, 480) & 0xFFFFFF, 0u);
}

}  // namespace
}  // namespace runtime::testing
