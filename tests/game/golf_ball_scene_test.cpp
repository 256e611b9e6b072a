// The shipped ball template and pool in the game scene: a hundred balls on the Ball layer that roll and fly.
#include <gtest/gtest.h>

#include "game/entities/golf_ball.h"
#include "game/pool/pool_controller.h"
#include "runtime/core/game_object.h"
#include "runtime/core/transform.h"
#include "runtime/physics/rigidbody_2d.h"
#include "tests/game/game_scene_fixture.h"

namespace game::testing {
namespace {

// Takes one ball from the loaded scene's own pool through its whole life: placed by hand near the
// edge, rolling in, shot upwards and returned. The pool's size and layer are checked first, before
// the round starts and balls come into use.
class GolfBallGameScene : public GameSceneFixture {};

TEST_F(GolfBallGameScene, GolfBallGameScene_AHundredPooledBallsRollInAndFlyAtTheTunedSpeed) {
  PoolController* pool = PoolController::Instance();
  ASSERT_NE(pool, nullptr);
  const auto balls = pool->PooledObjects(PoolController::ObjectType::GolfBall);
  ASSERT_EQ(balls.size(), 100u);
  EXPECT_EQ(balls.front()->Layer(), Engine().LayerIndex("Ball"));

  StartRound();
  runtime::GameObject* object = pool->GetPooledObject(PoolController::ObjectType::GolfBall);
  ASSERT_NE(object, nullptr);
  object->SetParent(nullptr);
  // Placed while still inactive, so the roll-in starts from here once the ball is switched on.
  object->GetTransform().SetPosition({11, 0, 0});
  object->SetActive(true);
  auto* ball = object->GetComponent<GolfBall>();
  Step(10);
  EXPECT_LT(ball->Transform().Position().x, 11) << "rolling in towards the middle";
  ball->Shoot({0, 1});
  Step(2);
  EXPECT_NEAR(ball->Rigidbody2D()->Velocity().y, 15, 1e-4f);
  // With the two frames above this makes 102 frames since the shot, just enough to cover the live
  // time.
  Step(100);
  EXPECT_TRUE(pool->IsFree(PoolController::ObjectType::GolfBall, object)) << "back after its 2 s";
}

}  // namespace
}  // namespace game::testing
