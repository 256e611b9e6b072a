// Which pairs raise which contact callbacks, and how deactivation and pooling during delivery are handled.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>

#include "runtime/core/scene_loader.h"
#include "runtime/core/scene_manager.h"
#include "runtime/physics/physics_2d.h"
#include "runtime/physics/physics_settings.h"
#include "tests/physics/physics_fixture.h"

namespace runtime::testing {
namespace {

using Body = PhysicsWorld::Body;

// Matches a whole line, not a part of one: "A trigger-enter B" is not found in "BA trigger-enter
// B".
bool Has(const std::vector<std::string>& journal, const std::string& line) {
  return std::find(journal.begin(), journal.end(), line) != journal.end();
}

// Used for failure messages, so that a failing check shows everything that was heard.
std::string Joined(const std::vector<std::string>& journal) {
  std::string text;
  for (const auto& line : journal) text += line + "; ";
  return text;
}

// One pair of bodies and the kind of callback that both sides should hear. The kind is pasted into
// the journal lines, as in "A trigger-enter B".
struct PairCase {
  const char* name;
  Body a;
  bool triggerA;
  Body b;
  bool triggerB;
  const char* expected;  // "trigger", "collision" or "none"
};

// The table amounts to this: if either collider is a trigger, a trigger contact needs at least one
// dynamic or kinematic body. If both are solid, a collision needs a dynamic one. Static bodies and
// bare colliders raise nothing among themselves.
TEST(Contacts, Contacts_PairTableRaisesTheRightCallbacksOnBothSides) {
  const std::array<PairCase, 13> cases{{
      {"dynamic trigger / static solid", Body::Dynamic, true, Body::Static, false, "trigger"},
      {"dynamic solid / static solid", Body::Dynamic, false, Body::Static, false, "collision"},
      {"dynamic solid / kinematic solid", Body::Dynamic, false, Body::Kinematic, false, "collision"},
      {"dynamic trigger / dynamic trigger", Body::Dynamic, true, Body::Dynamic, true, "trigger"},
      {"dynamic solid / bare collider trigger", Body::Dynamic, false, Body::None, true, "trigger"},
      {"kinematic trigger / static solid", Body::Kinematic, true, Body::Static, false, "trigger"},
      {"kinematic solid / static trigger", Body::Kinematic, false, Body::Static, true, "trigger"},
      {"kinematic trigger / kinematic solid", Body::Kinematic, true, Body::Kinematic, false, "trigger"},
      {"kinematic trigger / bare collider solid", Body::Kinematic, true, Body::None, false, "trigger"},
      {"kinematic solid / kinematic solid", Body::Kinematic, false, Body::Kinematic, false, "none"},
      {"kinematic solid / static solid", Body::Kinematic, false, Body::Static, false, "none"},
      {"static trigger / static solid", Body::Static, true, Body::Static, false, "none"},
      {"bare trigger / bare trigger", Body::None, true, Body::None, true, "none"},
  }};
  for (const PairCase& each : cases) {
    SCOPED_TRACE(each.name);
    PhysicsWorld world;
    auto a = world.Make("A", {0, 0}, each.a, each.triggerA);
    // B starts five units away and one step is run, so any callback caused by mere creation would
    // show before the real contact.
    auto b = world.Make("B", {5, 0}, each.b, each.triggerB);
    world.Step();
    ASSERT_TRUE(world.journal.empty()) << Joined(world.journal);

    // Move B onto A through its transform: the body follows at once, the contact comes with the next step.
    b.object->GetTransform().SetPosition(runtime::Vec3(0.6f, 0, 0));
    world.Step();
    const std::string kind = each.expected;
    // A pair that never began a contact has no end to check either.
    if (kind == "none") {
      EXPECT_TRUE(world.journal.empty()) << Joined(world.journal);
      continue;
    }
    // Two lines in total, together with the two lookups below, mean that each side heard the
    // beginning exactly once.
    EXPECT_EQ(world.journal.size(), 2u) << Joined(world.journal);
    EXPECT_TRUE(Has(world.journal, "A " + kind + "-enter B")) << Joined(world.journal);
    EXPECT_TRUE(Has(world.journal, "B " + kind + "-enter A")) << Joined(world.journal);

    // Cleared so that the count after the separation covers the exits alone.
    world.journal.clear();
    b.object->GetTransform().SetPosition(runtime::Vec3(5, 0, 0));
    world.Step();
    EXPECT_TRUE(Has(world.journal, "A " + kind + "-exit B")) << Joined(world.journal);
    EXPECT_TRUE(Has(world.journal, "B " + kind + "-exit A")) << Joined(world.journal);
    EXPECT_EQ(world.journal.size(), 2u) << Joined(world.journal);
    (void)a;
  }
}

// Three mutually overlapping triggers form three pairs, and each pair is heard by both sides,
// which gives six lines. Five further steps with nothing moving must add none.
TEST(Contacts, Contacts_StayingInContactRaisesNothingFurther) {
  PhysicsWorld world;
  world.Make("Enemy", {0, 0}, Body::Kinematic, true);
  world.Make("Flag", {0.2f, 0}, Body::Static, true);
  world.Make("Ball", {-0.2f, 0}, Body::Dynamic, true);
  world.Step();
  EXPECT_EQ(world.journal.size(), 6u) << Joined(world.journal);
  world.journal.clear();
  world.Step(5);
  EXPECT_TRUE(world.journal.empty()) << Joined(world.journal);
}

// Both colliders are triggers and overlap from the start, so the layers alone decide whether the
// pair is heard.
struct MatrixCase {
  const char* name;
  Body a;
  Body b;
  const char* layerA;
  const char* layerB;
  bool heard;
};

// The scene ignores Ball with Ball and Enemy with Prop. The cases check that the order of the
// names does not matter, that Ball still meets Enemy although Ball ignores itself, and that
// unlisted layers are unaffected.
TEST(Contacts, Contacts_LayerMatrixFromSceneDataSilencesIgnoredPairs) {
  const std::array<MatrixCase, 5> cases{{
      {"ignored pair, Box2D contact", Body::Dynamic, Body::Static, "Ball", "Ball", false},
      {"ignored pair, kinematic against static", Body::Kinematic, Body::Static, "Enemy", "Prop", false},
      {"ignored pair either way round", Body::Kinematic, Body::Kinematic, "Prop", "Enemy", false},
      {"other pair of the same layer", Body::Dynamic, Body::Static, "Ball", "Enemy", true},
      {"layers not in the list", Body::Kinematic, Body::Static, "Player", "Item", true},
  }};
  for (const MatrixCase& each : cases) {
    SCOPED_TRACE(each.name);
    PhysicsWorld world;
    const char* scene = R"({"layers": ["Default", "Ball", "Enemy", "Prop", "Item", "Player"], "objects": [
      {"name": "Physics", "components": [
        {"type": "PhysicsSettings", "gravity": [0, 0], "ignoredLayerPairs": [["Ball", "Ball"], ["Enemy", "Prop"]]}]}
    ]})";
    // Loaded before the two objects are made, so the ignored pairs are in force before the first
    // overlap can occur.
    auto result = runtime::SceneLoader::LoadText(world.engine, scene, "scenes/PhysicsTest.json",
                                                 world.engine.Scenes().Templates());
    ASSERT_TRUE(result) << result.error;
    world.Make("A", {0, 0}, each.a, true, 0.5f, each.layerA);
    world.Make("B", {0.3f, 0}, each.b, true, 0.5f, each.layerB);
    world.Step();
    EXPECT_EQ(!world.journal.empty(), each.heard) << Joined(world.journal);
  }
}

// The ball overlaps the enemy from the start but their layers ignore each other. After the change
// of layer nothing moves, so the contact can only come from filtering the existing collider again.
TEST(Contacts, Contacts_ChangingAnObjectsLayerRefiltersItsCollider) {
  PhysicsWorld world;
  world.physics->SetLayerCollision(world.engine.LayerIndex("Ball"), world.engine.LayerIndex("Enemy"), false);
  auto ball = world.Make("Ball", {0, 0}, Body::Dynamic, true, 0.5f, "Ball");
  world.Make("Enemy", {0.3f, 0}, Body::Kinematic, true, 0.5f, "Enemy");
  world.Step(2);
  EXPECT_TRUE(world.journal.empty()) << Joined(world.journal);
  ball.object->SetLayer(world.engine.LayerIndex("Default"));
  world.Step(2);
  EXPECT_TRUE(Has(world.journal, "Enemy trigger-enter Ball")) << Joined(world.journal);
}

// The first pair lacks a second name and the second names a layer that is not in the list. Each
// must give one error and be skipped without stopping the loading or losing the valid pair after
// them.
TEST(Contacts, Contacts_BadLayerPairsAreNamedAndSkipped) {
  PhysicsWorld world;
  std::vector<std::string> errors;
  const int32_t token =
      runtime::Log::AddListener([&](const std::string& text, const std::string&, runtime::Log::Level level) {
        // Messages of other levels are ignored, so the count below is of errors alone.
        if (level == runtime::Log::Level::Error) errors.push_back(text);
      });
  const char* scene = R"({"layers": ["Default", "Ball"], "objects": [
    {"name": "Physics", "components": [
      {"type": "PhysicsSettings", "ignoredLayerPairs": [["Ball"], ["Ball", "Nowhere"], ["Ball", "Ball"]]}]}
  ]})";
  auto result =
      runtime::SceneLoader::LoadText(world.engine, scene, "scenes/PhysicsTest.json", world.engine.Scenes().Templates());
  // Removed before the ASSERTs, since an early return would otherwise leave a listener that refers
  // to a vector which no longer exists.
  runtime::Log::RemoveListener(token);
  ASSERT_TRUE(result) << result.error;
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("ignoredLayerPairs[0]"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("\"Nowhere\""), std::string::npos) << errors[1];
  // The good pair still applies.
  EXPECT_FALSE(world.physics->LayersCollide(1, 1));
  // Index 0 is Default and 1 is Ball, by their order in the scene's list. Only Ball against itself
  // was switched off.
  EXPECT_TRUE(world.physics->LayersCollide(0, 1));
}

// A ball that touches a goose and a flag in one step; whichever hears it first sends the ball back to its pool.
class DeliveryOrder : public ::testing::TestWithParam<bool> {};

// The parameter decides whether the ball stays inactive after its first contact or is activated
// again within the same callback. In both runs the second listener must not get an enter for it in
// that step.
TEST_P(DeliveryOrder, Contacts_ObjectSentAwayDuringDeliveryHearsAndCausesNothingMore) {
  const bool takeAgain = GetParam();
  PhysicsWorld world;
  auto ball = world.Make("Ball", {5, 0}, Body::Dynamic, true);
  auto goose = world.Make("Goose", {0, 0}, Body::Kinematic, true);
  auto flag = world.Make("Flag", {0.2f, 0}, Body::Static, true);
  int32_t enters = 0;
  auto sendAway = [&](ContactJournal&, runtime::Collider2D& other) {
    // The goose and the flag overlap too and hear each other in the first step, so contacts with
    // anything but the ball are passed over.
    if (other.Object().Name() != "Ball") return;
    ++enters;
    other.Object().SetActive(false);
    if (takeAgain) other.Object().SetActive(true);  // the pool hands the same ball out again at once
  };
  goose.listener->onEnter = sendAway;
  flag.listener->onEnter = sendAway;
  world.Step();
  // Drops the goose and flag lines, which leaves only what the ball's arrival causes.
  world.journal.clear();

  ball.object->GetTransform().SetPosition(runtime::Vec3(0.1f, 0, 0));
  world.Step();
  EXPECT_EQ(enters, 1) << Joined(world.journal);
  // The ball heard at most the contact that sent it away, and nobody hears an end of a contact they never began.
  int32_t ballLines = 0;
  for (const auto& line : world.journal) {
    // The listener's name comes first in a line, so this counts what the ball itself heard.
    if (line.rfind("Ball ", 0) == 0) ++ballLines;
    const bool exit = line.find("-exit") != std::string::npos;
    if (exit) {
      // Builds the beginning that belongs to an end: "Goose trigger-exit Ball" becomes "Goose
      // trigger-enter Ball". It takes the first and last words of the line, so object names here
      // must not contain spaces.
      const std::string enter = line.substr(0, line.find(' ')) + " trigger-enter" + line.substr(line.rfind(' '));
      EXPECT_TRUE(Has(world.journal, enter)) << line << " without " << enter << " in " << Joined(world.journal);
    }
  }
  EXPECT_LE(ballLines, 1) << Joined(world.journal);

  // Once it is back on the field the ball meets both again as a fresh contact.
  world.journal.clear();
  enters = 0;
  goose.listener->onEnter = nullptr;
  flag.listener->onEnter = nullptr;
  // Needed in the run where the ball was not taken again; in the other it is already active.
  if (!ball.object->ActiveSelf()) ball.object->SetActive(true);
  // The ball goes out of reach for one step first, so that any contact still open ends and the
  // return counts as a new beginning.
  ball.object->GetTransform().SetPosition(runtime::Vec3(5, 0, 0));
  world.Step();
  ball.object->GetTransform().SetPosition(runtime::Vec3(0.1f, 0, 0));
  world.journal.clear();
  world.Step();
  EXPECT_TRUE(Has(world.journal, "Goose trigger-enter Ball")) << Joined(world.journal);
  EXPECT_TRUE(Has(world.journal, "Flag trigger-enter Ball")) << Joined(world.journal);
}

// Bool() supplies false and true, so the test runs once for each.
INSTANTIATE_TEST_SUITE_P(Pooling, DeliveryOrder, ::testing::Bool());

// Two geese meet one ball in the same step; the first to hear it takes the ball away. The second must not
// hear a beginning with a ball that is no longer the one that touched it, and every end follows a beginning.
TEST(Contacts, Contacts_BeginningIsDroppedWhenTheOtherSideLeftEarlierInTheDelivery) {
  // Each case is a way for the ball to leave while the step's contacts are still being delivered.
  struct Case {
    const char* name;
    bool ballOnChild;  // the ball's collider sits on a child of the pooled object
    std::function<void(runtime::GameObject& ball, runtime::GameObject& pool)> takeAway;  // null: leave it
  };
  const std::array<Case, 6> cases{{
      {"both fine", false, nullptr},
      {"deactivated", false, [](runtime::GameObject& ball, runtime::GameObject&) { ball.SetActive(false); }},
      {"returned and taken again", false,
       [](runtime::GameObject& ball, runtime::GameObject&) {
         ball.SetActive(false);
         ball.SetActive(true);
       }},
      {"parked under the inactive pool and taken back", false,
       [](runtime::GameObject& ball, runtime::GameObject& pool) {
         // The ball's own SetActive is not called here. It goes inactive by gaining an inactive
         // parent and comes back by losing it, which must count as leaving just like a
         // deactivation.
         ball.SetParent(&pool, true);
         ball.SetParent(nullptr, true);
       }},
      {"child collider, deactivated", true,
       [](runtime::GameObject& ball, runtime::GameObject&) { ball.SetActive(false); }},
      {"child collider, returned and taken again", true,
       [](runtime::GameObject& ball, runtime::GameObject&) {
         ball.SetActive(false);
         ball.SetActive(true);
       }},
  }};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    PhysicsWorld world;
    runtime::GameObject* pool = world.engine.CreateObject("Pool", nullptr, false);
    auto first = world.Make("Goose1", {0, 0}, Body::Kinematic, true);
    auto second = world.Make("Goose2", {0.1f, 0}, Body::Kinematic, true);
    runtime::GameObject* ball = nullptr;
    std::string shape = "Ball";
    // Here the body is on the ball and the collider on its child. The geese are told of the
    // collider's object, so the name to look for becomes "BallShape", while the ball itself is
    // what gets taken away.
    if (each.ballOnChild) {
      ball = world.engine.CreateObject("Ball", nullptr, false);
      ball->GetTransform().SetPosition(runtime::Vec3(5, 0, 0));
      ball->AddComponent<runtime::Rigidbody2D>()->SetGravityScale(0);
      runtime::GameObject* child = world.engine.CreateObject("BallShape", ball, true);
      child->AddComponent<runtime::CircleCollider2D>()->SetIsTrigger(true);
      child->AddComponent<ContactJournal>()->journal = &world.journal;
      ball->SetActive(true);
      shape = "BallShape";
    } else {
      ball = world.Make("Ball", {5, 0}, Body::Dynamic, true).object;
    }
    int32_t takings = 0;
    auto take = [&](ContactJournal&, runtime::Collider2D& other) {
      // The geese overlap each other as well, so a goose hearing the other goose must not take the
      // ball away.
      if (other.Object().Name() != shape || !each.takeAway) return;
      ++takings;
      each.takeAway(*ball, *pool);
    };
    first.listener->onEnter = take;
    second.listener->onEnter = take;
    world.Step();
    world.journal.clear();

    ball->GetTransform().SetPosition(runtime::Vec3(0.05f, 0, 0));
    world.Step();
    // Which goose hears the ball first is left open. Only the number matters: one if the first
    // takes the ball away, two if it is left alone.
    const int32_t heard = static_cast<int32_t>(Has(world.journal, "Goose1 trigger-enter " + shape)) +
                          static_cast<int32_t>(Has(world.journal, "Goose2 trigger-enter " + shape));
    EXPECT_EQ(heard, each.takeAway ? 1 : 2) << Joined(world.journal);
    EXPECT_EQ(takings, each.takeAway ? 1 : 0) << Joined(world.journal);

    // The ball leaves for good: each goose that heard the beginning hears one end, the other none.
    first.listener->onEnter = nullptr;
    second.listener->onEnter = nullptr;
    // In some cases the ball is already inactive here, and switching it off again must not add a
    // second end.
    ball->SetActive(false);
    world.Step(2);
    for (const char* goose : {"Goose1", "Goose2"}) {
      const std::string enter = std::string(goose) + " trigger-enter " + shape;
      const std::string exit = std::string(goose) + " trigger-exit " + shape;
      // The journal has not been cleared since the ball arrived, so it holds beginnings and ends
      // together. For the goose that was passed over both counts must be 0, and for one that heard
      // the ball both must be 1.
      const auto enters = std::count(world.journal.begin(), world.journal.end(), enter);
      const auto exits = std::count(world.journal.begin(), world.journal.end(), exit);
      EXPECT_EQ(exits, enters) << goose << ": " << Joined(world.journal);
      EXPECT_LE(exits, 1) << goose << ": " << Joined(world.journal);
    }
  }
}

// Each case ends an overlap without moving anything apart. The flag stays and must hear exactly
// one end, however the ball or its collider went away.
TEST(Contacts, Contacts_DisablingOrDestroyingEndsTheContactForTheSideThatStays) {
  struct Case {
    const char* name;
    std::function<void(runtime::Engine&, runtime::GameObject&)> leave;
    Body body;
    bool ballStays;
  };
  const std::array<Case, 4> cases{{
      {"deactivated dynamic", [](runtime::Engine&, runtime::GameObject& o) { o.SetActive(false); }, Body::Dynamic,
       false},
      {"deactivated kinematic", [](runtime::Engine&, runtime::GameObject& o) { o.SetActive(false); }, Body::Kinematic,
       false},
      {"destroyed dynamic", [](runtime::Engine& e, runtime::GameObject& o) { e.Destroy(&o); }, Body::Dynamic, false},
      {"collider disabled",
       [](runtime::Engine&, runtime::GameObject& o) { o.GetComponent<runtime::Collider2D>()->SetEnabled(false); },
       Body::Kinematic, true},
  }};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    PhysicsWorld world;
    world.Make("Flag", {0, 0}, Body::Static, true);
    auto leaving = world.Make("Ball", {0.3f, 0}, each.body, true);
    world.Step();
    ASSERT_TRUE(Has(world.journal, "Flag trigger-enter Ball")) << Joined(world.journal);
    world.journal.clear();
    // The ball must not be touched through leaving.object after this, since in one case it has
    // been destroyed once the frame ends.
    each.leave(world.engine, *leaving.object);
    // A destruction happens at the end of the frame; its end of contact comes with the next step.
    world.Step(2);
    EXPECT_TRUE(Has(world.journal, "Flag trigger-exit Ball")) << Joined(world.journal);
    // A ball still on the field (only its collider off) hears the end too; a ball gone hears nothing.
    EXPECT_EQ(world.journal.size(), each.ballStays ? 2u : 1u) << Joined(world.journal);
    // Two more quiet steps show that the end is reported once and not repeated.
    world.journal.clear();
    world.Step(2);
    EXPECT_TRUE(world.journal.empty()) << Joined(world.journal);
  }
}

// While the time scale is 0 the ball can still be placed on the flag, but its velocity does not
// move it and the overlap is not reported. Nothing is lost by the pause: the first step afterwards
// delivers the contact.
TEST(Contacts, Contacts_TimeScaleZeroStepsNothingAndDeliversNothing) {
  PhysicsWorld world;
  auto ball = world.Make("Ball", {5, 0}, Body::Dynamic, true);
  world.Make("Flag", {0, 0}, Body::Static, true);
  ball.body->SetVelocity({1, 0});
  world.Step();
  world.engine.Clock().timeScale = 0;
  const runtime::Vec3 before = ball.object->GetTransform().Position();
  ball.object->GetTransform().SetPosition(runtime::Vec3(0.1f, 0, 0));
  world.Step(10);
  EXPECT_TRUE(world.journal.empty()) << Joined(world.journal);
  // Exactly 0.1 after ten paused steps, although the velocity is still 1.
  EXPECT_EQ(ball.object->GetTransform().Position().x, 0.1f);
  world.engine.Clock().timeScale = 1;
  world.Step();
  EXPECT_TRUE(Has(world.journal, "Flag trigger-enter Ball")) << Joined(world.journal);
  // The velocity has survived both the pause and the placement, so the ball moves on at once.
  EXPECT_GT(ball.object->GetTransform().Position().x, 0.1f);
  (void)before;
}

// The body is on the player and the collider on a child two units to its right. Both carry a
// journal, and both must hear the one contact at x = 2.2. The bush hears the child, whose collider
// it touched.
TEST(Contacts, Contacts_ChildColliderIsHeardByItsObjectAndTheBodysObject) {
  PhysicsWorld world;
  runtime::GameObject* player = world.engine.CreateObject("Player", nullptr, false);
  auto* body = player->AddComponent<runtime::Rigidbody2D>();
  body->SetGravityScale(0);
  player->AddComponent<ContactJournal>()->journal = &world.journal;
  runtime::GameObject* hitbox = world.engine.CreateObject("Hitbox", player, true);
  hitbox->GetTransform().SetLocalPosition(runtime::Vec3(2, 0, 0));
  hitbox->AddComponent<runtime::CircleCollider2D>()->SetIsTrigger(true);
  hitbox->AddComponent<ContactJournal>()->journal = &world.journal;
  player->SetActive(true);
  // The hitbox has no body of its own, so a body found here must be the one on its parent.
  ASSERT_NE(hitbox->GetComponent<runtime::Collider2D>()->AttachedRigidbody(), nullptr);

  world.Make("Bush", {2.2f, 0}, Body::Static, true);
  world.Step();
  EXPECT_TRUE(Has(world.journal, "Hitbox trigger-enter Bush")) << Joined(world.journal);
  EXPECT_TRUE(Has(world.journal, "Player trigger-enter Bush")) << Joined(world.journal);
  EXPECT_TRUE(Has(world.journal, "Bush trigger-enter Hitbox")) << Joined(world.journal);
}

// The ball covers 0.2 per step, so three steps can close the gap from 1.4 to 0.8 between the
// centres, enough for the two solid circles to meet.
TEST(Contacts, Contacts_SolidContactReportsPointNormalAndBodies) {
  PhysicsWorld world;
  auto ball = world.Make("Ball", {-0.9f, 0}, Body::Dynamic, false);
  auto wall = world.Make("Wall", {0.5f, 0}, Body::Static, false);
  ball.body->SetVelocity({10, 0});
  world.Step(3);
  ASSERT_TRUE(Has(world.journal, "Ball collision-enter Wall")) << Joined(world.journal);
  const runtime::Collision2D& hit = ball.listener->lastCollision;
  // Seen from the listener, collider is the one that was hit and otherCollider is the listener's
  // own. The same holds for rigidbody, which is the wall's.
  EXPECT_EQ(hit.collider, wall.collider);
  EXPECT_EQ(hit.otherCollider, ball.collider);
  EXPECT_EQ(hit.rigidbody, wall.body);
  EXPECT_GT(hit.normal.x, 0.9f);  // from the ball towards the wall
  // The sign follows from taking the other side's velocity minus the listener's own: a wall at
  // rest minus a ball moving at 10 is negative.
  EXPECT_LT(hit.relativeVelocity.x, -1.0f);
  // The wall gets the same contact seen from its side, so its normal points the opposite way.
  EXPECT_LT(wall.listener->lastCollision.normal.x, -0.9f);
}

}  // namespace
}  // namespace runtime::testing

namespace runtime::testing {
namespace {

// Bodies and colliders as designers write them in a scene file.
TEST(Contacts, Contacts_SceneDataBuildsBodiesCollidersAndLayers) {
  // Checks that values written in a scene reach the physics: offset, radius, box size, layer, mass
  // and the link from collider to body. Each query or speed below would come out differently if
  // the matching field were ignored.
  PhysicsWorld world;
  const char* scene = R"({"layers": ["Default", "Ball", "Enemy"], "objects": [
    {"name": "Physics", "components": [{"type": "PhysicsSettings", "gravity": [0, 0]}]},
    {"name": "Goose", "layer": "Enemy", "position": [0, 0], "components": [
      {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0},
      {"type": "CircleCollider2D", "isTrigger": true, "radius": 0.4, "offset": [0, 0.2]},
      {"type": "ContactJournal"}]},
    {"name": "Ball", "layer": "Ball", "position": [3, 0], "components": [
      {"type": "CircleCollider2D", "radius": 0.15},
      {"type": "Rigidbody2D", "mass": 0.5, "gravityScale": 0, "fixedRotation": true},
      {"type": "ContactJournal"}]},
    {"name": "Crate", "position": [0, -3], "components": [{"type": "BoxCollider2D", "size": [2, 1]}]}
  ]})";
  auto result =
      runtime::SceneLoader::LoadText(world.engine, scene, "scenes/PhysicsTest.json", world.engine.Scenes().Templates());
  ASSERT_TRUE(result) << result.error;
  // The journal component describes no fields for scene data, so its pointer to the shared list
  // has to be set after loading and before the first step.
  for (auto* journal : world.engine.FindObjectsOfType<ContactJournal>()) journal->journal = &world.journal;
  runtime::GameObject* ball = world.engine.Find("Ball");
  auto* body = ball->GetComponent<runtime::Rigidbody2D>();
  // The collider listed before its body still rides on it.
  EXPECT_EQ(ball->GetComponent<runtime::Collider2D>()->AttachedRigidbody(), body);
  // The crate spans y from -3.5 to -2.5, so this point lies just inside its lower edge.
  EXPECT_EQ(runtime::Physics2D::OverlapCircleAll({0, -3.4f}, 0.05f).size(), 1u);  // the crate, a bare box
  // With its offset of 0.2 and radius of 0.4 the goose reaches up to y = 0.6. Without the offset
  // it would end at 0.4, below the query's lowest point of 0.45.
  EXPECT_EQ(runtime::Physics2D::OverlapCircleAll({0, 0.55f}, 0.1f, runtime::Physics2D::GetMask({"Enemy"})).size(), 1u);

  body->AddForce({5, 0}, runtime::Rigidbody2D::ForceMode::Impulse);
  EXPECT_NEAR(body->Velocity().x, 10, 1e-4);  // mass 0.5
  // Replaces the velocity from the impulse and sends the ball back to the goose. At 10 units per
  // second, 15 steps cover the 3 units between them.
  body->SetVelocity({-10, 0});
  world.Step(15);
  EXPECT_TRUE(Has(world.journal, "Goose trigger-enter Ball")) << Joined(world.journal);
  EXPECT_TRUE(Has(world.journal, "Ball trigger-enter Goose")) << Joined(world.journal);
}

}  // namespace
}  // namespace runtime::testing
