// The house banner's feed answers and the install ping's answers, played by a local server.
#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "game/ads/custom_tracking_controller.h"
#include "game/core/game_controller.h"
#include "runtime/core/game_object.h"
#include "runtime/platform/platform_services.h"
#include "tests/game/ads_scene_fixture.h"

namespace game::testing {
namespace {

// The no-connection strip's place in the scene tree. Tests look it up by this path and read its
// own active flag, not whether it is drawn.
constexpr const char* kNoWifiBanner = "AdController/Advertising Canvas/No Wifi Banner";

// Each case plays a whole new game against one scripted answer, then checks two stages: what the
// answer left behind (armed banner, stored action) and what the game screen shows because of it.
TEST_F(AdsSceneTest, Feed_AnswersDecideTheHouseBanner) {
  // A case names one outcome, and the checks compare all three against it, so a House case also
  // fails if the SDK's banner or the no-connection banner turns up.
  enum class Shows { House, Admob, NoConnection };
  struct Case {
    const char* name;
    int status;
    std::string body;
    // Whether the house banner is ready to show after the answer. It is separate from the stored
    // action: "later" is stored as it came, yet arms nothing.
    bool armed;
    // The action expected in the save record; empty where the answer could not be used at all, as
    // with a 404 or a member of the wrong type.
    std::string storedAction;
    Shows shows;
  };
  const std::string html = R"(<div style='background:#00ff00'>Play more golf</div>)";
  std::string deep;
  // Forty divs, none closed. The JSON around them is still valid, so that case stores "normal"
  // although its page is refused.
  for (int i = 0; i < 40; ++i) deep += "<div>";
  const std::array<Case, 13> cases{{
      {"normal", 200, R"({"action": "normal", "body": ")" + html + R"("})", true, "normal", Shows::House},
      {"error still arms", 200, R"({"action": "error", "body": ")" + html + R"("})", true, "error", Shows::House},
      {"backfill without a body", 200, R"({"action": "backfill", "body": ""})", false, "backfill", Shows::NoConnection},
      {"capitalised members", 200, R"({"Action": "normal", "Body": ")" + html + R"("})", true, "normal", Shows::House},
      {"members in capitals", 200, R"({"ACTION": "normal", "BODY": ")" + html + R"("})", false, "",
       Shows::NoConnection},
      {"the SDK banner", 200, R"({"action": "admob", "body": ""})", false, "admob", Shows::Admob},
      {"an unknown action", 200, R"({"action": "later", "body": ")" + html + R"("})", false, "later",
       Shows::NoConnection},
      {"HTML instead of JSON", 200, "<html><body>" + html + "</body></html>", false, "", Shows::NoConnection},
      {"not found", 404, R"({"action": "normal", "body": ")" + html + R"("})", false, "", Shows::NoConnection},
      {"a number for the action", 200, R"({"action": 5, "body": ")" + html + R"("})", false, "", Shows::NoConnection},
      {"a list for the body", 200, R"({"action": "normal", "body": [")" + html + R"("]})", false, "",
       Shows::NoConnection},
      {"a list for the answer", 200, R"(["normal"])", false, "", Shows::NoConnection},
      // A page nested past what the web view lays out within a frame: refused, so the no-connection banner shows.
      {"a page too deep to lay out", 200, R"({"action": "normal", "body": ")" + deep + R"(x"})", false, "normal",
       Shows::NoConnection},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // gtest has already run SetUp before the first case, so each turn starts by tearing down. The
    // answer is scripted in between, so it is in place before the new game can ask for it.
    TearDown();
    script_.feedStatus = c.status;
    script_.feedBody = c.body;
    SetUp();
    Launch();
    Answer(AgeRangeType::OlderThanThirteen);
    // A hit only proves that the request reached the server; the game may not have handled the
    // answer yet, hence the Settle before the checks.
    ASSERT_TRUE(StepUntil([&] { return HitsOn("/adb") == 1; }));
    Settle();
    EXPECT_EQ(Ads().CustomAdInitialized(), c.armed);
    EXPECT_EQ(Record().AdAction, c.storedAction);
    EXPECT_EQ(Ads().DisplayAdmobBannerAd(), c.shows == Shows::Admob);

    UIController::Instance()->DisplayUIGame();
    Step(30);
    EXPECT_EQ(Ads().CustomAdDisplaying(), c.shows == Shows::House);
    EXPECT_EQ(host_->GetEngine().Find(kNoWifiBanner)->ActiveSelf(), c.shows == Shows::NoConnection);
    // The SDK's banner is the only picture the stand-in draws over the game then.
    EXPECT_EQ(Sdk().Overlays(540, 960, 160).size(), c.shows == Shows::Admob ? 1u : 0u);
    // The banner goes with the game screen.
    UIController::Instance()->DisplayUIPause();
    Step(20);
    UIController::Instance()->DisplayUIMainMenu();
    Step(20);
    EXPECT_FALSE(Ads().CustomAdDisplaying());
    EXPECT_FALSE(host_->GetEngine().Find(kNoWifiBanner)->ActiveSelf());
  }
}

TEST_F(AdsSceneTest, Feed_NoAnswerLeavesTheNoConnectionBanner) {
  // Nothing is expected to listen on port 1, so the connection itself fails. That differs from the
  // 404 case, where a server does answer.
  Launch({"feed.base_url=http://127.0.0.1:1"});
  Answer(AgeRangeType::OlderThanThirteen);
  Settle();
  EXPECT_FALSE(Ads().CustomAdInitialized());
  UIController::Instance()->DisplayUIGame();
  Step(30);
  EXPECT_TRUE(host_->GetEngine().Find(kNoWifiBanner)->ActiveSelf());
}

TEST_F(AdsSceneTest, Feed_OfflineShowsOnlyTheNoConnectionBannerAndAChildNeverLeavesThroughIt) {
  for (AgeRangeType age : {AgeRangeType::OlderThanThirteen, AgeRangeType::YoungerThanThirteen}) {
    SCOPED_TRACE(static_cast<int>(age));
    TearDown();
    SetUp();
    Launch({"network.reachable=false", "links.advertiser_url=https://example.com/golf"});
    std::vector<std::string> opened;
    // Records the address instead of opening a browser, and returns true to report it as opened.
    runtime::PlatformServices::Current().App().SetUrlOpener([&](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    Answer(age);
    UIController::Instance()->DisplayUIGame();
    Step(30);
    // It leads to the advertiser's page, so a child does not even see it; its tap would open nothing anyway.
    EXPECT_EQ(host_->GetEngine().Find(kNoWifiBanner)->ActiveSelf(), age == AgeRangeType::OlderThanThirteen);
    EXPECT_FALSE(Ads().CustomAdDisplaying());
    // The banner's tap (screenshot pixels: the strip along the bottom edge).
    host_->PushTouch(0, 1, {270, 935});
    // The press (0) gets a frame of its own before the release (2) at the same point.
    Step();
    host_->PushTouch(2, 1, {270, 935});
    Step(2);
    EXPECT_EQ(opened.size(), age == AgeRangeType::OlderThanThirteen ? 1u : 0u);
    if (age == AgeRangeType::YoungerThanThirteen) {
      // Hidden or not, the banner's handler never takes a child out of the game.
      Ads().NoWifiBannerAdClicked();
      EXPECT_TRUE(opened.empty());
    }
  }
}

// "Sent" means the ping was attempted, not that it succeeded: a 404 and a refused connection both
// set the flag, and only the switched-off controller leaves it clear.
TEST_F(AdsSceneTest, Ping_AnswersAreLoggedWithoutTheAddressAndTheFlagMeansSent) {
  struct Case {
    const char* name;
    // Has no effect in the closed-port and switched-off cases, because no ping reaches the local
    // server there.
    int status;
    bool closedPort;
    bool disabled;
    bool sent;
    const char* logged;  // null: neither line
  };
  const std::array<Case, 5> cases{{
      {"ok", 200, false, false, true, "Response Code: 200"},
      {"no content", 204, false, false, true, nullptr},
      {"not found", 404, false, false, true, "Custom Tracking Error: "},
      {"closed port", 200, true, false, true, "Custom Tracking Error: "},
      {"switched off", 200, false, true, false, nullptr},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    script_.pingStatus = c.status;
    SetUp();
    std::vector<std::string> overrides;
    if (c.closedPort) overrides.push_back("tracking.base_url=http://127.0.0.1:1/track");
    Launch(overrides);
    // Has to come before the answer, since answering the gate is what sets the ping off.
    if (c.disabled) CustomTrackingController::Instance()->SetEnabled(false);
    Answer(AgeRangeType::OlderThanThirteen);
    Settle();
    EXPECT_EQ(Record().FirstInstallAndroid, c.sent);
    // The closed port is where flag and count part: the flag is set, but the local server sees 0
    // hits.
    EXPECT_EQ(HitsOn("/track/"), c.sent && !c.closedPort ? 1u : 0u);
    // Both log lines are checked in every case, so the wrong line fails as well as a missing one.
    // For 204 both must be absent.
    EXPECT_EQ(Logged("Response Code: "), c.logged != nullptr && std::string(c.logged) == "Response Code: 200");
    EXPECT_EQ(Logged("Custom Tracking Error: "),
              c.logged != nullptr && std::string(c.logged) == "Custom Tracking Error: ");
    EXPECT_FALSE(Logged("Vb8Nm3Qx6Lz1Tk9Rw4Pe"));
    EXPECT_FALSE(Logged("/?d="));
    EXPECT_FALSE(Logged("/adb?d="));
  }
}

// A save the game does not write (changed outside it) cannot keep the "sent" flag; the install ping still goes out
// once per install, not at every start that answers the gate.
TEST_F(AdsSceneTest, Ping_GoesOutOncePerInstallEvenWhenTheSaveIsNotWritten) {
  Launch();
  Answer(AgeRangeType::OlderThanThirteen);
  Settle();
  ASSERT_EQ(HitsOn("/track/"), 1u);
  // The running game is destroyed before its save is edited, so it cannot write its own record
  // over the change. The fixture is not torn down, so the data folder and the hit count carry on.
  host_.reset();
  const auto save = folder_ / "data" / "GameData.dat";
  std::ifstream in(save);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  // The gate asked again and the flag cleared, without the signature: the save is read as changed outside.
  for (const auto& [from, to] :
       {std::pair<std::string, std::string>{"\"FirstInstallAndroid\": true", "\"FirstInstallAndroid\": false"},
        {"\"AgeRangeType\": 2", "\"AgeRangeType\": 0"}}) {
    // The match is exact, spacing included. If the save's layout changes, the assert stops the
    // test instead of letting it pass on an unedited file.
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, from.size(), to);
  }
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // next launch reads it.
  std::ofstream(save, std::ios::trunc) << text;
  // The second start shows that the first left the save unrepaired: it is still read as changed,
  // and the gate is answered again. Hits add up over all launches, so the count must stay at the 1
  // from the start of the test.
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    Launch();
    ASSERT_TRUE(SaveGameController::Instance()->Hacked());
    Answer(AgeRangeType::OlderThanThirteen);
    Settle();
    EXPECT_EQ(HitsOn("/track/"), 1u);
  }
}

TEST_F(AdsSceneTest, Feed_TheBackKeyBelongsToTheHouseBannerWhileItShows) {
  Launch();
  Answer(AgeRangeType::OlderThanThirteen);
  // The banner must be armed before the game screen opens, or the key would be tested without it.
  ASSERT_TRUE(StepUntil([&] { return Ads().CustomAdInitialized(); }));
  UIController::Instance()->DisplayUIGame();
  Step(30);
  ASSERT_TRUE(Ads().CustomAdDisplaying());
  host_->PushKey("escape", true);
  Step();
  host_->PushKey("escape", false);
  Step(20);
  EXPECT_EQ(UIController::Instance()->ActiveUI(), UIController::UIType::Game);
}

TEST_F(AdsSceneTest, Sdk_StartIsRetriedAboutEverySecondUntilItSucceedsAndNotWhilePaused) {
  // One result per start attempt: two failures, then success.
  Launch({"ads.init_result=missing_status,missing_status,success"});
  // The extra 0.1 s puts each check just after an attempt: attempts fall at about 0, 1 and 2 s,
  // checks at 0.1, 1.1 and 2.1 s.
  Seconds(0.1);
  EXPECT_EQ(Sdk().InitializeCalls(), 1);
  EXPECT_TRUE(Logged("Google Mobile Ads initialization failed."));
  Seconds(1.0);
  EXPECT_EQ(Sdk().InitializeCalls(), 2);
  Seconds(1.0);
  EXPECT_EQ(Sdk().InitializeCalls(), 3);
  EXPECT_TRUE(Ads().IsInitialized());
  // Long enough for about five more attempts, so an unchanged count shows that success ended the
  // retries.
  Seconds(5);
  EXPECT_EQ(Sdk().InitializeCalls(), 3);

  TearDown();
  SetUp();
  Launch({"ads.init_result=missing_status"});
  Seconds(0.1);
  GameController::Instance()->PauseGame();
  // Read after pausing, so that only attempts made during the pause could raise it.
  const int32_t before = Sdk().InitializeCalls();
  Seconds(5);
  EXPECT_EQ(Sdk().InitializeCalls(), before);
  GameController::Instance()->ResumeGame();
  // Three one-second waits plus a small margin. Even if the 0.1 s before the pause still counts,
  // 3.15 s holds three attempts and not a fourth.
  Seconds(3.05);
  EXPECT_EQ(Sdk().InitializeCalls(), before + 3);
}

}  // namespace
}  // namespace game::testing
