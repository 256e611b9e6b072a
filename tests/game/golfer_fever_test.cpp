// The fever gauge in the real game scene: filled by sunk balls, drained over time, and the fever it starts with
// the club and bag skills running throughout.
#include <array>
#include <cmath>
#include <string>

#include "game/ui/progress_bar.h"
#include "runtime/ui/slider.h"
#include "tests/game/golfer_scene_fixture.h"

namespace game::testing {
namespace {

// Starts rounds with chosen fever settings, fills the gauge by calling AddFeverPoint directly and
// follows the fever frame by frame. The golfer's timer serves as both the gauge's points and the
// time left: it drains slowly before fever, and once full it starts the fever and runs down at
// full speed. The tests read it through the golfer, the gauge slider and the skill bar.
class GolferFever : public GolferScene {
 protected:
  // Hides the base StartRound and passes it pairs of text, the field with its usual value and the
  // same field with the wanted one. The first text of a pair has to match exactly for the setting
  // to change.
  void StartRound(float perBall, float duration) {
    GolferScene::StartRound({{"\"_feverPointPerBall\": 2", "\"_feverPointPerBall\": " + std::to_string(perBall)},
                             {"\"_feverModeDuration\": 10", "\"_feverModeDuration\": " + std::to_string(duration)}});
  }
  float Gauge() const {
    return Find("PlayerController/Bars/HealthBar/FeverBar")->GetComponent<runtime::Slider>()->Value();
  }
  ProgressBar& SkillBar() const { return *Find("PlayerController/Bars/SkillBar")->GetComponent<ProgressBar>(); }
  // Frames until fever ends, or -1 when it never started.
  int FeverFrames() {
    // Filling the gauge does not start the fever by itself; the next frame does, so one frame runs
    // before the check and is counted below.
    Step();
    if (!Player().IsFever()) return -1;
    int frames = 1;
    // The cap of 2000 frames, 40 s, ends the loop if the fever never stops.
    while (Player().IsFever() && frames < 2000) {
      EXPECT_TRUE(Player().IsGolfClubSkillRunning()) << "at frame " << frames;
      Step();
      ++frames;
    }
    return frames;
  }
};

TEST_F(GolferFever, Fever_StartsOnAFullGaugeAndLastsWhatItHolds) {
  struct Case {
    const char* name;
    float perBall;
    float duration;
    int balls;
    float seconds;  // fever length, or -1 for none
  };
  // The fever lasts as long as the points held: 4 balls of 3 give 12 points and so 12 s, not 10.
  // Four balls of 2 give 8, short of the 10 needed. A duration of 0 must neither start a fever nor
  // put a NaN in the gauge.
  const std::array<Case, 4> cases{{
      {"exactly full", 2, 10, 5, 10},
      {"overshoot to 12", 3, 10, 4, 12},
      {"one ball short", 2, 10, 4, -1},
      {"a gauge of no length", 2, 0, 3, -1},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartRound(c.perBall, c.duration);
    for (int i = 0; i < c.balls; ++i) Player().AddFeverPoint();
    const int frames = FeverFrames();
    if (c.seconds < 0) {
      EXPECT_EQ(frames, -1);
      EXPECT_FALSE(std::isnan(Gauge()));
    } else {
      EXPECT_NEAR(frames * 0.02f, c.seconds, 0.05f);
    }
    EXPECT_FALSE(Player().IsUsingSkill()) << "fever's end stops its skills";
    EXPECT_FLOAT_EQ(SkillBar().CurrentFillAmount(), 0);
    // Ends this row's scene so that the next StartRound begins afresh. gtest calls TearDown once
    // more after the body, so it has to bear running twice.
    TearDown();
  }
}

TEST_F(GolferFever, Fever_GaugeDrainsAtHalfSpeedAndTakesNoBallsOnceFull) {
  StartRound(3, 10);
  for (int i = 0; i < 3; ++i) Player().AddFeverPoint();
  EXPECT_FLOAT_EQ(Player().FeverModeTimer(), 9);
  EXPECT_FLOAT_EQ(Gauge(), 0.9f);
  Seconds(2);
  EXPECT_NEAR(Player().FeverModeTimer(), 8, 1e-3f) << "half a point a second before fever";
  Player().AddFeverPoint();
  // The ball before this one took the gauge from 8 to 11, past the 10 that make it full, so this
  // one adds nothing.
  Player().AddFeverPoint();
  EXPECT_NEAR(Player().FeverModeTimer(), 11, 1e-3f) << "a full gauge takes no more";
  Step();
  ASSERT_TRUE(Player().IsFever());
  Player().AddFeverPoint();
  EXPECT_LT(Player().FeverModeTimer(), 11) << "nor does fever";
  Seconds(1);
  // The 0.01 is the single Step above, still drained at half speed: 0.5 * 0.02 s. The second that
  // follows takes one whole point, leaving about 9.99.
  EXPECT_NEAR(Player().FeverModeTimer(), 11 - 1 - 0.01f, 0.03f) << "a point a second during fever";
  EXPECT_TRUE(Player().IsGolfBagSkillRunning());

  // The skills restart within the frame they end, so an item touched during fever always finds one running.
  runtime::GameObject* item = PoolController::Instance()->GetPooledObject(PoolController::ObjectType::BombItem);
  ASSERT_NE(item, nullptr);
  item->SetParent(WorldController::Instance()->ItemContainer());
  // Close enough to the golfer to be touched, so only the running skills keep it from being picked
  // up.
  item->GetTransform().SetPosition(Position() + runtime::Vec3{0, 0.4f, 0});
  item->SetActive(true);
  Seconds(2);
  EXPECT_TRUE(item->ActiveInHierarchy()) << "left lying";
  EXPECT_FALSE(Player().IsBombSkillRunning());
}

TEST_F(GolferFever, Fever_DeathStopsItWithItsSkillsAndEmptiesTheSkillBar) {
  StartRound(2, 10);
  // 5 * 2 = 10 points, exactly a full gauge, so the fever has most of its 10 s left when the
  // golfer dies.
  for (int i = 0; i < 5; ++i) Player().AddFeverPoint();
  Seconds(0.5);
  ASSERT_TRUE(Player().IsFever());
  ASSERT_TRUE(Player().IsUsingSkill());
  Player().TakeDamage(10);
  EXPECT_FALSE(Player().IsFever());
  EXPECT_FALSE(Player().IsUsingSkill());
  EXPECT_FALSE(Find("PlayerController/GolfClubContainer")->ActiveSelf());
  EXPECT_EQ(Find("PlayerController/GolfClubContainer")->Parent(), &Player().Object());
  EXPECT_FLOAT_EQ(SkillBar().CurrentFillAmount(), 0);
  EXPECT_FLOAT_EQ(SkillBar().MaximumFillAmount(), 1);
}

}  // namespace
}  // namespace game::testing
