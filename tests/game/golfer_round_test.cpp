// The golfer around a round in the real game scene: the start's short lock, hiding it mid-skill, and the hat.
#include <array>
#include <string>

#include "game/core/save_game_controller.h"
#include "runtime/render/sprite_renderer.h"
#include "tests/game/golfer_scene_fixture.h"

namespace game::testing {
namespace {

// Exercises the player calls that surround a round: the lock on steering, switching the golfer off
// and on, and putting on the saved hat. Each test starts in a running round, makes the call
// directly and then looks at the flags, the scene objects or the log lines that the fixture
// collects.
class GolferRound : public GolferScene {
 protected:
  void SetUp() override { StartRound(); }
};

// The key stays down throughout, so only the lock can hold the golfer. 0.48 s is 24 frames, one
// short of the half second; ten more frames leave about nine of free walking at 0.1 each, well
// over the 0.5 asked for.
TEST_F(GolferRound, Golfer_JoystickDelayHoldsItStillForHalfASecond) {
  KeyDown("right");
  Step(2);
  Player().JoystickDelay();
  const float start = Position().x;
  Seconds(0.48);
  EXPECT_FLOAT_EQ(Position().x, start);
  EXPECT_TRUE(Player().JoystickDelayed());
  Seconds(0.2);
  EXPECT_FALSE(Player().JoystickDelayed());
  EXPECT_GT(Position().x, start + 0.5f);
  KeyUp("right");

  // No frame passes between the two calls, so the lock cannot have run out by itself.
  Player().JoystickDelay();
  Player().ResetPlayer();
  EXPECT_FALSE(Player().JoystickDelayed()) << "a reset lifts the lock";
}

TEST_F(GolferRound, Golfer_HiddenMidSkillComesBackWhole) {
  // Both skills run together so that the club and the bomb marker are both in use when the golfer
  // is switched off.
  Player().StartGolfClubSkill();
  Player().StartBombSkill();
  Step(5);
  ASSERT_TRUE(Player().IsUsingSkill());
  Player().EnablePlayerController(false);
  Step(2);
  Player().EnablePlayerController(true);
  Step(1);
  EXPECT_FALSE(Player().IsUsingSkill());
  EXPECT_FALSE(Player().DidHit());
  for (const char* path : {"PlayerController/GolfClubContainer", "PlayerController/BombRange"}) {
    SCOPED_TRACE(path);
    ASSERT_NE(Find(path), nullptr) << "back under the golfer";
    EXPECT_FALSE(Find(path)->ActiveSelf());
  }
  // Starting again shows that the interrupted skill left no running state behind that would block
  // it.
  Player().StartGolfClubSkill();
  EXPECT_TRUE(Player().IsGolfClubSkillRunning()) << "the skill starts again";
}

TEST_F(GolferRound, Golfer_WearsTheSavedHatAndKeepsItForAnUnknownOne) {
  struct Case {
    int32_t item;
    const char* hat;  // worn afterwards
    bool warned;
  };
  const std::array<Case, 4> cases{{
      {3, "sprites/world/hat_3.svg", false},
      {12, "sprites/world/hat_3.svg", true},
      {-1, "sprites/world/hat_3.svg", true},
      {0, "sprites/world/hat_0.svg", false},
  }};
  runtime::SpriteRenderer* hat = Find("PlayerController/Sprite/Hat")->GetComponent<runtime::SpriteRenderer>();
  // The order of the cases matters: hat 3 goes on first, and the two unknown items must leave it
  // there. Item 0 comes last to show that it is a real hat and not taken for no item.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // Drops the lines of the case before, so that only a warning from this call counts.
    lines_.clear();
    SaveGameController::Instance()->SaveGameData().CurrentEquippedShopItem = c.item;
    Player().EquipShopItems();
    EXPECT_EQ(hat->SpriteRef().path, c.hat);
    EXPECT_EQ(Logged("no hat sprite for shop item " + std::to_string(c.item)), c.warned);
  }
}

}  // namespace
}  // namespace game::testing
