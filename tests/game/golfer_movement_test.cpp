// The golfer steered by the keys through joystick 0 in the real game scene: distance per frame, the bounds,
// facing, and the swing that comes once a second while it moves.
#include <array>
#include <string>
#include <vector>

#include "game/player/corvane_joystick.h"
#include "game/ui/progress_bar.h"
#include "tests/game/golfer_scene_fixture.h"

namespace game::testing {
namespace {

class GolferMovement : public GolferScene {
 protected:
  void SetUp() override { StartRound(); }

  // Back at the origin with nothing held, as at the start of a round.
  void Restart() {
    Step(2);
    Player().ResetPlayer();
    Step(1);
  }

  void Hold(const std::vector<std::string>& keys, int frames) {
    for (const auto& key : keys) KeyDown(key);
    Step(frames);
    for (const auto& key : keys) KeyUp(key);
    // The last direction read still carries the body through the next physics step.
    Step(2);
  }
};

TEST_F(GolferMovement, Golfer_MovesItsSpeedPerStepAndStaysInsideItsBounds) {
  struct Case {
    std::vector<std::string> keys;
    int frames;
    runtime::Vec2 expected;
    float facing;  // local scale x afterwards
  };
  // Speed 5 at 50 steps a second: 0.1 a step; bounds (-11, 11) x (-8.5, 8.5).
  const std::array<Case, 8> cases{{
      {{"right"}, 10, {1.0f, 0}, 1},
      {{"left"}, 10, {-1.0f, 0}, -1},
      {{"up"}, 25, {0, 2.5f}, 1},
      {{"down"}, 5, {0, -0.5f}, 1},
      {{"right", "up"}, 20, {1.41421f, 1.41421f}, 1},
      {{"right"}, 150, {11, 0}, 1},
      {{"left"}, 150, {-11, 0}, -1},
      {{"down"}, 120, {0, -8.5f}, 1},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys[0] + " for " + std::to_string(c.frames) + " frames");
    Restart();
    Hold(c.keys, c.frames);
    EXPECT_NEAR(Position().x, c.expected.x, 1e-3f);
    EXPECT_NEAR(Position().y, c.expected.y, 1e-3f);
    EXPECT_EQ(Position().z, 0);
    EXPECT_EQ(Player().Object().GetTransform().LocalScale().x, c.facing);
    // The health bar turns with the golfer, so under the mirrored golfer it reads the right way round.
    EXPECT_EQ(Find("PlayerController/Bars/HealthBar")->GetTransform().LocalScale().x, c.facing);
  }
}

TEST_F(GolferMovement, Golfer_FollowsAFingerOnTheJoystick) {
  auto* joystick = Find("UIController/Canvas/UIGame/Content/Joystick")->GetComponent<CorvaneJoystick>();
  ASSERT_NE(joystick, nullptr);
  const runtime::Vec2 rest = joystick->RestPoint();
  const float travel = joystick->KnobMovementRadiusInPixels();
  ASSERT_GT(travel, 0);
  // Touches are given in screenshot pixels, from the top; the joystick's points count from the bottom.
  host_->PushTouch(0, 0, {rest.x, 960 - rest.y});
  Step();
  host_->PushTouch(1, 0, {rest.x - travel * 2, 960 - rest.y});
  Step(20);
  host_->PushTouch(2, 0, {rest.x - travel * 2, 960 - rest.y});
  Step(2);
  EXPECT_NEAR(Position().x, -2.0f, 0.11f) << "full speed to the left, the finger beyond the knob's reach";
  EXPECT_NEAR(Position().y, 0, 1e-3f);
  EXPECT_EQ(Player().Object().GetTransform().LocalScale().x, -1);
  EXPECT_EQ(Player().MovementDirection(), (runtime::Vec2{0, 0})) << "lifting the finger stops the golfer";
}

TEST_F(GolferMovement, Golfer_StandingStillKeepsItsFacingAndStopsTheSwing) {
  Hold({"left"}, 10);
  Step(10);
  EXPECT_EQ(Player().Object().GetTransform().LocalScale().x, -1);
  EXPECT_FALSE(Player().IsAutoAttacking());
  EXPECT_EQ(Player().MovementDirection(), (runtime::Vec2{0, 0}));
}

TEST_F(GolferMovement, Golfer_SwingsOnceASecondOnlyWhileMoving) {
  struct Case {
    const char* name;
    double move;   // seconds held
    double pause;  // seconds released after each hold
    int repeats;
    int swings;
  };
  const std::array<Case, 4> cases{{
      {"moving 3.5 s", 3.5, 0, 1, 3},
      {"stopping for a moment before each second", 0.9, 0.1, 4, 0},
      {"two moves of 1.2 s", 1.2, 0.5, 2, 2},
      {"standing", 0, 3, 1, 0},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    int swings = 0;
    int active = ActiveInPool(PoolController::ObjectType::PlayerAttack);
    auto watch = [&](double seconds) {
      for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) {
        Step();
        const int now = ActiveInPool(PoolController::ObjectType::PlayerAttack);
        swings += now > active ? 1 : 0;
        active = now;
      }
    };
    for (int r = 0; r < c.repeats; ++r) {
      if (c.move > 0) KeyDown("right");
      watch(c.move);
      KeyUp("right");
      watch(c.pause);
    }
    watch(0.4);  // a swing started just before the release still throws its projectile
    EXPECT_EQ(swings, c.swings);
  }
}

TEST_F(GolferMovement, Golfer_SwingProjectileFliesAheadAndReturnsAfterItsLiveTime) {
  KeyDown("right");
  Seconds(1.0);
  int frames = 0;
  while (ActiveInPool(PoolController::ObjectType::PlayerAttack) == 0 && frames < 20) {
    Step();
    ++frames;
  }
  ASSERT_EQ(ActiveInPool(PoolController::ObjectType::PlayerAttack), 1);
  runtime::GameObject* attack = nullptr;
  for (runtime::GameObject* object :
       PoolController::Instance()->PooledObjects(PoolController::ObjectType::PlayerAttack)) {
    if (object->ActiveInHierarchy()) attack = object;
  }
  ASSERT_NE(attack, nullptr);
  EXPECT_EQ(attack->Parent(), WorldController::Instance()->PlayerAttackContainer());
  const float startX = attack->GetTransform().Position().x;
  DamageTaker* target = SpawnDamageTaker(attack->GetTransform().Position().XY() + runtime::Vec2{1.5f, 0});
  Step(5);
  EXPECT_GT(attack->GetTransform().Position().x, startX + 0.9f) << "12 units a second, to the right";
  EXPECT_EQ(target->taken, 1) << "a swing deals 1";
  Seconds(0.25);
  EXPECT_FALSE(attack->ActiveInHierarchy()) << "back in its pool after 0.25 s";
  KeyUp("right");
}

// The camera follows in the late step too; it must see the golfer already put back inside its bounds.
using GolferOrder = GolferScene;

TEST_F(GolferOrder, Golfer_ClampsBeforeTheCameraFollowsIt) {
  StartRound({{"\"_smoothingRate\": 0.125", "\"_smoothingRate\": 0"},
              {"\"FollowTarget\", \"MovementBounds\"]", "\"FollowTarget\"]"}});
  Player().Object().GetTransform().SetPosition({20, 3, 0});
  Step(1);
  const runtime::Vec3 camera = Find("CameraController")->GetTransform().Position();
  EXPECT_FLOAT_EQ(Position().x, 11);
  EXPECT_FLOAT_EQ(camera.x, 11) << "the camera read the golfer before it was clamped";
  EXPECT_FLOAT_EQ(camera.y, 3);
}

}  // namespace
}  // namespace game::testing
