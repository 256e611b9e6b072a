// The golf ball in a small pooled scene with physics: roll-in, shot, live time, the field's edges and the live count.
#include "game/entities/golf_ball.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>

#include "game/pool/pool_controller.h"
#include "game/spawner/spawn_controller.h"
#include "game/util/random_extension.h"
#include "runtime/core/game_object.h"
#include "runtime/core/transform.h"
#include "runtime/physics/physics_system.h"
#include "runtime/physics/rigidbody_2d.h"
#include "runtime/render/sprite_renderer.h"
#include "tests/game/pool_asset_folder.h"

namespace game::testing {
namespace {

// Every draw is the same value: a roll-in of the range's middle towards (-3.54, 0).
class SteadyDraws : public RandomSource {
 public:
  // Halfway through the 0.5 to 1.5 s range of the roll time, so every roll lasts 1 s.
  float Value() override { return 0.5f; }
  int32_t Range(int32_t min, int32_t) override { return min; }
};

class GolfBallScene : public AssetFolderFixture {
 protected:
  // Each test calls this first, as the pool and the spawner are null until then. A roll speed of 0
  // keeps the ball where it is placed while the roll's 1 s still runs.
  void Load(float rollSpeed = 4) {
    Engine().AddSystem(std::make_unique<runtime::PhysicsSystem>());
    WriteAsset("data/pools.json", R"({"PooledObjectDictionary": [
      {"Type": "GolfBall", "ObjectPrefab": "Ball", "Amount": 2, "ConfigurationFlags": ["CanGrow"]}]})");
    // The doubled braces are fmt's escape for single ones in the JSON; the lone {} takes the roll
    // speed.
    LoadScene(fmt::format(R"({{"templates": [{{"name": "Ball", "components": [
        {{"type": "SpriteRenderer"}}, {{"type": "Rigidbody2D", "gravityScale": 0}},
        {{"type": "GolfBall", "ObjectType": "GolfBall", "_movementSpeed": 15, "_moveToWorldSpeed": {},
          "_moveToWorldRandomTime": [0.5, 1.5], "_liveTimeAfterShooting": 2}}]}}],
      "objects": [{{"name": "PoolController", "components": [{{"type": "PoolController", "_poolCollection": "data/pools.json"}}]}},
                  {{"name": "SpawnController", "components": [{{"type": "SpawnController"}}]}},
                  {{"name": "Field"}}]}})",
                          rollSpeed));
    pool_ = PoolController::Instance();
    ASSERT_NE(pool_, nullptr);
    spawner_ = SpawnController::Instance();
    ASSERT_NE(spawner_, nullptr);
  }
  // Placing a ball does not raise the count, so tests set it by hand to what the spawners would
  // have counted.
  void SetCount(int32_t count) { spawner_->SetSpawnedGolfBallCount(count); }
  int32_t Count() const { return spawner_->SpawnedGolfBallCount(); }

  // Placed before it is switched on, as the spawners do.
  GolfBall* Place(runtime::Vec2 at) {
    runtime::GameObject* object = pool_->GetPooledObject(PoolController::ObjectType::GolfBall);
    if (object == nullptr) return nullptr;
    object->SetParent(Engine().Find("Field"));
    object->GetTransform().SetPosition(runtime::Vec3(at));
    object->SetActive(true);
    return object->GetComponent<GolfBall>();
  }
  bool InPlay(const GolfBall* ball) const { return ball->IsActiveAndEnabled(); }
  static runtime::Vec2 Velocity(const GolfBall* ball) { return ball->Rigidbody2D()->Velocity(); }
  static runtime::Color Tint(const GolfBall* ball) {
    return ball->Object().GetComponent<runtime::SpriteRenderer>()->GetColor();
  }

  // Must stay above `steady_`, which is built from it: members are built in this order and
  // destroyed in reverse.
  SteadyDraws draws_;
  Random::Override steady_{draws_};
  PoolController* pool_ = nullptr;
  SpawnController* spawner_ = nullptr;
};

TEST_F(GolfBallScene, GolfBallScene_RollsInTowardsTheMiddleAndComesToRest) {
  Load();
  GolfBall* ball = Place({8, 0});
  ASSERT_NE(ball, nullptr);
  Step(2);
  EXPECT_LT(Velocity(ball).x, 0);
  EXPECT_NEAR(Velocity(ball).y, 0, 1e-4f);
  Step(60);  // past the 1 s roll
  // An exact zero: the roll ends in a full stop, not in a slow drift.
  EXPECT_EQ(Velocity(ball), runtime::Vec2{});
  // A steady 4 units a second for 1 s would end at x = 4. Slowing evenly to rest covers half of
  // that and ends near 6.
  const float x = ball->Transform().Position().x;
  EXPECT_LT(x, 7) << "about 2 units of slowing roll";
  EXPECT_GT(x, 5);
  EXPECT_TRUE(InPlay(ball));
  EXPECT_FALSE(ball->IsShooting());
}

TEST_F(GolfBallScene, GolfBallScene_ARollEndingOffTheFieldTakesTheBallAway) {
  struct Case {
    runtime::Vec2 at;
    bool stays;
  };
  // The limits themselves are still on the field: 12 stays and 12.01 goes, 9.5 stays and 9.6 goes.
  const std::array<Case, 6> cases{{{{12.5f, 0}, false},
                                   {{12, 0}, true},
                                   {{-12.01f, 3}, false},
                                   {{0, 9.6f}, false},
                                   {{0, -9.5f}, true},
                                   {{-3, -10}, false}}};
  Load(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.at.x << ", " << c.at.y);
    SetCount(1);
    GolfBall* ball = Place(c.at);
    // 1.2 s, enough for the 1 s roll to end, which is when the position is judged.
    Step(60);
    EXPECT_EQ(InPlay(ball), c.stays);
    EXPECT_EQ(Count(), c.stays ? 1 : 0);
    // A ball that stayed goes back by hand, so the next case finds the pool full again.
    if (c.stays) ball->ReturnToPool();
  }
}

TEST_F(GolfBallScene, GolfBallScene_AShotFliesStraightOnceAndLeavesAfterItsLiveTime) {
  Load(0);
  SetCount(3);
  GolfBall* ball = Place({0, 0});
  Step(60);
  ball->Shoot({3, 4});
  EXPECT_TRUE(ball->IsShooting());
  // The direction (3, 4) has length 5, so it becomes (0.6, 0.8), and at speed 15 that gives (9,
  // 12).
  EXPECT_NEAR(Velocity(ball).x, 9, 1e-4f);
  EXPECT_NEAR(Velocity(ball).y, 12, 1e-4f);
  EXPECT_EQ(Tint(ball), (runtime::Color{79.0f / 255, 179.0f / 255, 1, 1})) << "a readable sky blue";

  Step(50);
  // Comes 1 s into the 2 s live time. Had it restarted the clock, the ball would still be in play
  // at 2.1 s, where the test expects it gone.
  ball->Shoot({-1, 0});
  EXPECT_NEAR(ball->ShootDirection().x, 0.6f, 1e-5f) << "a second shot changes nothing";
  Step(45);  // 1.9 s after the shot
  EXPECT_TRUE(InPlay(ball)) << "the second shot did not restart the live time either";
  EXPECT_NEAR(Velocity(ball).y, 12, 1e-4f) << "nothing slows a shot ball";
  Step(10);
  EXPECT_FALSE(InPlay(ball));
  EXPECT_TRUE(pool_->IsFree(PoolController::ObjectType::GolfBall, &ball->Object()));
  EXPECT_EQ(Count(), 2);

  Place({-1, -1});  // the pool's other ball comes first
  GolfBall* again = Place({1, 1});
  ASSERT_EQ(again, ball);
  // The same object is used again, so the shot, its tint and its speed must all have been cleared.
  EXPECT_FALSE(again->IsShooting());
  EXPECT_EQ(Tint(again), runtime::Color::White());
  EXPECT_EQ(Velocity(again), runtime::Vec2{});
}

TEST_F(GolfBallScene, GolfBallScene_AShotDuringTheRollKeepsFlying) {
  Load();
  GolfBall* ball = Place({8, 0});
  Step(5);
  // Only 0.1 s into the roll, so the ball is still moving left. The shot replaces that velocity
  // instead of adding to it: x must be 0 and y the full -15.
  ball->Shoot({0, -1});
  Step(30);  // past the roll's end (1 s after placing)
  EXPECT_NEAR(Velocity(ball).x, 0, 1e-4f);
  EXPECT_NEAR(Velocity(ball).y, -15, 1e-4f);
}

TEST_F(GolfBallScene, GolfBallScene_ShotsThatCannotHappenChangeNothing) {
  Load(0);
  GolfBall* ball = Place({0, 0});
  ball->Shoot({0, 0});
  // Not exactly zero, but too short to give a direction; scaled to full length it would become a
  // shot at full speed.
  ball->Shoot({1e-6f, 0});
  EXPECT_FALSE(ball->IsShooting()) << "a zero direction leaves the ball resting";

  ball->ReturnToPool();
  // The pointer still reaches the pooled object, so Shoot itself has to refuse a ball that is out
  // of play.
  ball->Shoot({1, 0});
  EXPECT_FALSE(ball->IsShooting()) << "a ball returned earlier in the frame stays out of play";
  EXPECT_EQ(Velocity(ball), runtime::Vec2{});
}

TEST_F(GolfBallScene, GolfBallScene_EveryWayOutLowersTheCountOnceAndNeverBelowZero) {
  Load(0);
  SetCount(2);
  GolfBall* first = Place({0, 0});
  GolfBall* second = Place({1, 0});
  first->ReturnToPool();
  first->ReturnToPool();
  EXPECT_EQ(Count(), 1) << "returned twice, counted once";
  // Only the second ball is still out, so clearing the pools lowers the count by one, from 1 to 0.
  pool_->ReturnAllPooledObjects();
  EXPECT_FALSE(InPlay(second));
  EXPECT_EQ(Count(), 0) << "a state change clearing the pools counts too";
  Place({0, 0})->ReturnToPool();
  EXPECT_EQ(Count(), 0) << "an uncounted ball does not drive it below 0";
}

}  // namespace
}  // namespace game::testing
