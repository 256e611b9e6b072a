// Particle effects: bursts and streams, lifetimes, over-life curves, play and stop with children, pooling.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/fx/effects_system.h"
#include "runtime/fx/particle_system.h"

namespace runtime::testing {
namespace {

using runtime::ParticleBurst;
using runtime::ParticleSystem;

// Drives particle effects through whole engine frames of 0.02 s and checks them by particle count,
// play state and the values of single particles, with nothing read from the screen. Each test gets
// its own engine with the effects system already added, makes effects that stay idle until told to
// play, sets them up, and then lets game time pass. Expected counts follow from rate, burst times,
// duration and lifetime, so a changed default for duration, lifetime or particle cap shows up
// here.
class Effects : public ::testing::Test {
 protected:
  void SetUp() override { engine.AddSystem(std::make_unique<runtime::EffectsSystem>()); }

  // An effect as the pool makes it: not playing on activation.
  ParticleSystem* Make(const std::string& name, runtime::GameObject* parent = nullptr) {
    // Inactive at first: the play-on-awake flag must be off before SetActive, since activation is
    // the moment it is acted on.
    runtime::GameObject* object = engine.CreateObject(name, parent, false);
    auto* effect = object->AddComponent<ParticleSystem>();
    effect->SetPlayOnAwake(false);
    object->SetActive(true);
    return effect;
  }

  void Seconds(float seconds) {
    // Adding a half rounds to the nearest frame. Without it a quotient such as 47.999 for 0.96 s
    // would be cut to 47 frames, not 48.
    const int frames = static_cast<int>(seconds / 0.02f + 0.5f);
    for (int i = 0; i < frames; ++i) engine.Frame(20000);
  }

  runtime::Engine engine;
};

TEST_F(Effects, Effects_BurstLeavesAtPlayAndDiesAfterItsLifetime) {
  ParticleSystem* effect = Make("EnemyHit");
  effect->SetBursts({ParticleBurst{0, 12}});
  EXPECT_FALSE(effect->IsPlaying());
  effect->Play();
  EXPECT_EQ(effect->ParticleCount(), 12);  // visible in the frame it was played
  EXPECT_TRUE(effect->IsPlaying());
  // 48 frames bring the particles to 0.96 s, just short of their lifetime; the five frames after
  // that take them to 1.06 s, past it.
  Seconds(0.96f);
  EXPECT_EQ(effect->ParticleCount(), 12);
  Seconds(0.1f);
  EXPECT_EQ(effect->ParticleCount(), 0);  // the default lifetime is 1 s
  EXPECT_FALSE(effect->IsPlaying());      // and so is the duration: nothing more comes
}

TEST_F(Effects, Effects_StreamsAndTimedBurstsFollowTheDuration) {
  struct Case {
    const char* name;
    bool looping;
    float rate;
    std::vector<ParticleBurst> bursts;
    float after;
    int32_t expected;
  };
  // The duration is the default 1 s. At 50 per second, 0.5 s gives 25, and 2 s gives 50 when the
  // stream ends with the duration but 100 when it loops. The looping burst leaves at 0.5, 1.5 and
  // 2.5 s, so 2.6 s holds three bursts of 7, which is 21.
  const std::array<Case, 6> cases{{
      {"stream, half way", false, 50, {}, 0.5f, 25},
      {"stream, ends with the duration", false, 50, {}, 2.0f, 50},
      {"looping stream goes on", true, 50, {}, 2.0f, 100},
      {"timed burst, not yet", false, 0, {{0.5f, 7}}, 0.4f, 0},
      {"timed burst", false, 0, {{0.5f, 7}}, 0.6f, 7},
      {"looping burst, every pass", true, 0, {{0.5f, 7}}, 2.6f, 21},
  }};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    ParticleSystem* effect = Make(each.name);
    effect->SetStartLifetime({10, 10});  // nothing dies in the test: the count is what was emitted
    // Raised so that the cap cannot cut a count short; the largest expected is 100.
    effect->SetMaxParticles(1000);
    effect->SetLooping(each.looping);
    effect->SetRateOverTime(each.rate);
    effect->SetBursts(each.bursts);
    effect->Play();
    Seconds(each.after);
    EXPECT_EQ(effect->ParticleCount(), each.expected);
    EXPECT_EQ(effect->IsEmitting(), each.looping || each.after < 1.0f);
  }
}

TEST_F(Effects, Effects_MaxParticlesCapsAStream) {
  ParticleSystem* effect = Make("Confetti");
  effect->SetLooping(true);
  effect->SetRateOverTime(1000);
  effect->Play();
  // Half a second at 1000 per second asks for about 500 particles and none is old enough to die,
  // so the count can settle on the default cap only while that cap is no higher.
  Seconds(0.5f);
  EXPECT_EQ(effect->ParticleCount(), effect->MaxParticles());
}

TEST_F(Effects, Effects_StopKeepsFlyingParticlesUnlessCleared) {
  ParticleSystem* effect = Make("Buff");
  effect->SetLooping(true);
  effect->SetRateOverTime(50);
  effect->Play();
  Seconds(0.2f);
  // About 10 particles at 50 per second. The oldest is near 0.4 s at the second count, below the 1
  // s lifetime, so an equal count means that none was added and none died.
  const int32_t flying = effect->ParticleCount();
  ASSERT_GT(flying, 0);
  effect->Stop();
  EXPECT_FALSE(effect->IsEmitting());
  EXPECT_TRUE(effect->IsPlaying());  // until the last particle is gone
  Seconds(0.2f);
  EXPECT_EQ(effect->ParticleCount(), flying);
  effect->Play();
  // Clearing leaves nothing in flight to wait for, so the effect stops playing at once, unlike
  // after the plain Stop above.
  effect->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
  EXPECT_EQ(effect->ParticleCount(), 0);
  EXPECT_FALSE(effect->IsPlaying());
  // Free again at once: the pool hands it out for the next request.
  effect->Play();
  EXPECT_TRUE(effect->IsPlaying());
}

TEST_F(Effects, Effects_PlayAndStopReachChildEffects) {
  ParticleSystem* parent = Make("Death");
  ParticleSystem* child = Make("Sparks", &parent->Object());
  ParticleSystem* grandchild = Make("Smoke", &child->Object());
  // False keeps Play to this one effect. The default call reaches all descendants, even though the
  // parent is already playing by then.
  parent->Play(false);
  EXPECT_TRUE(parent->IsEmitting());
  EXPECT_FALSE(child->IsEmitting());
  parent->Play();
  EXPECT_TRUE(child->IsEmitting());
  EXPECT_TRUE(grandchild->IsEmitting());
  parent->Stop();
  EXPECT_FALSE(child->IsEmitting());
  EXPECT_FALSE(grandchild->IsEmitting());
}

TEST_F(Effects, Effects_ParticlesFlyInTheConeFallAndChangeOverLife) {
  runtime::GameObject* object = engine.CreateObject("Coin", nullptr, false);
  object->GetTransform().SetPosition(runtime::Vec3(3, 4, 0));
  auto* effect = object->AddComponent<ParticleSystem>();
  effect->SetPlayOnAwake(false);
  object->SetActive(true);
  // Straight up at 2 u/s, no spread, from the effect's place.
  auto* type = effect->Type();
  ASSERT_NE(type, nullptr);
  runtime::LoadContext context("scenes/Test.json", &engine);
  // The assertion returns from this lambda only, so after a rejected value the test itself carries
  // on; the field name in the message tells which one failed.
  const auto set = [&](const char* field, const char* json) {
    ASSERT_EQ(type->FindField(field)
                  ->read(static_cast<runtime::Component*>(effect), runtime::Json::parse(json), context)
                  .error,
              "")
        << field;
  };
  set("startSpeed", "[2, 2]");
  set("spread", "0");
  set("startSize", "[0.4, 0.4]");
  set("sizeOverLifetime", "[1, 0]");
  set("colorOverLifetime", R"([[1, 1, 1, 1], [1, 0, 0, 0]])");
  set("startLifetime", "[1, 1]");
  effect->Emit(1);
  ASSERT_EQ(effect->ParticleCount(), 1);
  Seconds(0.5f);
  // At half of its 1 s life the particle has risen 2 * 0.5 = 1 from y 4 to 5. Size is 0.4 times
  // the curve's 0.5, so 0.2, and green and alpha are both half way from 1 to 0.
  const ParticleSystem::Particle& particle = effect->Particles()[0];
  EXPECT_NEAR(particle.position.x, 3, 1e-4);
  EXPECT_NEAR(particle.position.y, 5, 1e-4);
  EXPECT_NEAR(effect->SizeOf(particle), 0.2f, 1e-4);
  const runtime::Color color = effect->ColorOf(particle);
  EXPECT_NEAR(color.g, 0.5f, 1e-4);
  EXPECT_NEAR(color.a, 0.5f, 1e-4);
  // World space: moving the effect leaves flying particles where they are.
  object->GetTransform().SetPosition(runtime::Vec3(-3, 0, 0));
  Seconds(0.1f);
  EXPECT_NEAR(effect->Particles()[0].position.x, 3, 1e-4);

  set("gravityModifier", "1");
  // The first particle is only 0.6 s old and would still sit at index 0, so it is removed before
  // the one under gravity is emitted.
  effect->Clear();
  effect->Emit(1);
  Seconds(0.2f);
  EXPECT_LT(effect->Particles()[0].velocity.y, 2 - 1.9f);
}

TEST_F(Effects, Effects_GameTimeAndActivation) {
  ParticleSystem* effect = Make("Sleep");
  effect->SetLooping(true);
  effect->SetRateOverTime(50);
  effect->Play();
  Seconds(0.2f);
  const int32_t count = effect->ParticleCount();
  engine.Clock().timeScale = 0;  // paused: nothing emits, nothing ages
  // The frames still run. At normal speed these 2 s would emit 100 more particles and outlast the
  // flying ones.
  Seconds(2);
  EXPECT_EQ(effect->ParticleCount(), count);
  engine.Clock().timeScale = 1;

  // Back to the pool: deactivation ends the effect and clears it.
  effect->Object().SetActive(false);
  EXPECT_EQ(effect->ParticleCount(), 0);
  effect->Object().SetActive(true);
  EXPECT_FALSE(effect->IsPlaying());  // the pool switched play-on-activation off
  // The flag acts on activation, not when it is set, so the object is switched off and on again.
  effect->SetPlayOnAwake(true);
  effect->Object().SetActive(false);
  effect->Object().SetActive(true);
  EXPECT_TRUE(effect->IsEmitting());
}

}  // namespace
}  // namespace runtime::testing
