// The designer's checking tool on the shipped scene and on copies with one fault each: every fault is reported
// with its file and its place, and the shipped data has nothing to report.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "game/design_checks/design_check.h"
#include "runtime/platform/text_file.h"

namespace game::testing {
namespace {

using Json = nlohmann::json;

// Public, so the fault table's lambdas can reach the scene and the data.
class DesignCheckTest : public ::testing::Test {
 public:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder.
    // Clearing the folder first removes what a stopped run with the same id may have left.
    root_ = std::filesystem::temp_directory_path() / ("fairway-check-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "data");
    const std::filesystem::path shipped = std::filesystem::path(FAIRWAY_SOURCE_DIR) / "assets";
    for (const char* file : {"patterns.json", "entities.json"}) {
      std::filesystem::copy_file(shipped / "data" / file, root_ / "data" / file);
    }
    std::filesystem::copy(shipped / "resources", root_ / "resources", std::filesystem::copy_options::recursive);
    // The scene comes from the shipped file, but root_ points at the copy. Faults can thus be
    // written to the pattern file without touching the shipped assets, while scene and settings
    // are changed in memory only.
    auto sources = DesignCheck::Load((shipped / "scenes" / "Game.json").string(), root_);
    ASSERT_TRUE(sources) << sources.error;
    sources_ = std::move(*sources);
    ASSERT_TRUE(sources_.settings.LoadFile((shipped / "settings.json").string()));
    // Findings carry this name as their file, so the relative form lets the fault table compare it
    // whatever the path on the machine.
    sources_.sceneName = "scenes/Game.json";
  }
  // Also called by hand between the cases of the fault table. Removing a folder that is already
  // gone is no error, so a repeated call does nothing.
  void TearDown() override { std::filesystem::remove_all(root_); }

  // The first component of a type among the scene's top-level objects.
  Json& Component(const std::string& object, const std::string& type) {
    // Gives a reference into sources_.scene, so assigning to the result changes the scene that Run
    // will check. Children of the top-level objects are not searched.
    for (Json& each : sources_.scene["objects"]) {
      if (each["name"] != object) continue;
      for (Json& component : each["components"]) {
        if (component["type"] == type) return component;
      }
    }
    // ASSERT cannot be used in a function that returns a value, so the failure is only recorded.
    // The static gives the caller a valid reference, and what is written to it stays out of the
    // scene.
    ADD_FAILURE() << "no " << type << " on " << object;
    static Json none;
    return none;
  }
  Json& Spawner() { return Component("SpawnController", "SpawnController"); }
  // Changes the pattern file in the copied folder and not sources_, because Run reads that file
  // from disk. The edit gets the whole document, and what it leaves alone is written back with it.
  // If the file cannot be read, the edit starts from an empty object.
  void EditPatterns(const std::function<void(Json&)>& edit) {
    const std::string file = (root_ / "data" / "patterns.json").string();
    Json patterns = Json::parse(runtime::TextFile::Read(file).value_or("{}"));
    edit(patterns);
    ASSERT_TRUE(runtime::TextFile::WriteAtomic(file, patterns.dump()));
  }

  std::filesystem::path root_;
  DesignCheck::Sources sources_;
};

TEST_F(DesignCheckTest, DesignCheck_TheShippedSceneHasNothingToReport) {
  const DesignFindings findings = DesignCheck::Run(sources_);
  // Reports each finding as a failure of its own, so a broken shipped scene shows its full list
  // and not just that there was one.
  for (const DesignFinding& finding : findings) ADD_FAILURE() << finding.Line();
  EXPECT_TRUE(findings.empty());
  const std::string areas = DesignCheck::DrawnAreas(sources_);
  EXPECT_NE(areas.find("spawn point SpawnPoint7 \"SpawnController/Spawnpoint (7)\" at (0, 8)"), std::string::npos)
      << areas;
  EXPECT_NE(areas.find("bounds area 0 at (0, 0): green outer box 22 x 17, red inner box 18 x 13"), std::string::npos)
      << areas;
  // The ranges are the centre plus and minus half the box: 17 / 2 = 8.5 to either side of 0, and
  // 14.3 / 2 = 7.15 around 0.15 gives -7 to 7.3.
  EXPECT_NE(areas.find("movement bounds at (0, 0.15): box 17 x 14.3, x from -8.5 to 8.5, y from -7 to 7.3\n"),
            std::string::npos)
      << areas;
  EXPECT_EQ(DesignCheck::AdUnitNames(),
            "FairwayFrenzy_Android_Banner\nFairwayFrenzy_Android_Interstitial\nFairwayFrenzy_Android_RewardedVideo\n");
}

TEST_F(DesignCheckTest, DesignCheck_EachFaultIsReportedAtItsPlace) {
  // The fault gets the fixture itself, so it can change the scene, the settings or the files. File
  // and place have to match in full, the message only in part, which leaves its wording room to
  // grow.
  struct Case {
    const char* name;
    std::function<void(DesignCheckTest&)> fault;
    const char* file;
    const char* place;
    const char* message;  // a part of the message
  };
  // The number must go up with each row added. Too many rows do not compile; too few leave rows
  // with an empty function, and calling that throws.
  const std::array<Case, 18> cases{{
      {"spawn point elsewhere",
       [](DesignCheckTest& t) { t.Spawner()["_spawnPointDataList"][2]["_spawnPointTransform"] = "World"; },
       "scenes/Game.json", "SpawnController/SpawnController._spawnPointDataList[2]._spawnPointTransform",
       "\"World\" is not a child of SpawnController"},
      {"a child that is no spawn point",
       [](DesignCheckTest& t) {
         // The stray child is put into the scene only. No entry of _spawnPointDataList names it,
         // and that is what makes it a fault.
         for (Json& object : t.sources_.scene["objects"]) {
           if (object["name"] == "SpawnController") object["children"].push_back(Json{{"name", "Stray"}});
         }
       },
       "scenes/Game.json", "SpawnController/Stray", "no spawn point"},
      {"a spawn point type twice",
       [](DesignCheckTest& t) { t.Spawner()["_spawnPointDataList"][1]["_spawnPointType"] = "SpawnPoint1"; },
       "scenes/Game.json", "SpawnController/SpawnController._spawnPointDataList[1]._spawnPointType",
       "SpawnPoint1 is used by an earlier spawn point too"},
      {"levels out of number",
       [](DesignCheckTest& t) {
         // The level table counts only in level mode, so the mode is switched along with it. The
         // rows have to number 1, 2 and so on; here the second says 3.
         t.Spawner()["_difficultyType"] = "Level";
         t.Spawner()["_levelDifficultyDataList"] =
             Json::array({Json{{"Level", 1}, {"PatternList", {"Pattern1", "Pattern2"}}},
                          Json{{"Level", 3}, {"PatternList", {"Pattern2", "Pattern3"}}}});
       },
       "scenes/Game.json", "SpawnController/SpawnController._levelDifficultyDataList[1].Level",
       "level 3 where 2 belongs"},
      {"current level past the table",
       [](DesignCheckTest& t) {
         t.Spawner()["_difficultyType"] = "Level";
         // The current level is an index from 0, while the rows number their levels from 1. Two
         // rows therefore allow 0 and 1, and 5 is outside. The table itself is in order, so the
         // index is the one thing wrong.
         t.Spawner()["_currentLevel"] = 5;
         t.Spawner()["_levelDifficultyDataList"] =
             Json::array({Json{{"Level", 1}, {"PatternList", {"Pattern1", "Pattern2"}}},
                          Json{{"Level", 2}, {"PatternList", {"Pattern2", "Pattern3"}}}});
       },
       "scenes/Game.json", "SpawnController/SpawnController._currentLevel", "5 is outside the level table (0 to 1)"},
      {"no level table in level mode", [](DesignCheckTest& t) { t.Spawner()["_difficultyType"] = "Level"; },
       "scenes/Game.json", "SpawnController/SpawnController._levelDifficultyDataList",
       "Level Difficulty Data List is empty... This will always trigger Pattern 1"},
      {"score rows out of order",
       [](DesignCheckTest& t) {
         // The upper value of a row must be above that of the row before it, so an upper value of
         // 3 in the third row breaks the rising order.
         t.Spawner()["_scoreDifficultyDataList"][2]["ScoreRange"] = {0, 3};
       },
       "scenes/Game.json", "SpawnController/SpawnController._scoreDifficultyDataList[2].ScoreRange",
       "upper value 3 is not above the row before"},
      {"a row with a pattern the asset lacks",
       [](DesignCheckTest& t) { t.Spawner()["_scoreDifficultyDataList"][0]["PatternList"][1] = "Pattern40"; },
       "scenes/Game.json", "SpawnController/SpawnController._scoreDifficultyDataList[0].PatternList[1]",
       "Pattern40 is not a pattern of data/patterns.json"},
      {"an area kind with no areas",
       [](DesignCheckTest& t) { t.Spawner()["_spawnPointAreaBoundsList"] = Json::array(); }, "data/patterns.json",
       "PatternDictionary.Pattern5.SpawnPointDataList[0].SpawnPointArea",
       "uses the Bounds area, but SpawnController has none"},
      {"a pattern at a spawn point that does not exist",
       [](DesignCheckTest& t) {
         // The fault is in the pattern file but depends on the scene: the spawn point must be one
         // that SpawnController lists. The finding names the file that holds the wrong value.
         t.EditPatterns([](Json& p) {
           p["PatternDictionary"]["Pattern3"]["SpawnPointDataList"][0]["SpawnPointType"] = "SpawnPoint12";
         });
       },
       "data/patterns.json", "PatternDictionary.Pattern3.SpawnPointDataList[0].SpawnPointType",
       "SpawnPoint12 is not a spawn point of SpawnController"},
      {"a value its switch hides",
       [](DesignCheckTest& t) {
         // The delay is set without turning on the switch that governs it, so the value would stay
         // unseen in the editor.
         t.EditPatterns([](Json& p) { p["PatternDictionary"]["Pattern2"]["GlobalSpawnBufferDelay"] = 2; });
       },
       "data/patterns.json", "PatternDictionary.Pattern2", "Hide switch"},
      {"no Android store link", [](DesignCheckTest& t) { t.sources_.settings.Set("links.android_store_url", ""); },
       "scenes/Game.json", "GameController/GameController._androidURL",
       "Build Error - Android store page URL not setup properly. Will fail android publish build."},
      {"a negative App Store id",
       [](DesignCheckTest& t) { t.Component("GameController", "GameController")["_appleID"] = -3; }, "scenes/Game.json",
       "GameController/GameController._appleID", "-3 is below 0; the editor stores 0"},
      {"an iOS link for another id",
       [](DesignCheckTest& t) { t.Component("GameController", "GameController")["_appleID"] = 12345; },
       "scenes/Game.json", "GameController/GameController._appleID", "does not name id12345"},
      {"white space in an ad unit id",
       [](DesignCheckTest& t) {
         // One space in front and one newline behind, so the suggested text shows that both ends
         // are stripped.
         t.Component("AdController", "AdController")["_androidAdmobBannerId"] = " ca-app-pub-1/2\n";
       },
       "scenes/Game.json", "AdController/AdController._androidAdmobBannerId",
       "holds white space; the editor strips it to \"ca-app-pub-1/2\""},
      {"a payout the rule does not give",
       [](DesignCheckTest& t) {
         // The payout is stored on the ad controller, but the rule for it on the game controller.
         // Changing one side alone has to be noticed.
         t.Component("AdController", "AdController")["_admobRewardBasedVideoRewardAmount"] = 35;
       },
       "scenes/Game.json", "AdController/AdController._admobRewardBasedVideoRewardAmount",
       "pays 35 coins, but the game controller's rule gives 20 (_currencyRewardVideoAdRewardAmount)"},
      {"a payout from a shop price",
       [](DesignCheckTest& t) {
         // The change is made to the game controller's rule, yet the finding belongs at the ad
         // controller's payout, the value that no longer fits.
         t.Component("GameController", "GameController")["_currencyRewardVideoAdRewardAmountType"] =
             "MatchShopItemTypePrice";
       },
       "scenes/Game.json", "AdController/AdController._admobRewardBasedVideoRewardAmount",
       "the price of the shop's Birthday"},
      {"a top banner in a portrait game",
       [](DesignCheckTest& t) { t.Component("AdController", "AdController")["_customAdPosition"] = "Top"; },
       "scenes/Game.json", "AdController/AdController._customAdPosition",
       "Setting Banner Ad position to Bottom, Top position is banned for Portrait games."},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Faults change both the scene in memory and the files on disk, so each case rebuilds both.
    // Without this a fault would carry over into the next case and could hide that its own was
    // missed. The first round repeats what the framework has just set up.
    TearDown();
    SetUp();
    c.fault(*this);
    // Other findings may turn up beside the expected one, as a single fault can upset several
    // checks. The full list is collected only to be shown when the expected one is absent.
    const DesignFindings findings = DesignCheck::Run(sources_);
    bool found = false;
    std::string all;
    for (const DesignFinding& finding : findings) {
      all += finding.Line() + "\n";
      found = found || (finding.file == c.file && finding.place == c.place &&
                        finding.message.find(c.message) != std::string::npos);
    }
    EXPECT_TRUE(found) << all;
  }
}

TEST_F(DesignCheckTest, DesignCheck_AnUnreadableSceneOrAssetIsSaidSo) {
  const std::string broken = (root_ / "broken.json").string();
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before Load opens the file.
  std::ofstream(broken) << "{ not json";
  EXPECT_FALSE(DesignCheck::Load(broken, root_));
  EXPECT_FALSE(DesignCheck::Load((root_ / "missing.json").string(), root_));
  // Spoiled after SetUp has loaded the sources, so only Run can notice it. A bad asset comes back
  // as a finding, whereas a bad scene already makes Load fail.
  std::ofstream(root_ / "data" / "patterns.json") << "[1, 2";
  bool found = false;
  for (const DesignFinding& finding : DesignCheck::Run(sources_)) {
    found = found || (finding.file == "data/patterns.json" && finding.message == "missing or malformed JSON");
  }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace game::testing
