// A picked coin's icon flies from the field to the coin counter on the top bar, which punches as it lands; the
// save holds the coin from the moment it is picked up, whatever ends the round meanwhile.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "game/entities/coin.h"
#include "game/ui/coin_container.h"
#include "game/ui/ui_coin_flight.h"
#include "game/ui/ui_coin_icon.h"
#include "game/ui/ui_view_coin.h"
#include "runtime/render/camera.h"
#include "tests/game/world_scene_fixture.h"

namespace game::testing {
namespace {

class CoinFlight : public WorldScene {
 protected:
  UICoinFlight& Flight() const { return *UIController::Instance()->CoinContainer()->CoinFlight(); }
  UIViewCoin& Counter() const { return *Find("UIController/Canvas/CoinContainer/Coins")->GetComponent<UIViewCoin>(); }
  runtime::GameObject& Purse() const { return *Find("UIController/Canvas/CoinContainer"); }
  int IconsOut() const { return ActiveInPool(ObjectType::CoinIcon); }
  std::vector<UICoinIcon*> FlyingIcons() const {
    std::vector<UICoinIcon*> icons;
    for (runtime::GameObject* object : PoolController::Instance()->PooledObjects(ObjectType::CoinIcon)) {
      auto* icon = object->GetComponent<UICoinIcon>();
      if (icon != nullptr && icon->Flying()) icons.push_back(icon);
    }
    return icons;
  }
  // Coins under the golfer: the next physics step picks them all up in one frame.
  void DropCoinsOnGolfer(int count) {
    for (int i = 0; i < count; ++i) ASSERT_NE(PlaceAs<Coin>(ObjectType::Coin, {0, 0.4f}), nullptr);
  }
  int32_t CoinsInFile(const std::string& path) const {
    std::ifstream in(path);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = file.find("\"Coin\": ");
    return at == std::string::npos ? -1 : std::stoi(file.substr(at + 8));
  }
  static float Distance(runtime::Vec2 a, runtime::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
  static runtime::Vec2 Flat(runtime::Vec3 v) { return {v.x, v.y}; }
};

TEST_F(CoinFlight, Icon_StartsWhereTheCoinWasAndEasesInToTheCounter) {
  StartRound();
  const int32_t before = Coins();
  const runtime::Vec2 start = runtime::Camera::Main()->WorldToScreenPoint({0, 0.4f, 0});
  DropCoinsOnGolfer(1);
  Step();
  std::vector<UICoinIcon*> icons = FlyingIcons();
  ASSERT_EQ(icons.size(), 1u);
  UICoinIcon* icon = icons[0];
  EXPECT_EQ(Coins(), before + 1) << "the purse counts the coin at once";
  EXPECT_EQ(Counter().Shown(), before) << "the number waits for its icon";
  const runtime::Vec2 target = Flight().TargetPoint();
  // The golfer walked over it where it lay, so the flight starts about there (at most a step of the golfer away).
  EXPECT_LT(Distance(Flat(icon->GetTransform().Position()), start), 30.0f);
  const float length = Distance(start, target);
  ASSERT_GT(length, 100.0f) << "the counter is on the top bar, far from the golfer";

  // Easing in: slow off the field, fast into the purse, never moving away from it.
  std::vector<float> left;
  while (icon->Flying() && left.size() < 100) {
    left.push_back(Distance(Flat(icon->GetTransform().Position()), target));
    Step();
  }
  ASSERT_FALSE(icon->Flying());
  const float seconds = static_cast<float>(left.size()) * 0.02f;
  EXPECT_GE(seconds, 0.4f);
  EXPECT_LE(seconds, 0.62f);
  for (size_t i = 1; i < left.size(); ++i) EXPECT_LE(left[i], left[i - 1] + 0.01f) << "frame " << i;
  EXPECT_GT(left[left.size() / 2], 0.6f * length) << "half the time in, most of the way is still ahead";

  EXPECT_LT(Distance(Flight().LastLanding(), target), 0.5f) << "it comes down on the counter's coin";
  EXPECT_EQ(Flight().Landings(), 1);
  EXPECT_EQ(Counter().Shown(), before + 1);
  EXPECT_EQ(IconsOut(), 0) << "back in its pool";
}

TEST_F(CoinFlight, Counter_PunchesOnEachLandingAndComesBackToItsSize) {
  StartRound();
  const runtime::Vec3 rest = Purse().GetTransform().LocalScale();
  DropCoinsOnGolfer(1);
  Step();
  EXPECT_FALSE(Flight().Punching()) << "nothing has landed yet";
  EXPECT_EQ(Purse().GetTransform().LocalScale(), rest);
  // A second coin a tenth of a second later lands while the first landing's punch still swings.
  Step(4);
  DropCoinsOnGolfer(1);
  int frames = 0;
  while (Flight().Landings() == 0 && frames++ < 100) Step();
  ASSERT_EQ(Flight().Landings(), 1);
  EXPECT_TRUE(Flight().Punching());
  Step(2);
  EXPECT_GT(Purse().GetTransform().LocalScale().x, rest.x) << "swelling with the coin";
  while (Flight().Landings() == 1 && frames++ < 100) Step();
  ASSERT_EQ(Flight().Landings(), 2);
  EXPECT_TRUE(Flight().Punching());
  // The second punch starts again from rest instead of piling on the first.
  Seconds(0.5);
  EXPECT_FALSE(Flight().Punching());
  EXPECT_EQ(Purse().GetTransform().LocalScale(), rest);
}

TEST_F(CoinFlight, Burst_ManyCoinsInOneFrameFlyTogetherUpToThePoolAndAllCount) {
  struct Case {
    const char* name;
    int coins;
    int icons;  // flying after the frame that picked them up
  };
  // The pool holds twelve icons; a coin beyond them shows at once.
  const std::array<Case, 3> cases{{{"one", 1, 1}, {"ten", 10, 10}, {"fifteen", 15, 12}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartRound();
    const int32_t before = Coins();
    DropCoinsOnGolfer(c.coins);
    Step();
    EXPECT_EQ(Coins(), before + c.coins);
    EXPECT_EQ(Flight().IconsInFlight(), c.icons);
    EXPECT_EQ(IconsOut(), c.icons);
    EXPECT_EQ(Counter().Shown(), before + c.coins - c.icons);
    Seconds(0.7);
    EXPECT_EQ(Flight().IconsInFlight(), 0);
    EXPECT_EQ(Flight().Landings(), c.icons);
    EXPECT_EQ(IconsOut(), 0);
    EXPECT_EQ(Counter().Shown(), before + c.coins);
    EXPECT_EQ(Counter().HeldCoins(), 0);
  }
}

TEST_F(CoinFlight, Save_HoldsEveryCoinWhenTheRoundEndsMidFlight) {
  struct Case {
    const char* name;
    std::function<void()> end;
    bool quits;  // the game goes away: only the file is left to read
  };
  const std::array<Case, 4> cases{{
      {"game over", [] { WorldController::Instance()->GameOver(); }, false},
      {"pause, then the main menu",
       [this] {
         UIController::Instance()->DisplayUIPause();
         Step(5);
         UIController::Instance()->DisplayUIMainMenu();
         Step(10);
         EXPECT_EQ(UIController::Instance()->ActiveUI(), UIController::UIType::MainMenu);
       },
       false},
      {"the world cleared", [] { WorldController::Instance()->ClearGame(); }, false},
      {"the game quits", [this] { host_.reset(); }, true},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartRound();
    const int32_t before = Coins();
    const std::string file = SaveGameController::Instance()->FilePath();
    DropCoinsOnGolfer(3);
    Step(3);
    ASSERT_EQ(Flight().IconsInFlight(), 3);
    c.end();
    if (c.quits) {
      EXPECT_EQ(CoinsInFile(file), before + 3);
      continue;
    }
    Seconds(1.5);
    EXPECT_EQ(Coins(), before + 3);
    EXPECT_EQ(CoinsInFile(file), before + 3);
    EXPECT_EQ(Flight().IconsInFlight(), 0);
    EXPECT_EQ(IconsOut(), 0);
    EXPECT_EQ(Counter().HeldCoins(), 0);
    EXPECT_EQ(Counter().Shown(), before + 3) << "the counter never stays short";
  }
}

TEST_F(CoinFlight, Icon_FreezesWithTheRoundUnderThePauseScreen) {
  StartRound();
  DropCoinsOnGolfer(1);
  Step(5);
  std::vector<UICoinIcon*> icons = FlyingIcons();
  ASSERT_EQ(icons.size(), 1u);
  UIController::Instance()->DisplayUIPause();
  Step(2);
  const runtime::Vec3 held = icons[0]->GetTransform().Position();
  Seconds(1);
  EXPECT_TRUE(icons[0]->Flying());
  EXPECT_EQ(icons[0]->GetTransform().Position(), held);
  UIController::Instance()->UIHide();
  Seconds(1);
  EXPECT_FALSE(icons[0]->Flying());
  EXPECT_EQ(Flight().Landings(), 1);
}

}  // namespace
}  // namespace game::testing
