// What a child does not see in the shipped scene: the objects that lead out of the game stay hidden for a player
// under 13, on the start that answers the age gate and on every later start that reads the stored answer.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/core/age_range_type.h"
#include "game/privacy/game_object_disabled_on_under_age.h"
#include "tests/game/ads_scene_fixture.h"

namespace game::testing {
namespace {

// Offline, so the game screen's banner is the no-connection one, which opens the advertiser's page.
constexpr const char* kOffline = "network.reachable=false";
constexpr const char* kOfflineBanner = "AdController/Advertising Canvas/No Wifi Banner";

class PrivacyScene : public AdsSceneTest {
 protected:
  runtime::GameObject& OfflineBanner() {
    runtime::GameObject* banner = host_->GetEngine().Find(kOfflineBanner);
    EXPECT_NE(banner, nullptr);
    return *banner;
  }
  // Two rounds, back to the menu through the pause screen in between, so the banner is asked for twice.
  void PlayTwoRoundsAndCheck(bool shown) {
    UIController* ui = UIController::Instance();
    for (int round = 1; round <= 2; ++round) {
      SCOPED_TRACE(round);
      ui->DisplayUIGame();
      Step(40);
      ASSERT_EQ(ui->ActiveUI(), UIController::UIType::Game);
      EXPECT_EQ(OfflineBanner().ActiveSelf(), shown);
      ui->DisplayUIPause();
      Step(10);
      ui->DisplayUIMainMenu();
      Step(20);
      ASSERT_EQ(ui->ActiveUI(), UIController::UIType::MainMenu);
    }
  }
};

TEST_F(PrivacyScene, UnderAge_ObjectsThatLeadOutOfTheGameHideForAChildOnStartAndLaterStarts) {
  struct Case {
    const char* name;
    AgeRangeType age;
    bool shown;
  };
  const std::array<Case, 2> cases{{
      {"13 or older", AgeRangeType::OlderThanThirteen, true},
      {"under 13", AgeRangeType::YoungerThanThirteen, false},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Launch({kOffline});
    EXPECT_NE(OfflineBanner().GetComponent<GameObjectDisabledOnUnderAge>(), nullptr) << "the banner carries the mark";
    Answer(c.age);
    PlayTwoRoundsAndCheck(c.shown);

    // The next start skips the gate and applies the stored answer.
    Launch({kOffline});
    EXPECT_NE(UIController::Instance()->ActiveUI(), UIController::UIType::Privacy);
    EXPECT_EQ(UIPrivacyController::Instance()->AgeRange(), c.age);
    PlayTwoRoundsAndCheck(c.shown);
  }
}

}  // namespace
}  // namespace game::testing
