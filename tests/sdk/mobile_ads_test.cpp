// The ads stand-in: initialisation answers, event order on success and failure, rewards, and what is recorded.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/platform/settings.h"
#include "runtime/sdk/banner_view.h"
#include "runtime/sdk/interstitial_ad.h"
#include "runtime/sdk/mobile_ads.h"
#include "runtime/sdk/rewarded_ad.h"

namespace runtime::testing {
namespace {

class MobileAdsTest : public ::testing::Test {
 protected:
  MobileAdsTest() : ads_(settings_) {
    // With loads taking 0.5 s, Step(0.4) ends before the answer and Step(0.6) after it. The values
    // are set after ads_ is built, and tests change them later still.
    settings_.Set("ads.load_delay_seconds", "0.5");
    settings_.Set("ads.init_delay_seconds", "0.1");
    settings_.Set("ads.rewarded_seconds", "2");
  }

  // Steps the stand-in as the host does, frame by frame.
  void Step(double seconds, double frame = 0.05) {
    // The small slack keeps rounding in the summed time from adding a frame: Step(0.05) is exactly
    // one update and Step(0.2) exactly four.
    for (double t = 0; t < seconds - 1e-9; t += frame) ads_.Update(frame);
  }

  // Works for banners, interstitials and rewarded ads because all of them have these five events.
  // Load and show failures are not among them, so tests add those handlers themselves. The prefix
  // is captured by copy, as the handlers outlive this call.
  template <class Ad>
  void Watch(Ad& ad, const std::string& prefix) {
    ad.OnAdPaid.Add([this, prefix](const AdValue&) { events_.push_back(prefix + "paid"); });
    ad.OnAdImpressionRecorded.Add([this, prefix] { events_.push_back(prefix + "impression"); });
    ad.OnAdClicked.Add([this, prefix] { events_.push_back(prefix + "clicked"); });
    ad.OnAdFullScreenContentOpened.Add([this, prefix] { events_.push_back(prefix + "opened"); });
    ad.OnAdFullScreenContentClosed.Add([this, prefix] { events_.push_back(prefix + "closed"); });
  }

  // Must stay above ads_: members are built in the order of declaration, and ads_ is given this
  // object in its constructor.
  Settings settings_;
  MobileAds ads_;
  std::vector<std::string> events_;
};

TEST_F(MobileAdsTest, MobileAds_InitialisationAnswersAsScripted) {
  // Each Initialize call uses up one entry. The first never calls back, the second calls back with
  // a null status, and the third and fourth both succeed.
  settings_.Set("ads.init_result", "no_answer, missing_status, success");
  std::vector<std::string> answers;
  auto record = [&answers](const InitializationStatus* status) { answers.push_back(status ? "status" : "none"); };
  ads_.Initialize(record);
  ads_.Initialize(record);
  ads_.Initialize(record);
  ads_.Initialize(record);  // the last entry repeats
  EXPECT_TRUE(answers.empty()) << "callbacks come from Update, never from the call";
  Step(0.2);
  // Four calls give three answers, since the unanswered one leaves no trace here; the call counter
  // below still includes it.
  EXPECT_EQ(answers, (std::vector<std::string>{"none", "status", "status"}));
  EXPECT_EQ(ads_.InitializeCalls(), 4);
}

TEST_F(MobileAdsTest, MobileAds_BannerEventsInOrderAndHiddenBannerHasNoImpression) {
  auto banner = ads_.CreateBanner("banner-unit", AdSize{}, AdPosition::Bottom);
  banner->OnBannerAdLoaded.Add([this] { events_.push_back("loaded"); });
  banner->OnBannerAdLoadFailed.Add([this](const AdError&) { events_.push_back("failed"); });
  Watch(*banner, "");
  banner->LoadAd(AdRequest{});
  // Hiding does not stop the load: the loaded event still comes, but the impression and the
  // payment wait for Show.
  banner->Hide();
  Step(0.4);
  EXPECT_TRUE(events_.empty());
  // Brings the total to 0.6 s, past the 0.5 s load delay.
  Step(0.2);
  EXPECT_EQ(events_, (std::vector<std::string>{"loaded"}));
  EXPECT_TRUE(ads_.Overlays(540, 960, 160).empty()) << "a hidden banner is not drawn";
  banner->Show();
  Step(0.05);
  EXPECT_EQ(events_, (std::vector<std::string>{"loaded", "impression", "paid"}));
  // Doubling the density from 160 to 320 doubles the banner, to 640 x 100. It is then wider than
  // the screen, so centring puts its left edge at -50.
  const auto overlays = ads_.Overlays(540, 960, 320);
  ASSERT_EQ(overlays.size(), 1u);
  EXPECT_EQ(overlays[0].rect.w, 640);
  EXPECT_EQ(overlays[0].rect.h, 100);
  EXPECT_EQ(overlays[0].rect.y, 960 - 100);
  EXPECT_EQ(overlays[0].rect.x, (540 - 640) / 2);
  // The banner covers y from 860 to 960, so this point is on it. One tap gives three events:
  // clicked, opened and closed.
  EXPECT_TRUE(ads_.Tap(270, 930));
  Step(0.05);
  EXPECT_EQ(events_, (std::vector<std::string>{"loaded", "impression", "paid", "clicked", "opened", "closed"}));
  banner->Destroy();
  EXPECT_TRUE(ads_.Overlays(540, 960, 160).empty());
}

TEST_F(MobileAdsTest, MobileAds_FailedLoadsReportTheErrorAndRecordTheConfiguration) {
  // Overrides filling for interstitials alone, so the banner loaded in the same test still
  // succeeds.
  settings_.Set("ads.interstitial.fill", "false");
  settings_.Set("ads.error_message", "Scripted failure");
  RequestConfiguration child;
  child.tagForChildDirectedTreatment = RequestConfiguration::Tag::True;
  child.tagForUnderAgeOfConsent = RequestConfiguration::Tag::True;
  child.maxAdContentRating = RequestConfiguration::MaxAdContentRating::G;
  ads_.SetRequestConfiguration(child);
  std::string error;
  bool gotAd = false;
  InterstitialAd::Load(ads_, "interstitial-unit", AdRequest{},
                       [&](std::shared_ptr<InterstitialAd> ad, const AdError* e) {
                         gotAd = ad != nullptr;
                         if (e != nullptr) error = e->message;
                       });
  auto banner = ads_.CreateBanner("banner-unit", AdSize{}, AdPosition::Top);
  banner->OnBannerAdLoaded.Add([this] { events_.push_back("banner loaded"); });
  // Set between the two loads, so that each recorded request has to carry the configuration in
  // force when it was made. The banner was created under the first one but loaded under this one,
  // and it is the load that counts.
  RequestConfiguration older;
  older.tagForUnderAgeOfConsent = RequestConfiguration::Tag::True;
  older.maxAdContentRating = RequestConfiguration::MaxAdContentRating::T;
  ads_.SetRequestConfiguration(older);
  banner->LoadAd(AdRequest{});
  Step(0.6);
  EXPECT_FALSE(gotAd);
  EXPECT_EQ(error, "Scripted failure");
  EXPECT_EQ(events_, (std::vector<std::string>{"banner loaded"})) << "the per-kind setting only fails interstitials";
  // Creating a banner is no request; only the two loads are recorded, in the order they were
  // started.
  ASSERT_EQ(ads_.Requests().size(), 2u);
  EXPECT_EQ(ads_.Requests()[0].kind, MobileAds::AdKind::Interstitial);
  EXPECT_EQ(ads_.Requests()[0].unitId, "interstitial-unit");
  EXPECT_EQ(ads_.Requests()[0].configuration, child);
  EXPECT_EQ(ads_.Requests()[1].kind, MobileAds::AdKind::Banner);
  EXPECT_EQ(ads_.Requests()[1].configuration, older);
}

TEST_F(MobileAdsTest, MobileAds_InterstitialShowsOnceWithEventsInOrder) {
  std::shared_ptr<InterstitialAd> ad;
  InterstitialAd::Load(ads_, "unit", AdRequest{},
                       [&ad](std::shared_ptr<InterstitialAd> loaded, const AdError*) { ad = std::move(loaded); });
  Step(0.6);
  ASSERT_TRUE(ad);
  // The ad exists only once its load has answered, so the handlers can be added no earlier than
  // this.
  Watch(*ad, "");
  ad->OnAdFullScreenContentFailed.Add([this](const AdError&) { events_.push_back("failed"); });
  EXPECT_TRUE(ad->CanShowAd());
  ad->Show();
  EXPECT_TRUE(ads_.FullScreenShowing());
  // An ad is used up by showing it, so it already refuses a second show while still on screen.
  EXPECT_FALSE(ad->CanShowAd());
  Step(0.05);
  const auto overlays = ads_.Overlays(540, 960, 160);
  ASSERT_EQ(overlays.size(), 1u);
  EXPECT_EQ(overlays[0].rect.w, 540);
  EXPECT_TRUE(ads_.Tap(100, 500));  // on the creative: a click, the ad stays up
  EXPECT_TRUE(ads_.FullScreenShowing());
  // The button sits 12 pixels in from the top right corner; going 20 further in each way gives the
  // point (508, 32).
  EXPECT_TRUE(ads_.Tap(540 - 12 - 20, 12 + 20));  // the close button
  EXPECT_FALSE(ads_.FullScreenShowing());
  Step(0.05);
  // Showing the used ad again gives a single "failed" at the end of the log, with no second
  // opening or impression.
  ad->Show();
  Step(0.05);
  EXPECT_EQ(events_, (std::vector<std::string>{"opened", "impression", "paid", "clicked", "closed", "failed"}));
}

TEST_F(MobileAdsTest, MobileAds_RewardedPaysOnlyWhenWatchedToTheEnd) {
  std::vector<std::shared_ptr<RewardedAd>> loaded;
  // Two ads, as each can be shown once: the first is closed early, the second is watched to its
  // end.
  for (int i = 0; i < 2; ++i) {
    RewardedAd::Load(ads_, "rewarded-unit", AdRequest{},
                     [&loaded](std::shared_ptr<RewardedAd> ad, const AdError*) { loaded.push_back(std::move(ad)); });
  }
  Step(0.6);
  ASSERT_EQ(loaded.size(), 2u);
  int rewards = 0;
  Watch(*loaded[0], "");
  loaded[0]->Show([&rewards](const Reward&) { ++rewards; });
  Step(1.0);
  EXPECT_EQ(rewards, 0);
  ads_.CloseFullScreen();  // closed halfway: nothing
  // Together with the second already watched this passes the 2 s needed, which shows that a closed
  // ad does not go on earning.
  Step(2.0);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(events_, (std::vector<std::string>{"opened", "impression", "paid", "closed"}));

  loaded[1]->Show([&rewards](const Reward&) { ++rewards; });
  // The reward comes when the 2 s are over, while the ad is still up. Closing it afterwards must
  // not pay again, hence the repeated check at the end.
  Step(2.1);
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(ads_.FullScreenShowing()) << "the player still closes it";
  ads_.CloseFullScreen();
  EXPECT_EQ(rewards, 1);
}

TEST_F(MobileAdsTest, MobileAds_StaleAndScriptedShowFailuresCannotShow) {
  settings_.Set("ads.stale_after_seconds", "1");
  std::shared_ptr<InterstitialAd> ad;
  InterstitialAd::Load(ads_, "unit", AdRequest{}, [&ad](std::shared_ptr<InterstitialAd> a, const AdError*) { ad = a; });
  // The load answers at about 0.5 s, so the ad is about 0.1 s old here. The later 1.1 s take it
  // past the 1 s limit.
  Step(0.6);
  ASSERT_TRUE(ad);
  EXPECT_TRUE(ad->CanShowAd());
  Step(1.1);
  EXPECT_FALSE(ad->CanShowAd());

  // Raised so that age cannot be what stops the second ad; only the scripted failure is left.
  settings_.Set("ads.stale_after_seconds", "3600");
  settings_.Set("ads.show_fails", "true");
  std::shared_ptr<InterstitialAd> second;
  InterstitialAd::Load(ads_, "unit", AdRequest{},
                       [&second](std::shared_ptr<InterstitialAd> a, const AdError*) { second = a; });
  Step(0.6);
  ASSERT_TRUE(second);
  int failures = 0;
  second->OnAdFullScreenContentFailed.Add([&failures](const AdError&) { ++failures; });
  // The failure is reported through the event, and nothing must be left on the screen.
  second->Show();
  Step(0.05);
  EXPECT_EQ(failures, 1);
  EXPECT_FALSE(ads_.FullScreenShowing());
}

}  // namespace
}  // namespace runtime::testing
