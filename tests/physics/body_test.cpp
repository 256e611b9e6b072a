// Moving bodies: move-to-position, transforms, velocity, impulses, gravity, and circle-overlap queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "runtime/physics/physics_2d.h"
#include "tests/physics/physics_fixture.h"

namespace runtime::testing {
namespace {

using Body = PhysicsWorld::Body;
using runtime::Vec2;
using runtime::Vec3;

// Each case queues a move, then sets a velocity before the step runs, so the velocity must not
// cancel or bend the move. With target (1, 2) and velocity (1, 0), the first step lands on x = 1
// and only the second adds 1 * 0.02, giving 1.02.
TEST(Bodies, Bodies_MovePositionReachesTheTargetAndSurvivesZeroVelocity) {
  struct Case {
    const char* name;
    Body body;
    Vec2 target;
    Vec2 velocityAfter;  // set right after the move, as the golfer and the enemies do
  };
  // The far target (1, 2) is about 2.24 units away, which one step of 0.02 s would cover only at
  // some 112 units per second; the near one, 0.1 away, needs just 5. Dynamic bodies are tried at
  // both distances, with and without a velocity left over.
  const std::array<Case, 6> cases{{
      {"kinematic, velocity zeroed", Body::Kinematic, {1, 2}, {0, 0}},
      {"dynamic, one step of walking", Body::Dynamic, {0.1f, 0}, {0, 0}},
      {"dynamic, further than a step can sweep", Body::Dynamic, {1, 2}, {0, 0}},
      {"kinematic, velocity kept afterwards", Body::Kinematic, {1, 2}, {1, 0}},
      {"dynamic walking, velocity kept afterwards", Body::Dynamic, {0.1f, 0}, {1, 0}},
      {"dynamic placed, velocity kept afterwards", Body::Dynamic, {1, 2}, {1, 0}},
  }};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    PhysicsWorld world;
    auto made = world.Make("Mover", {0, 0}, each.body, true);
    made.body->MovePosition(each.target);
    made.body->SetVelocity(each.velocityAfter);
    // The pending target reads back at once; the transform waits for the step.
    EXPECT_EQ(made.body->Position(), each.target);
    EXPECT_EQ(made.object->GetTransform().Position(), (Vec3{0, 0, 0}));
    world.Step();
    EXPECT_NEAR(made.object->GetTransform().Position().x, each.target.x, 1e-5);
    EXPECT_NEAR(made.object->GetTransform().Position().y, each.target.y, 1e-5);
    EXPECT_FALSE(made.body->HasPendingMove());
    // The velocity reads back as the caller set it, not as the speed that would have been needed
    // to reach the target.
    EXPECT_EQ(made.body->Velocity(), each.velocityAfter);
    // A second step shows that nothing of the move lingers: a body with zero velocity stays on the
    // target, and one with velocity (1, 0) drifts by 0.02.
    world.Step();
    EXPECT_NEAR(made.object->GetTransform().Position().x, each.target.x + each.velocityAfter.x * 0.02f, 1e-5);
  }
}

// Compared with EXPECT_EQ rather than the 1e-5 tolerance of the test above. Adding a scaled
// velocity to (0.1, 0.3) could miss (3.7, -1.3) by a rounding error, so a kinematic body has to
// end on the target itself.
TEST(Bodies, Bodies_KinematicMoveLandsExactlyOnTarget) {
  PhysicsWorld world;
  auto made = world.Make("Goose", {0.1f, 0.3f}, Body::Kinematic, true);
  const Vec2 target{3.7f, -1.3f};
  made.body->MovePosition(target);
  world.Step();
  EXPECT_EQ(made.object->GetTransform().Position().XY(), target);
}

// Two ways of placing a body are checked, through its transform and through SetPosition. Either
// one takes effect before a step and wins over a MovePosition queued earlier.
TEST(Bodies, Bodies_SettingTheTransformMovesTheBodyAtOnceAndDropsAPendingMove) {
  PhysicsWorld world;
  auto made = world.Make("Ball", {0, 0}, Body::Dynamic, true, 0.25f);
  made.body->MovePosition({5, 5});
  made.object->GetTransform().SetPosition(Vec3(-3, 1, 0));
  EXPECT_EQ(made.body->Position(), (Vec2{-3, 1}));
  // Queries see the new place before any step.
  EXPECT_EQ(runtime::Physics2D::OverlapCircleAll({-3, 1}, 0.1f).size(), 1u);
  // The ball has left its starting point for queries as well, so its shape moved along with the
  // position that the body reports.
  EXPECT_TRUE(runtime::Physics2D::OverlapCircleAll({0, 0}, 0.1f).empty());
  world.Step();
  EXPECT_EQ(made.object->GetTransform().Position().XY(), (Vec2{-3, 1}));

  // The velocity is set before the move and the placement, so the step proves that it outlives
  // both: 2 + 1 * 0.02 = 2.02. Had the queued move survived, the ball would be at (9, 9).
  made.body->SetVelocity({1, 0});
  made.body->MovePosition({9, 9});
  made.body->SetPosition({2, 2});  // placing the body drops the move but not the velocity
  EXPECT_EQ(made.object->GetTransform().Position().XY(), (Vec2{2, 2}));
  world.Step();
  EXPECT_NEAR(made.object->GetTransform().Position().x, 2.02f, 1e-5);
  EXPECT_NEAR(made.object->GetTransform().Position().y, 2, 1e-5);
}

// The club is created inactive, given its parts and only then activated. Moving the container
// touches neither the club's own transform nor its body, so the body has to pick up the parent's
// change by the end of the next step.
TEST(Bodies, Bodies_ChildBodyFollowsAMovedParent) {
  PhysicsWorld world;
  runtime::GameObject* container = world.engine.CreateObject("Container");
  runtime::GameObject* club = world.engine.CreateObject("Club", container, false);
  auto* body = club->AddComponent<runtime::Rigidbody2D>();
  body->SetBodyType(runtime::Rigidbody2D::BodyType::Kinematic);
  club->AddComponent<runtime::CircleCollider2D>()->SetIsTrigger(true);
  club->SetActive(true);
  container->GetTransform().SetPosition(Vec3(4, 0, 0));
  world.Step();
  EXPECT_EQ(body->Position(), (Vec2{4, 0}));
  EXPECT_EQ(runtime::Physics2D::OverlapCircleAll({4, 0}, 0.1f).size(), 1u);
}

// Only the container's rotation changes. A quarter turn carries the club from (1, 0) to (0, 1),
// onto the ball. Before it, the two centres are about 1.41 apart against radii that sum to 0.4, so
// the first step must stay silent.
TEST(Bodies, Bodies_BareColliderBelowATurningParentMeetsWhatItSweepsOver) {
  PhysicsWorld world;
  // The spinning club: a trigger without a body, one unit out from a container that turns.
  runtime::GameObject* container = world.engine.CreateObject("GolfClubContainer");
  runtime::GameObject* club = world.engine.CreateObject("GolfClub", container, false);
  club->GetTransform().SetLocalPosition(Vec3(1, 0, 0));
  auto* blade = club->AddComponent<runtime::CircleCollider2D>();
  blade->SetRadius(0.2f);
  blade->SetIsTrigger(true);
  club->AddComponent<ContactJournal>()->journal = &world.journal;
  club->SetActive(true);
  world.Make("Ball", {0, 1}, Body::Dynamic, false, 0.2f);
  world.Step();
  EXPECT_TRUE(world.journal.empty());
  container->GetTransform().SetLocalRotation(90);  // the club now stands where the ball rests
  world.Step();
  EXPECT_TRUE(std::find(world.journal.begin(), world.journal.end(), "GolfClub trigger-enter Ball") !=
              world.journal.end());
}

// Golfer and coin share one world with gravity -10. The golfer keeps the gravity scale Make gave
// it, while the coin asks for 1, so only the coin may fall.
TEST(Bodies, Bodies_ImpulseVelocityAndGravityScale) {
  PhysicsWorld world;
  world.physics->SetGravity({0, -10});
  auto golfer = world.Make("Golfer", {0, 0}, Body::Dynamic, true);
  golfer.body->SetMass(3);
  golfer.body->AddForce({30, 0}, runtime::Rigidbody2D::ForceMode::Impulse);
  EXPECT_NEAR(golfer.body->Velocity().x, 10, 1e-4);  // the knockback: 30 on a body of mass 3

  auto coin = world.Make("Coin", {10, 0}, Body::Dynamic, true);
  coin.body->SetGravityScale(1);
  world.Step(10);
  EXPECT_NEAR(golfer.object->GetTransform().Position().y, 0, 1e-6);  // gravity scale 0 never falls
  // Ten steps of 0.02 s at speed 10 cover 2 units, so nothing damps the velocity.
  EXPECT_NEAR(golfer.object->GetTransform().Position().x, 2.0, 1e-3);
  // Each step updates the velocity first and then moves by the new value. Step n therefore falls
  // 0.2 * n * 0.02, and ten steps sum to 0.004 * 55 = 0.22, not the 0.2 of the continuous formula.
  EXPECT_NEAR(coin.object->GetTransform().Position().y, -0.22f, 1e-3);
  EXPECT_NEAR(coin.body->Velocity().y, -2.0f, 1e-3);
  coin.body->SetGravityScale(0);
  // Turning gravity off only stops further acceleration. Without clearing the velocity the coin
  // would go on falling at 2 units per second.
  coin.body->SetVelocity({});
  const float y = coin.object->GetTransform().Position().y;
  world.Step(5);
  EXPECT_EQ(coin.object->GetTransform().Position().y, y);
}

// A velocity given before the first activation is kept and moves the object 12 * 0.02 = 0.24 in
// the first step. Switching the object off and on again clears it, so an object that is reused has
// to be given its velocity anew.
TEST(Bodies, Bodies_VelocitySetOnAnInactiveObjectHoldsOnceActiveAndResetsOnReturn) {
  PhysicsWorld world;
  runtime::GameObject* object = world.engine.CreateObject("Attack", nullptr, false);
  auto* body = object->AddComponent<runtime::Rigidbody2D>();
  body->SetGravityScale(0);
  object->AddComponent<runtime::CircleCollider2D>();
  body->SetVelocity({0, 12});
  object->SetActive(true);
  world.Step();
  EXPECT_NEAR(object->GetTransform().Position().y, 12 * 0.02f, 1e-5);
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(body->Velocity(), (Vec2{0, 0}));
}

// Angular velocity is in degrees per second: -90 over ten steps of 0.02 s turns the bag by -18.
// The golfer gets its angular velocity after the rotation is fixed and must still not turn at all.
TEST(Bodies, Bodies_AngularVelocityTurnsTheTransformUnlessRotationIsFixed) {
  PhysicsWorld world;
  auto spinning = world.Make("Bag", {0, 0}, Body::Kinematic, true);
  spinning.body->SetAngularVelocity(-90);
  world.Step(10);
  EXPECT_NEAR(spinning.object->GetTransform().Rotation(), -18, 1e-3);
  auto fixed = world.Make("Golfer", {5, 0}, Body::Dynamic, true);
  fixed.body->SetFixedRotation(true);
  fixed.body->SetAngularVelocity(90);
  world.Step(10);
  EXPECT_EQ(fixed.object->GetTransform().Rotation(), 0);
}

// The golfer's collider sits one unit to the right, on the enemy. Negating the x scale moves it to
// (-1, 0), two units away, which ends the contact on both sides.
TEST(Bodies, Bodies_FacingFlipKeepsContactsAndMirrorsOffsets) {
  PhysicsWorld world;
  auto golfer = world.Make("Golfer", {0, 0}, Body::Kinematic, true);
  golfer.collider->SetOffset({1, 0});
  world.Make("Enemy", {1, 0}, Body::Static, true, 0.2f);
  world.Step();
  ASSERT_EQ(world.journal.size(), 2u);
  world.journal.clear();
  // Writing an unchanged scale must not rebuild the shape in a way that shows up as an exit
  // followed by a new enter.
  golfer.object->GetTransform().SetLocalScale(Vec3(1, 1, 1));  // same shape: nothing ends
  world.Step();
  EXPECT_TRUE(world.journal.empty());
  golfer.object->GetTransform().SetLocalScale(Vec3(-1, 1, 1));
  world.Step();
  EXPECT_EQ(world.journal.size(), 2u);  // the mirrored shape has left the enemy
  EXPECT_EQ(runtime::Physics2D::OverlapCircleAll({-1, 0}, 0.05f).size(), 1u);
}

// An empty expected string means that the query finds nothing.
struct QueryCase {
  const char* name;
  std::vector<std::string_view> layers;
  Vec2 center;
  float radius;
  const char* expected;  // names in creation order, joined by spaces
};

// A collider counts as soon as its edge is within reach. Ball1 is centred at 1 with radius 0.2, so
// its edge is at 0.8: a query of 0.81 finds it and one of 0.79 does not. Ball2's edge is at 3.3,
// inside 3.4. The stone covers the centre in every case, and only the layer mask keeps it out.
TEST(Queries, Queries_OverlapCircleFiltersByLayerAndIncludesTriggers) {
  PhysicsWorld world;
  world.Make("Ball1", {1, 0}, Body::Dynamic, true, 0.2f, "Ball");
  world.Make("Enemy1", {0, 1.5f}, Body::Kinematic, true, 0.5f, "Enemy");
  world.Make("Bush1", {-1, 0}, Body::Static, false, 0.3f, "Prop");
  world.Make("Ball2", {3.5f, 0}, Body::Dynamic, false, 0.2f, "Ball");
  world.Make("Player", {0, -0.5f}, Body::Dynamic, true, 0.3f, "Player");
  world.Make("Stone", {0, 0}, Body::None, false, 0.3f, "Default");
  const std::array<QueryCase, 6> cases{{
      {"balls in reach", {"Ball"}, {0, 0}, 1.5f, "Ball1"},
      {"balls, wider", {"Ball"}, {0, 0}, 3.4f, "Ball1 Ball2"},
      {"edge just touching", {"Ball"}, {0, 0}, 0.81f, "Ball1"},
      {"edge just short", {"Ball"}, {0, 0}, 0.79f, ""},
      {"three layers, as the bomb searches", {"Ball", "Enemy", "Prop"}, {0, 0}, 1.5f, "Ball1 Enemy1 Bush1"},
      {"egg: balls and the player", {"Ball", "Player"}, {0, 0}, 1.0f, "Ball1 Player"},
  }};
  for (const QueryCase& each : cases) {
    SCOPED_TRACE(each.name);
    // One bit per layer index, so layers at 1 and 3 would give 2 | 8 = 10.
    int32_t mask = 0;
    for (std::string_view layer : each.layers) mask |= 1 << world.engine.LayerIndex(layer);
    std::string names;
    // Names are joined in the order returned, so the comparison checks the order of the results as
    // well as their content.
    for (runtime::Collider2D* collider : runtime::Physics2D::OverlapCircleAll(each.center, each.radius, mask)) {
      if (!names.empty()) names += " ";
      names += collider->Object().Name();
    }
    EXPECT_EQ(names, each.expected);
  }
  EXPECT_EQ(runtime::Physics2D::GetMask({"Ball", "Player"}),
            (1 << world.engine.LayerIndex("Ball")) | (1 << world.engine.LayerIndex("Player")));
  // The default mask is used here. The player's edge is 0.2 from the centre, beyond the reach of
  // 0.1, which leaves one hit.
  EXPECT_EQ(runtime::Physics2D::OverlapCircleAll({0, 0}, 0.1f).size(), 1u);  // the stone, on Default
}

TEST(Queries, Queries_UnknownLayerNameIsReportedAndLeftOut) {
  PhysicsWorld world;
  std::vector<std::string> warnings;
  const int32_t token = runtime::Log::AddListener(
      [&](const std::string& text, const std::string&, runtime::Log::Level) { warnings.push_back(text); });
  const int32_t mask = runtime::Physics2D::GetMask({"Ball", "Balls"});
  // The listener writes to a local vector, so it is removed before the ASSERT below, which can
  // leave the function early.
  runtime::Log::RemoveListener(token);
  EXPECT_EQ(mask, 1 << world.engine.LayerIndex("Ball"));
  ASSERT_EQ(warnings.size(), 1u);
  // The quotes are part of the search, so the message must name "Balls" itself, not the valid
  // "Ball".
  EXPECT_NE(warnings[0].find("\"Balls\""), std::string::npos);
}

// The same query runs with the object off and on again, with no step in between, so activation has
// to reach queries immediately.
TEST(Queries, Queries_InactiveObjectsAreNotFound) {
  PhysicsWorld world;
  auto ball = world.Make("Ball", {0, 0}, Body::Dynamic, true, 0.2f, "Ball");
  ball.object->SetActive(false);
  EXPECT_TRUE(runtime::Physics2D::OverlapCircleAll({0, 0}, 1).empty());
  ball.object->SetActive(true);
  EXPECT_EQ(runtime::Physics2D::OverlapCircleAll({0, 0}, 1).size(), 1u);
}

// Two runs of the same scene give the same final state, bit for bit.
uint64_t RunScene() {
  // Sixty balls start on a grid of ten columns and six rows. Ball 37, for example, starts at
  // (3.15, 1.35), is solid because 37 % 3 is 1, and moves at 37 % 7 - 3 = -1. Spacing of 0.45
  // against a diameter of 0.4 makes them collide soon.
  PhysicsWorld world;
  world.physics->SetGravity({0, -3});
  std::vector<PhysicsWorld::Made> balls;
  for (int i = 0; i < 60; ++i) {
    const float x = static_cast<float>(i % 10) * 0.45f;
    const float y = static_cast<float>(i / 10) * 0.45f;
    auto made = world.Make("Ball" + std::to_string(i), {x, y}, Body::Dynamic, i % 3 == 0, 0.2f);
    made.body->SetGravityScale(1);
    made.body->SetVelocity({static_cast<float>(i % 7) - 3.0f, 0});
    balls.push_back(made);
  }
  world.Make("Floor", {2, -2}, Body::None, false, 2.0f);
  world.Make("Goose", {1, 1}, Body::Kinematic, true, 0.6f).body->SetVelocity({0.5f, 0});
  world.Step(100);
  uint64_t hash = 1469598103934665603ull;
  // The float's bit pattern is mixed in, not a rounded value, so a difference in the last bit
  // changes the hash. The unsigned multiplication wraps, which is well defined.
  auto mix = [&](float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    hash = (hash ^ bits) * 1099511628211ull;
  };
  for (const auto& made : balls) {
    mix(made.object->GetTransform().Position().x);
    mix(made.object->GetTransform().Position().y);
  }
  // The journal is hashed line by line in order, so contacts delivered in a different order give a
  // different hash even when the balls end in the same places.
  hash = (hash ^ world.journal.size()) * 1099511628211ull;
  for (const auto& line : world.journal) {
    for (char c : line) hash = (hash ^ static_cast<uint8_t>(c)) * 1099511628211ull;
  }
  return hash;
}

// The two runs are compared with each other and not with a stored number, so changing the scene
// needs no new expected value.
TEST(Determinism, Determinism_SameSceneTwiceGivesTheSameHash) { EXPECT_EQ(RunScene(), RunScene()); }

}  // namespace
}  // namespace runtime::testing
