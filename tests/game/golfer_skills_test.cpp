// The golfer's skills and their items in the real game scene: each skill's life (also of no length), where the
// club sends balls, where the bomb goes off and whom it hits, and one pickup at a time.
#include <array>
#include <functional>
#include <string>

#include "game/entities/golf_bag.h"
#include "game/entities/golf_ball.h"
#include "game/ui/progress_bar.h"
#include "tests/game/golfer_scene_fixture.h"

namespace game::testing {
namespace {

// Runs the club, bag and bomb skills in the real scene, started either directly or by an item laid
// on the golfer. There is no common SetUp, because several tests need other skill lengths in the
// scene file and so each starts its own rounds. Take supplies balls and items from the pools, and
// the fixture's damage takers stand in for enemies. The tests then step frames of 0.02 s and
// compare running flags, object places, pool counts and flight directions.
class GolferSkills : public GolferScene {
 protected:
  // Parent and position are set before the object is activated, so it never comes alive at the
  // place where it last lay. Gives null when the pool hands out nothing.
  runtime::GameObject* Take(PoolController::ObjectType type, runtime::Vec2 at) {
    runtime::GameObject* object = PoolController::Instance()->GetPooledObject(type);
    if (object == nullptr) return nullptr;
    object->SetParent(WorldController::Instance()->ItemContainer());
    object->GetTransform().SetPosition(at);
    object->SetActive(true);
    return object;
  }

  // Shots from the club and the bomb are measured from this point, not from the golfer's own
  // position.
  runtime::Vec2 Center() const { return Player().CenterPoint()->GetTransform().Position().XY(); }
};

TEST_F(GolferSkills, Skill_LivesItsLengthAndPutsItsObjectBack) {
  struct Case {
    const char* name;
    std::string field;  // the scene value of the skill's length
    float length;
    void (PlayerController::*start)();
    bool (PlayerController::*running)() const;
    const char* object;  // what the skill carries away from the golfer, if anything
    int bags;            // golf bags thrown
  };
  const std::array<Case, 6> cases{{
      {"club", "\"_golfClubDuration\": ", 5, &PlayerController::StartGolfClubSkill,
       &PlayerController::IsGolfClubSkillRunning, "PlayerController/GolfClubContainer", 0},
      {"club of no length", "\"_golfClubDuration\": ", 0, &PlayerController::StartGolfClubSkill,
       &PlayerController::IsGolfClubSkillRunning, "PlayerController/GolfClubContainer", 0},
      {"bag", "\"_golfBagDelay\": ", 1, &PlayerController::StartGolfBagSkill, &PlayerController::IsGolfBagSkillRunning,
       nullptr, 1},
      {"bag of no delay", "\"_golfBagDelay\": ", 0, &PlayerController::StartGolfBagSkill,
       &PlayerController::IsGolfBagSkillRunning, nullptr, 1},
      {"bomb", "\"_bombDelay\": ", 1.5f, &PlayerController::StartBombSkill, &PlayerController::IsBombSkillRunning,
       "PlayerController/BombRange", 0},
      {"bomb of no delay", "\"_bombDelay\": ", 0, &PlayerController::StartBombSkill,
       &PlayerController::IsBombSkillRunning, "PlayerController/BombRange", 0},
  }};
  // StartRound searches for these texts literally and fails the test when one is not in the scene,
  // so they have to follow any change of the shipped lengths.
  const std::array<std::string, 3> shipped{"\"_golfClubDuration\": 5", "\"_golfBagDelay\": 1", "\"_bombDelay\": 1.5"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Picks the shipped text that begins with the case's field; the club cases, for example, turn
    // a 5 into 5.000000 or 0.000000. Every field in the table must match one of the three.
    std::string from;
    for (const auto& value : shipped) {
      if (value.rfind(c.field, 0) == 0) from = value;
    }
    // Without patterns no ball rolls in with routines of its own while the skill's are counted.
    StartRound({{from, c.field + std::to_string(c.length)}, {"\"PatternAsset\": \"data/patterns.json\",", ""}});
    // Counted before the skill starts, as the baseline for the check at the end.
    const size_t routines = host_->GetEngine().Routines().LiveCount();
    (Player().*c.start)();
    int frames = 0;
    // The limit of 1000 frames, 20 s, makes a skill that never ends fail the length check below
    // instead of hanging the test.
    while ((Player().*c.running)() && frames < 1000) {
      // Frame 25 is 0.5 s in, so the bar should read 4.5 for the club, 0.5 for the bag and 1 for
      // the bomb. Skills of no length are over before this frame.
      if (frames == 25) {
        // Outside fever the skill bar shows the time the skill has left.
        EXPECT_NEAR(Find("PlayerController/Bars/SkillBar")->GetComponent<ProgressBar>()->CurrentFillAmount(),
                    c.length - 0.5f, 0.03f);
      }
      // A running skill may have taken its object out from under the golfer, in which case this
      // path finds nothing; if it is still there, it must be showing.
      if (c.object != nullptr) {
        EXPECT_TRUE(Find(c.object) == nullptr || Find(c.object)->ActiveSelf());
      }
      Step();
      ++frames;
    }
    // A tolerance of 0.03 s lets the end come one frame early or late, but not two.
    EXPECT_NEAR(frames * 0.02f, c.length, 0.03f);
    EXPECT_FALSE(Player().IsUsingSkill());
    if (c.object != nullptr) {
      runtime::GameObject* object = Find(c.object);
      ASSERT_NE(object, nullptr) << "back under the golfer";
      EXPECT_FALSE(object->ActiveSelf());
    }
    EXPECT_EQ(ActiveInPool(PoolController::ObjectType::GolfBag), c.bags);
    Seconds(2.5);  // the bag's flight and the last sounds are over
    // Not an equality, because routines that were already alive at the start may have finished
    // meanwhile.
    EXPECT_LE(host_->GetEngine().Routines().LiveCount(), routines)
        << "no routine of the skill (the club's sound included) outlives it";
    // Ends this round before the next case. The framework's own call after the test then finds the
    // host already gone and the folder removed.
    TearDown();
  }
}

TEST_F(GolferSkills, Skill_ClubSendsBallsAwayFromTheGolferOrWhereTheJoystickPoints) {
  struct Case {
    const char* key;  // held, or empty
    runtime::Vec2 aim;
  };
  const std::array<Case, 2> cases{{{"", {0, 0}}, {"up", {0, 1}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    StartRound();
    if (*c.key != 0) KeyDown(c.key);
    Step(2);
    Player().StartGolfClubSkill();
    // Where the club is now: a steering golfer would walk away from a ball the club has yet to reach.
    const runtime::Vec2 club = Find("GolfClubContainer/Club")->GetTransform().Position().XY();
    // The ball lies where the club is at this moment, and the loop below gives the club up to 40
    // frames, 0.8 s, to strike it.
    runtime::GameObject* object = Take(PoolController::ObjectType::GolfBall, club);
    ASSERT_NE(object, nullptr);
    GolfBall* ball = object->GetComponent<GolfBall>();
    for (int i = 0; i < 40 && !ball->IsShooting(); ++i) Step();
    ASSERT_TRUE(ball->IsShooting());
    Step(3);
    // Without a key the ball must fly along the line from the golfer's centre through itself,
    // which still holds a few frames later because the golfer stands still. With "up" held the
    // joystick's direction wins, wherever the ball lay.
    const runtime::Vec2 expected =
        *c.key != 0 ? c.aim : (ball->Object().GetTransform().Position().XY() - Center()).Normalized();
    EXPECT_NEAR(ball->ShootDirection().x, expected.x, 0.05f);
    EXPECT_NEAR(ball->ShootDirection().y, expected.y, 0.05f);
    if (*c.key != 0) KeyUp(c.key);
    TearDown();
  }
}

TEST_F(GolferSkills, Skill_BombGoesOffWhereTheGolferIsAndHitsEachEnemyOnce) {
  StartRound();
  // The bomb's 1.5 s run on while the golfer walks for 1 s, about 5 units. The three frames after
  // the release let it come to rest, so the targets can be placed around its final position.
  Player().StartBombSkill();
  KeyDown("right");
  Seconds(1.0);
  KeyUp("right");
  Step(3);
  const runtime::Vec2 at = Position().XY();
  EXPECT_GT(at.x, 4) << "the golfer walked off from where the bomb started";
  EXPECT_EQ(Find("BombRange")->GetTransform().Position().XY(), at) << "the marker follows the golfer";
  DamageTaker* near = SpawnDamageTaker(at + runtime::Vec2{2, 0}, true);
  // This one stands where the bomb was started, so it would be hurt if the blast stayed there
  // instead of following the golfer.
  DamageTaker* far = SpawnDamageTaker({0, 0}, true);
  runtime::GameObject* object = Take(PoolController::ObjectType::GolfBall, at + runtime::Vec2{0, 2.5f});
  ASSERT_NE(object, nullptr);
  GolfBall* ball = object->GetComponent<GolfBall>();
  // Together with the 53 frames before, this makes 78 frames or 1.56 s, just past the bomb's
  // delay.
  Seconds(0.5);
  ASSERT_FALSE(Player().IsBombSkillRunning());
  EXPECT_EQ(near->taken, 2) << "2 damage, once for its two colliders";
  EXPECT_EQ(far->taken, 0);
  ASSERT_TRUE(ball->IsShooting());
  // Shot straight away from the blast, it stays on the line from the blast's centre.
  const runtime::Vec2 away = (ball->Object().GetTransform().Position().XY() - Center()).Normalized();
  EXPECT_NEAR(ball->ShootDirection().x, away.x, 0.02f);
  EXPECT_NEAR(ball->ShootDirection().y, away.y, 0.02f);
  EXPECT_GT(ball->ShootDirection().y, 0.5f);
}

TEST_F(GolferSkills, Skill_BagThrownStandingStillFliesToTheSideFaced) {
  StartRound();
  // Three frames of steering turn the golfer to the left, and three more after the release bring
  // its movement direction back to zero. The bag then has only the facing to go by.
  KeyDown("left");
  Step(3);
  KeyUp("left");
  Step(3);
  ASSERT_EQ(Player().MovementDirection(), (runtime::Vec2{0, 0}));
  Player().StartGolfBagSkill();
  // The bag leaves after 1 s, so at 1.1 s it is still in flight and can be found active in its
  // pool.
  Seconds(1.1);
  GolfBag* bag = nullptr;
  for (runtime::GameObject* object : PoolController::Instance()->PooledObjects(PoolController::ObjectType::GolfBag)) {
    if (object->ActiveInHierarchy()) bag = object->GetComponent<GolfBag>();
  }
  ASSERT_NE(bag, nullptr);
  EXPECT_EQ(bag->MovementDirection(), (runtime::Vec2{-1, 0}));
  EXPECT_LT(bag->Object().GetTransform().Position().x, Position().x - 0.5f);
}

TEST_F(GolferSkills, Item_PickupStartsItsSkillOnlyWhenNoneRuns) {
  struct Case {
    PoolController::ObjectType item;
    bool (PlayerController::*running)() const;
  };
  const std::array<Case, 3> cases{{
      {PoolController::ObjectType::GolfClubItem, &PlayerController::IsGolfClubSkillRunning},
      {PoolController::ObjectType::GolfBagItem, &PlayerController::IsGolfBagSkillRunning},
      {PoolController::ObjectType::BombItem, &PlayerController::IsBombSkillRunning},
  }};
  StartRound();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.item));
    Player().ResetPlayer();
    Step(1);
    // The golfer is back at the origin after the reset, so an item 0.4 above it is within its
    // touch.
    runtime::GameObject* first = Take(c.item, {0, 0.4f});
    Step(2);
    EXPECT_TRUE((Player().*c.running)());
    EXPECT_FALSE(first->ActiveInHierarchy()) << "picked up and back in its pool";
    runtime::GameObject* second = Take(PoolController::ObjectType::GolfClubItem, {0, 0.4f});
    Step(2);
    EXPECT_TRUE(second->ActiveInHierarchy()) << "left lying while a skill runs";
    // The skill is stopped and the leftover item returned without a frame between them, so the
    // golfer cannot pick it up in that gap. Left lying, it would start the club skill in the next
    // case.
    Player().StopAllSkill();
    PoolController::Instance()->ReturnPooledObject(PoolController::ObjectType::GolfClubItem, second);
  }
}

TEST_F(GolferSkills, Item_PickedUpAgainAfterASkillThatEndedAtOnce) {
  // With a length of zero the skill is over as soon as it begins. If its end left the running
  // state set, the second item would be refused and stay active on the field.
  StartRound({{"\"_golfClubDuration\": 5", "\"_golfClubDuration\": 0"}});
  Take(PoolController::ObjectType::GolfClubItem, {0, 0.4f});
  Step(2);
  runtime::GameObject* second = Take(PoolController::ObjectType::GolfClubItem, {0, 0.4f});
  Step(2);
  EXPECT_FALSE(second->ActiveInHierarchy());
  EXPECT_FALSE(Player().IsUsingSkill());
}

}  // namespace
}  // namespace game::testing
