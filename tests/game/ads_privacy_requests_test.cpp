// What leaves the device for each age answer and personal-data choice, checked on a local server that records
// every request: the feed's encrypted device description, the install ping, and the audience settings of every
// ad request.
#include <mcrypt.h>

#include <array>

#include "game/privacy/game_object_disabled_on_under_age.h"
#include "runtime/core/game_object.h"
#include "runtime/platform/base64.h"
#include "runtime/platform/platform_services.h"
#include "tests/game/ads_scene_fixture.h"

namespace game::testing {
namespace {

using Tag = runtime::RequestConfiguration::Tag;
using Rating = runtime::RequestConfiguration::MaxAdContentRating;

// The independent cipher the feed service could use: libmcrypt's rijndael-256 in CBC with zero padding.
std::string McryptFeedText(const std::string& plain) {
  const std::string key = "Hq4Tn8Wv2Lc6Rp9Xs3Kd7Bf5Mz1Jg0Ya";
  auto iv = *runtime::Base64::Decode("Nw7Qe3Rt9Yu1Io5Pa2Sd6Fg8Hj4Kl0Zx3Cv7Bn5Mq1Q=");
  std::vector<uint8_t> block(plain.begin(), plain.end());
  // Rounds the length up to whole 32-byte blocks and fills the gap with zeros: 33 bytes become 64,
  // while 32 stay 32, because zero padding adds no block of its own. CBC works on whole blocks, so
  // the text must be padded before it is encrypted.
  block.resize((block.size() + 31) / 32 * 32, 0);
  MCRYPT module = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr, const_cast<char*>("cbc"), nullptr);
  EXPECT_TRUE(module != MCRYPT_FAILED);
  // EXPECT_TRUE records the failure but runs on, and an ASSERT cannot be used in a function that
  // returns a value, so this return keeps the failed handle from the calls below.
  if (module == MCRYPT_FAILED) return {};
  std::vector<char> keyBytes(key.begin(), key.end());
  EXPECT_EQ(mcrypt_generic_init(module, keyBytes.data(), 32, iv.data()), 0);
  // Encrypts in place: from here on the vector holds the cipher text that is encoded at the end.
  mcrypt_generic(module, block.data(), static_cast<int>(block.size()));
  mcrypt_generic_deinit(module);
  mcrypt_module_close(module);
  return runtime::Base64::Encode(block);
}

std::string ExpectedPlainQuery() {
  return "4217|fairway frenzy|192.168.7.9|Test Phone|" + runtime::PlatformServices::Current().Device().UniqueId();
}

TEST_F(AdsSceneTest, Privacy_NothingLeavesBeforeTheAnswerAndTheSdkStartsAsForAChild) {
  Launch();
  // Keeps stepping for 300 ms of real time, so a request started too early would have reached the
  // server before the hits are checked.
  Settle();
  EXPECT_TRUE(Hits().empty());
  EXPECT_EQ(UIController::Instance()->ActiveUI(), UIController::UIType::Privacy);
  EXPECT_GE(Sdk().InitializeCalls(), 1);
  EXPECT_TRUE(Sdk().Requests().empty());
  EXPECT_EQ(Sdk().GetRequestConfiguration(), AdController::RequestConfigurationFor(AgeRangeType::None));
  EXPECT_EQ(Sdk().GetRequestConfiguration().tagForChildDirectedTreatment, Tag::True);
  // Built already, with the device description inside, but not sent.
  EXPECT_NE(Ads().FeedURL().find("/adb?d="), std::string::npos);
}

// Each row is a first start with an answer, followed by a second start on the same data. The
// under-13 row leaves personal data switched on, which shows that the age alone is enough to stop
// the feed and the ping.
TEST_F(AdsSceneTest, Privacy_RequestsPerAnswerOnAFirstAndASecondStart) {
  struct Case {
    const char* name;
    AgeRangeType age;
    bool personalData;
    size_t feeds;  // first start, second start
    size_t feedsAgain;
    bool ping;
    bool pingCarriesId;
    Tag childDirected;
    Rating rating;
  };
  const std::array<Case, 3> cases{{
      {"under 13", AgeRangeType::YoungerThanThirteen, true, 0, 0, false, false, Tag::True, Rating::G},
      {"13+ with personal data", AgeRangeType::OlderThanThirteen, true, 1, 1, true, true, Tag::Unspecified, Rating::T},
      {"13+ without personal data", AgeRangeType::OlderThanThirteen, false, 0, 0, true, false, Tag::Unspecified,
       Rating::T},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already set up once. Doing it again for each row gives an empty data
    // folder and an empty hit list, without which the age question would not come up again and the
    // counts would add up across rows.
    TearDown();
    SetUp();
    Launch();
    Answer(c.age, c.personalData);
    Settle();
    EXPECT_EQ(HitsOn("/adb"), c.feeds);
    EXPECT_EQ(HitsOn("/track/"), c.ping ? 1u : 0u);
    EXPECT_EQ(Record().FirstInstallAndroid, c.ping);
    for (const RecordedHit& hit : Hits()) {
      // Nothing but the encrypted feed query may describe the device.
      EXPECT_EQ(hit.target.find("Test"), std::string::npos) << hit.target;
      EXPECT_EQ(hit.target.find("192.168"), std::string::npos) << hit.target;
      EXPECT_EQ(hit.target.find(runtime::PlatformServices::Current().Device().UniqueId()), std::string::npos);
      if (hit.path == "/track/") {
        // The ping goes out for both older answers, but its d value is filled just when personal
        // data was allowed.
        EXPECT_EQ(hit.d.empty(), !c.pingCarriesId) << hit.target;
        EXPECT_NE(hit.target.find("&a=Vb8Nm3Qx6Lz1Tk9Rw4Pe&project_id=4217"), std::string::npos) << hit.target;
      }
    }
    // Every ad request carries the audience settings of the answer.
    ASSERT_FALSE(Sdk().Requests().empty());
    for (const auto& request : Sdk().Requests()) {
      EXPECT_EQ(request.configuration.tagForChildDirectedTreatment, c.childDirected);
      // Expected for all three answers, unlike the child-directed tag, which is left unspecified
      // from 13 up.
      EXPECT_EQ(request.configuration.tagForUnderAgeOfConsent, Tag::True);
      EXPECT_EQ(request.configuration.maxAdContentRating, c.rating);
    }

    // A second start asks nothing and pings no more.
    Launch();
    EXPECT_NE(UIController::Instance()->ActiveUI(), UIController::UIType::Privacy);
    EXPECT_EQ(UIPrivacyController::Instance()->AgeRange(), c.age);
    Settle();
    // Launch replaces the host but not the server or the folder, so hits add up over both starts:
    // 1 + 1 = 2 feed requests with personal data, while the ping stays at one.
    EXPECT_EQ(HitsOn("/adb"), c.feeds + c.feedsAgain);
    EXPECT_EQ(HitsOn("/track/"), c.ping ? 1u : 0u);
  }
}

TEST_F(AdsSceneTest, Feed_RequestBytesMatchAnIndependentCipher) {
  Launch();
  Answer(AgeRangeType::OlderThanThirteen);
  ASSERT_TRUE(StepUntil([&] { return HitsOn("/adb") == 1; }));
  RecordedHit hit;
  for (const RecordedHit& each : Hits()) {
    if (each.path == "/adb") hit = each;
  }
  // The recorded d value is already unescaped, so it compares directly with plain Base64. How it
  // was escaped on the way is checked below on the raw target.
  EXPECT_EQ(hit.d, McryptFeedText(ExpectedPlainQuery()));
  // The fixed keys follow the escaped text; Base64's "+", "/" and "=" only ever travel escaped, in lower case.
  const size_t start = hit.target.find("?d=") + 3;
  const size_t end = hit.target.find("&p=u&size=320x50&type=1");
  ASSERT_NE(end, std::string::npos) << hit.target;
  const std::string escaped = hit.target.substr(start, end - start);
  EXPECT_EQ(escaped.find_first_of("+/="), std::string::npos) << escaped;
  // Finding no upper-case form, together with no bare sign above, means that a plus or equals sign
  // in the text can have travelled only as %2b or %3d.
  EXPECT_EQ(escaped.find("%2B"), std::string::npos);
  EXPECT_EQ(escaped.find("%3D"), std::string::npos);
}

// The empty address still keeps its separator, so the query has five fields and the model stays in
// fourth place.
TEST_F(AdsSceneTest, Feed_WithoutAnIpv4AddressTheThirdFieldIsEmpty) {
  Launch({"network.ipv4_addresses="});
  EXPECT_EQ(Ads().GetQueryStringParameter(),
            "4217|fairway frenzy||Test Phone|" + runtime::PlatformServices::Current().Device().UniqueId());
}

// The setting stands in for the device's IPv4 list: the last IPv4 address in it wins, and what is no IPv4 address
// never reaches the IPv4 field.
TEST_F(AdsSceneTest, Feed_TheLastIpv4AddressOfTheSettingWins) {
  struct Case {
    const char* list;
    const char* sent;
  };
  const std::array<Case, 4> cases{{{"10.0.0.5,::1", "10.0.0.5"},
                                   {"10.0.0.5, 192.168.1.7", "192.168.1.7"},
                                   {"::1,fe80::2", ""},
                                   {"192.168.1.7,not-an-address", "192.168.1.7"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    TearDown();
    SetUp();
    Launch({std::string("network.ipv4_addresses=") + c.list});
    EXPECT_EQ(Ads().GetQueryStringParameter(), std::string("4217|fairway frenzy|") + c.sent + "|Test Phone|" +
                                                   runtime::PlatformServices::Current().Device().UniqueId());
  }
}

TEST_F(AdsSceneTest, Tracking_WithoutATokenNothingIsSent) {
  Launch({"tracking.token="});
  Answer(AgeRangeType::OlderThanThirteen);
  Settle();
  EXPECT_EQ(HitsOn("/track/"), 0u);
  EXPECT_FALSE(Record().FirstInstallAndroid) << "a ping that never went out is not marked as sent";
}

TEST_F(AdsSceneTest, Feed_EmptyOrNonWebAddressesSendNothing) {
  for (const char* base : {"feed.base_url=", "feed.base_url=ftp://127.0.0.1/feed", "feed.base_url=file:///etc"}) {
    SCOPED_TRACE(base);
    TearDown();
    SetUp();
    // Skipping five characters drops "feed." from the setting, so "feed.base_url=ftp:..." also
    // becomes "tracking.base_url=ftp:...". Both services get the same bad address.
    Launch({base, std::string("tracking.") + (base + 5)});
    Answer(AgeRangeType::OlderThanThirteen);
    Settle();
    EXPECT_TRUE(Hits().empty());
    EXPECT_TRUE(Ads().FeedURL().empty());
    // No ping was sent, so none is marked as sent.
    EXPECT_FALSE(Record().FirstInstallAndroid);
  }
}

// Rijndael-256 in CBC needs an IV as long as its 32-byte block. With another length the address
// stays empty, so even an answer that allows the feed sends no request.
TEST_F(AdsSceneTest, Feed_AnIvOfAnotherLengthBuildsNoAddress) {
  Launch({"feed.iv_base64=AAAAAAAAAAAAAAAAAAAAAA=="});
  Answer(AgeRangeType::OlderThanThirteen);
  Settle();
  EXPECT_TRUE(Ads().FeedURL().empty());
  EXPECT_EQ(HitsOn("/adb"), 0u);
}

TEST_F(AdsSceneTest, Privacy_UnderAgeObjectsHideForAChildOnly) {
  for (AgeRangeType age : {AgeRangeType::OlderThanThirteen, AgeRangeType::YoungerThanThirteen}) {
    SCOPED_TRACE(static_cast<int>(age));
    TearDown();
    SetUp();
    Launch();
    runtime::GameObject* marked = host_->GetEngine().CreateObject("Marked");
    marked->AddComponent<GameObjectDisabledOnUnderAge>();
    // Gives the component two frames to act while the age is still unanswered; the object has to
    // stay visible until then.
    Step(2);
    EXPECT_TRUE(marked->ActiveSelf());
    Answer(age);
    EXPECT_EQ(marked->ActiveSelf(), age != AgeRangeType::YoungerThanThirteen);
  }
}

}  // namespace
}  // namespace game::testing
