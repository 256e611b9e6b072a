// The save file: first start, hand edits and damage, crashes mid-save, and a folder that cannot be written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <functional>
#include <limits>
#include <thread>

#include "game/core/game_controller.h"
#include "game/core/save_backups.h"
#include "game/core/save_file.h"
#include "game/core/save_game_controller.h"
#include "runtime/core/application.h"
#include "runtime/platform/app_info.h"
#include "tests/game/game_fixture.h"

namespace game::testing {
namespace {

using nlohmann::ordered_json;

// Runs the save store against a real data folder. A typical test starts a store, changes its
// record or the file on disk, and after a restart starts a second store to see what it makes of
// the file.
class SaveStoreTest : public GameFixture {
 protected:
  // The engine's object owns the component, so the pointer is good only until the next Restart;
  // tests that restart call this again.
  SaveGameController* StartStore() {
    runtime::GameObject* object = Engine().CreateObject("SaveGameController");
    return object->AddComponent<SaveGameController>();
  }
  std::string SavePath() const { return DataFile("GameData.dat"); }
};

// Changes the first occurrence only. A text that is not found fails the test, since an edit that
// silently did nothing would make the case prove nothing. ASSERT needs a void function, hence the
// result through the reference.
void ReplaceOnce(std::string& text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

// Puts the right hash into an edited file, as someone who knows the scheme would.
std::string Resign(std::string text) {
  // The search runs from the end because AdAction may hold the same words earlier in the file, as
  // one case below has it.
  const std::string key = "\"HashOfContents\": \"";
  const size_t at = text.rfind(key);
  const size_t end = text.find('"', at + key.size());
  // The old hash can still be in the text while the new one is computed, because the hash stops at
  // the member's name.
  text.replace(at + key.size(), end - at - key.size(), SaveFile::ContentHash(text));
  return text;
}

TEST_F(SaveStoreTest, SaveStore_FirstStartWritesASignedDefaultFile) {
  SaveGameController* store = StartStore();
  ASSERT_FALSE(store->Hacked());
  const std::string text = ReadData("GameData.dat");
  const ordered_json file = ordered_json::parse(text);

  EXPECT_EQ(file["Version"], runtime::AppInfo::Version());
  // The list has 50 places, and only the first outfit is owned at the start.
  ASSERT_EQ(file["OwnShopItemArray"].size(), 50u);
  EXPECT_TRUE(file["OwnShopItemArray"][0].get<bool>());
  for (size_t i = 1; i < 50; ++i) EXPECT_FALSE(file["OwnShopItemArray"][i].get<bool>()) << i;
  EXPECT_EQ(file.items().begin().key(), "Version");
  // The hash member has to come last, because it covers just the text before it. The ordered JSON
  // type keeps the file's order, so the position can be checked here.
  EXPECT_EQ((--file.end()).key(), "HashOfContents");
  // A member added to the record changes this count.
  EXPECT_EQ(file.size(), 23u);
  EXPECT_EQ(file["HashOfContents"], SaveFile::ContentHash(text));
  EXPECT_EQ(file["HashOfContents"].get<std::string>().size(), 64u);
  EXPECT_NE(text.find("\n    \"Score\": 0,"), std::string::npos) << "four-space pretty print";

  // Floats keep their shortest form and the same record always gives the same bytes.
  store->SaveGameData().BackgroundMusicVolume = 0.8f;
  store->SaveGame();
  const std::string first = ReadData("GameData.dat");
  // Widened to double, 0.8f would print as 0.800000011920929; the file has to hold the short form.
  EXPECT_NE(first.find("\"BackgroundMusicVolume\": 0.8,"), std::string::npos) << first;
  store->SaveGame();
  // Equal bytes for an equal record keep the hash the same from save to save.
  EXPECT_EQ(ReadData("GameData.dat"), first);
}

TEST_F(SaveStoreTest, SaveStore_EditsOfTheFileAreJudgedByItsHash) {
  // A case edits the text of a good save, then says what the next start makes of it: whether it
  // counts as hacked, which values are in use, whether a later save may replace it, and whether a
  // copy of it is put aside.
  struct Case {
    const char* name;
    std::function<void(std::string&)> edit;
    bool hacked;
    std::function<void(const SaveGameData&)> check;
    bool rewrittenBySave;  // a later save reaches the disk
    // Set for files that cannot be used at all; those start from defaults, are not called hacked,
    // and are copied before being replaced.
    bool keptAsBad = false;
  };
  // Three outcomes recur. A readable file that fails the hash or the layout check is hacked: its
  // values are used but it is never written again. One that passes is used with its bad values
  // mended. One that cannot be used is copied aside and replaced by defaults.
  const std::array<Case, 18> cases{{
      {"changed value", [](std::string& t) { ReplaceOnce(t, "\"Coin\": 7,", "\"Coin\": 900,"); }, true,
       [](const SaveGameData& d) { EXPECT_EQ(d.Coin, 900); }, false},
      {"upper-case hash",
       [](std::string& t) {
         // The key with its quotes, colon and space is 19 characters long, so this is the first
         // character of the hash.
         const size_t at = t.rfind("\"HashOfContents\": \"") + 19;
         // The same digits in capitals do not count as equal: the comparison is by exact text.
         for (size_t i = at; i < at + 64; ++i) t[i] = static_cast<char>(std::toupper(t[i]));
       },
       true, [](const SaveGameData& d) { EXPECT_EQ(d.Coin, 7); }, false},
      {"added member", [](std::string& t) { ReplaceOnce(t, "{\n", "{\n    \"Extra\": 1,\n"); }, true,
       [](const SaveGameData& d) { EXPECT_EQ(d.Coin, 7); }, false},
      {"re-signed edit", [](std::string& t) { ReplaceOnce(t, "\"Coin\": 7,", "\"Coin\": 900,"), t = Resign(t); }, false,
       [](const SaveGameData& d) { EXPECT_EQ(d.Coin, 900); }, true},
      {"truncated file", [](std::string& t) { t.resize(t.size() / 2); }, false,
       [](const SaveGameData& d) {
         // Half a file is no JSON, so even the members that were still whole are not taken over.
         EXPECT_EQ(d.Coin, 0);
         EXPECT_EQ(d.AdAction, "");
       },
       true, true},
      {"text naming the hash member",
       [](std::string& t) {
         // The value is text that looks like the hash member once its quotes are unescaped. The
         // real member comes later in the file, so a search from the end still finds the right
         // place.
         ReplaceOnce(t, "\"AdAction\": \"tap\",", "\"AdAction\": \"HashOfContents\\\": \\\"x\",");
         t = Resign(t);
       },
       false, [](const SaveGameData& d) { EXPECT_EQ(d.AdAction, "HashOfContents\": \"x"); }, true},
      {"older version", [](std::string& t) { ReplaceOnce(t, runtime::AppInfo::Version(), "0.0.1"), t = Resign(t); },
       false,
       [](const SaveGameData& d) {
         // A file from another version loses its age and privacy answers and shows the rating
         // prompt again, while coins and scores are kept.
         EXPECT_EQ(d.AgeRangeType, AgeRangeType::None);
         EXPECT_FALSE(d.CCPAComplianceEnabled);
         EXPECT_TRUE(d.UIRateGameEnabled);
         EXPECT_EQ(d.Coin, 7);
         EXPECT_EQ(d.HighScore, 12);
       },
       true},
      {"wrong types take defaults one by one",
       [](std::string& t) {
         ReplaceOnce(t, "\"Coin\": 7,", "\"Coin\": \"seven\",");
         // A number is not read as a truth value: 0 gives the default, true, and not false.
         ReplaceOnce(t, "\"TutorialEnabled\": false,", "\"TutorialEnabled\": 0,");
         t = Resign(t);
       },
       false,
       [](const SaveGameData& d) {
         // One bad member costs only itself; HighScore beside it is still read.
         EXPECT_EQ(d.Coin, 0);
         EXPECT_TRUE(d.TutorialEnabled);
         EXPECT_EQ(d.HighScore, 12);
       },
       true},
      {"values out of range are brought into range",
       [](std::string& t) {
         // Each value is out of range in its own way: too large for 32 bits, an outfit not owned,
         // an enum value that does not exist, and a volume above 1. The number and the volume go
         // to their upper limit, the other two to their defaults.
         ReplaceOnce(t, "\"HighScore\": 12,", "\"HighScore\": 99999999999,");
         ReplaceOnce(t, "\"CurrentEquippedShopItem\": 2,", "\"CurrentEquippedShopItem\": 3,");
         ReplaceOnce(t, "\"AgeRangeType\": 2,", "\"AgeRangeType\": 7,");
         ReplaceOnce(t, "\"SoundEffectsVolume\": 0.25,", "\"SoundEffectsVolume\": 4,");
         t = Resign(t);
       },
       false,
       [](const SaveGameData& d) {
         EXPECT_EQ(d.HighScore, std::numeric_limits<int32_t>::max());
         EXPECT_EQ(d.CurrentEquippedShopItem, 0) << "item 3 is not owned";
         EXPECT_EQ(d.AgeRangeType, AgeRangeType::None);
         EXPECT_EQ(d.SoundEffectsVolume, 1.0f);
       },
       true},
      {"short ownership list",
       [](std::string& t) {
         ordered_json file = ordered_json::parse(t);
         // Only three places are given and the first is false. The first is set to true anyway,
         // the missing ones count as not owned, and outfit 2 stays equipped because its place is
         // true.
         file["OwnShopItemArray"] = {false, true, true};
         t = Resign(file.dump(4));
       },
       false,
       [](const SaveGameData& d) {
         EXPECT_TRUE(d.OwnShopItemArray[0]) << "the first outfit is always owned";
         EXPECT_TRUE(d.OwnShopItemArray[2]);
         EXPECT_FALSE(d.OwnShopItemArray[3]);
         EXPECT_EQ(d.CurrentEquippedShopItem, 2);
       },
       true},
      // The hash ends at the member's name, so whatever follows it must be judged as well.
      {"appended members",
       [](std::string& t) {
         std::string owned = "true";
         for (int i = 1; i < 50; ++i) owned += ", true";
         // The pattern, a quote followed by the closing brace, matches the end of the hash value,
         // so the new members land behind it. Being duplicates, they win over the earlier ones
         // when parsed.
         ReplaceOnce(t, "\"\n}", "\",\n    \"Coin\": 2147483647,\n    \"OwnShopItemArray\": [" + owned + "]\n}");
       },
       true,
       [](const SaveGameData& d) {
         EXPECT_EQ(d.Coin, 2147483647) << "the edited values are in use, as with any edit";
         EXPECT_TRUE(d.OwnShopItemArray[49]);
       },
       false},
      {"duplicate member under a right hash",
       [](std::string& t) { ReplaceOnce(t, "\"Coin\": 7,", "\"Coin\": 7,\n    \"Coin\": 900,"), t = Resign(t); }, true,
       [](const SaveGameData& d) { EXPECT_EQ(d.Coin, 900); }, false},
      {"bytes after the closing brace",
       [](std::string& t) {
         // The array holds two zero bytes, so it is appended by length; as a plain C string it
         // would end at the first. Subtracting 1 leaves out the terminator.
         static constexpr char kTail[] = "\0\0 , \"Coin\": 900}";
         t.append(kTail, sizeof kTail - 1);
       },
       true, [](const SaveGameData& d) { EXPECT_EQ(d.Coin, 7); }, false},
      {"last key spelt with an escape",
       [](std::string& t) {
         // The cut then falls at the last plain spelling, inside AdAction, and the members after it go unhashed.
         ReplaceOnce(t, "\"AdAction\": \"tap\",", "\"AdAction\": \"HashOfContents\",");
         // This member lies behind the false cut point, so changing it does not alter the hash.
         ReplaceOnce(t, "\"FirstInstallAndroid\": false", "\"FirstInstallAndroid\": true");
         ReplaceOnce(t, "\"HashOfContents\": \"", "\"HashOf\\u0043ontents\": \"");
         // The hash is the last text value in the file, and the 4 characters skipped are the
         // quote, colon, space and quote before it.
         const size_t at = t.rfind("\": \"") + 4;
         // The hash is now right for the shorter stretch of text, so only a check beyond the hash
         // can mark this file as hacked.
         t.replace(at, 64, SaveFile::ContentHash(t));
       },
       true, [](const SaveGameData& d) { EXPECT_TRUE(d.FirstInstallAndroid); }, false},
      {"white space after the closing brace", [](std::string& t) { t += "\n\r\n\t "; }, false,
       [](const SaveGameData& d) { EXPECT_EQ(d.Coin, 7); }, true},
      {"byte-order mark from an editor", [](std::string& t) { t.insert(0, "\xEF\xBB\xBF"); }, false,
       [](const SaveGameData& d) { EXPECT_EQ(d.Coin, 7); }, true},
      {"nested too deep",
       [](std::string& t) {
         // A hundred nested lists are valid JSON with a right hash, yet the file is handled like a
         // damaged one: defaults, and a copy kept.
         const std::string deep = std::string(100, '[') + std::string(100, ']');
         ReplaceOnce(t, "\"AdAction\": \"tap\",", "\"AdAction\": " + deep + ",");
         t = Resign(t);
       },
       false, [](const SaveGameData& d) { EXPECT_EQ(d.Coin, 0); }, true, true},
      {"larger than the cap",
       [](std::string& t) {
         // The value alone is as long as the cap, so the whole file is surely over it.
         const std::string huge(SaveFile::kMaxFileBytes, 'a');
         ReplaceOnce(t, "\"AdAction\": \"tap\",", "\"AdAction\": \"" + huge + "\",");
         t = Resign(t);
       },
       false, [](const SaveGameData& d) { EXPECT_EQ(d.AdAction, ""); }, true, true},
  }};

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    std::filesystem::remove(SavePath());
    // Copies of an earlier case would spoil the count of exactly one or none further down.
    for (const std::string& copy : SaveBackups::List(SavePath())) std::filesystem::remove(copy);
    {
      SaveGameController* store = StartStore();
      SaveGameData& data = store->SaveGameData();
      // Values that differ from the defaults, so a check can tell a value that was kept from one
      // that was reset. Outfit 2 is marked as owned because only an owned one may stay equipped.
      data.Coin = 7;
      data.HighScore = 12;
      data.TutorialEnabled = false;
      data.AgeRangeType = AgeRangeType::OlderThanThirteen;
      data.CCPAComplianceEnabled = true;
      data.UIRateGameEnabled = false;
      data.OwnShopItemArray[2] = true;
      data.CurrentEquippedShopItem = 2;
      data.SoundEffectsVolume = 0.25f;
      data.AdAction = "tap";
      store->SaveGame();
    }
    std::string text = ReadData("GameData.dat");
    c.edit(text);
    // The edited text is kept in the variable as well, to compare the copy and the untouched file
    // with it later.
    WriteData("GameData.dat", text);

    Restart();
    // A second store is needed because the file is judged when a store starts.
    SaveGameController* store = StartStore();
    EXPECT_EQ(store->Hacked(), c.hacked);
    c.check(store->SaveGameData());
    const std::vector<std::string> copies = SaveBackups::List(SavePath());
    EXPECT_EQ(copies.size(), c.keptAsBad ? 1u : 0u);
    if (c.keptAsBad && !copies.empty()) {
      // The copy must hold the damaged bytes as they were, not a repaired form.
      EXPECT_EQ(runtime::TextFile::Read(copies[0]).value_or("<missing>"), text);
    }

    // A changed record gives the save something to write, so an unchanged file below means the
    // save was refused.
    store->SaveGameData().Score = 77;
    store->SaveGame();
    const std::string after = ReadData("GameData.dat");
    if (c.rewrittenBySave) {
      const ordered_json file = ordered_json::parse(after);
      EXPECT_EQ(file["Score"], 77);
      EXPECT_EQ(file["Version"], runtime::AppInfo::Version());
      EXPECT_EQ(file["HashOfContents"], SaveFile::ContentHash(after));
    } else {
      EXPECT_EQ(after, text) << "a tampered file is never overwritten";
    }
  }
}

// The hash covers the text up to the member's name, so an edited hash that holds that name must not move the
// cut point of the next signature.
TEST(SaveFile, SaveFile_SigningOverAnOldHashThatHoldsTheMemberNameReadsBackSigned) {
  SaveGameData record;
  // Stands in for a hash edited by hand. If the old value were still in the text when the cut is
  // searched, the cut would fall inside it and the new hash would not match on reading.
  record.HashOfContents = "38509f5eHashOfContents12fab";
  const std::string written = SaveFile::Sign(record);
  const auto read = SaveFile::Parse(written);
  ASSERT_TRUE(read.ok());
  EXPECT_TRUE(read.value.hashMatches);
  EXPECT_EQ(read.value.data.HashOfContents, record.HashOfContents);
}

// Whatever a frame does to the record in the middle of play, run from one callback of it.
class DuringAFrame : public runtime::Component {
 public:
  // Registers for the update phase, the one in which work is run.
  DuringAFrame() { UsePhases(PhaseFlags::Update); }
  std::function<void()> work;

 protected:
  void Update() override {
    if (!work) return;
    // The task is taken out and the member cleared before the call, so it runs once and may itself
    // set a new one. A moved-from function has no defined content, hence the explicit null.
    auto once = std::move(work);
    work = nullptr;
    once();
  }
};

// Saves asked for in a frame (coins, a screen that saves twice) are written once, at its end; asked for between
// frames, at once.
TEST_F(SaveStoreTest, SaveStore_AFramesSavesAreOneWriteAtItsEnd) {
  SaveGameController* store = StartStore();
  runtime::GameObject* object = Engine().CreateObject("GameController");
  GameController* game = object->AddComponent<GameController>();
  auto* frame = Engine().CreateObject("Frame")->AddComponent<DuringAFrame>();
  // One frame passes before the count is read, so writes belonging to the start are not counted.
  Step();
  const int32_t writes = store->WriteCount();
  game->SetScore(15, 0);
  EXPECT_EQ(ordered_json::parse(ReadData("GameData.dat"))["Score"], 0) << "a score alone is not saved";
  bool pendingInTheFrame = false;
  frame->work = [&] {
    // Ten payments of 3 make 30 coins. With the two saves below, twelve requests in one frame end
    // in a single write.
    for (int i = 0; i < 10; ++i) game->AddCoin(3, 0);
    store->SaveGame();
    store->SaveGame();
    // Has to be read inside the frame, because the flag is down again once the frame has ended.
    pendingInTheFrame = store->SavePending();
  };
  Step();
  EXPECT_TRUE(pendingInTheFrame);
  const ordered_json file = ordered_json::parse(ReadData("GameData.dat"));
  EXPECT_EQ(file["Coin"], 30);
  // The earlier score reaches the disk along with the coins, since a save writes the whole record.
  EXPECT_EQ(file["Score"], 15);
  EXPECT_EQ(store->WriteCount(), writes + 1);
  EXPECT_FALSE(store->SavePending());
  // Between frames: at once.
  game->AddCoin(1, 0);
  EXPECT_EQ(ordered_json::parse(ReadData("GameData.dat"))["Coin"], 31);
  EXPECT_EQ(store->WriteCount(), writes + 2);
  // An empty frame shows that the direct save left no request behind.
  Step();
  EXPECT_EQ(store->WriteCount(), writes + 2) << "nothing left for the end of the frame";
  EXPECT_FALSE(store->Hacked());
}

TEST_F(SaveStoreTest, SaveStore_ASaveAskedForInTheStoresLastFrameStillReachesTheDisk) {
  SaveGameController* store = StartStore();
  runtime::GameObject* object = Engine().CreateObject("GameController");
  GameController* game = object->AddComponent<GameController>();
  auto* frame = Engine().CreateObject("Frame")->AddComponent<DuringAFrame>();
  Step();
  frame->work = [&] {
    game->AddCoin(7, 0);
    // The store goes away in the same frame in which the save was asked for, so the request must
    // be honoured although its owner does not outlive the frame.
    Engine().Destroy(&store->Object());
  };
  Step();
  EXPECT_EQ(ordered_json::parse(ReadData("GameData.dat"))["Coin"], 7);
}

// Leaving the app (background, lost focus, quitting) writes a changed record; coming back writes nothing, an
// unchanged record is not rewritten, and a tampered file is still never overwritten.
TEST_F(SaveStoreTest, SaveStore_AChangedRecordIsSavedWhenTheAppLeaves) {
  using Event = runtime::Application::Event;
  struct Case {
    const char* name;
    Event event;
    bool change;
    bool tampered;
    bool written;
  };
  // Three events mean leaving and two mean coming back. The last two rows take away one condition
  // each: a changed record, and a file that is not hacked.
  const std::array<Case, 7> cases{{
      {"background", Event::Pausing, true, false, true},
      {"focus lost", Event::FocusLost, true, false, true},
      {"quitting", Event::Quitting, true, false, true},
      {"back from the background", Event::Resumed, true, false, false},
      {"focus gained", Event::FocusGained, true, false, false},
      {"nothing changed", Event::Quitting, false, false, false},
      {"tampered file", Event::Quitting, true, true, false},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    std::filesystem::remove(SavePath());
    if (c.tampered) {
      // The first start writes a signed default file, which is then edited without renewing the
      // hash, so the store started after the restart finds it tampered.
      StartStore();
      std::string text = ReadData("GameData.dat");
      ReplaceOnce(text, "\"Coin\": 0", "\"Coin\": 999");
      WriteData("GameData.dat", text);
      Restart();
    }
    // An earlier case may have raised Quitting, and that state must not carry over into this one.
    runtime::Application::ResetQuitting();
    SaveGameController* store = StartStore();
    // The verdict is reached at the start and kept in memory, so it still holds after the file is
    // deleted below.
    ASSERT_EQ(store->Hacked(), c.tampered);
    // A file written after the start shows whether the event wrote again.
    std::filesystem::remove(SavePath());
    if (c.change) store->SaveGameData().BackgroundMusicVolume = 0.25f;
    runtime::Application::Raise(c.event);
    if (!c.written) {
      EXPECT_FALSE(std::filesystem::exists(SavePath()));
      continue;
    }
    const std::string after = ReadData("GameData.dat");
    EXPECT_NE(after.find("\"BackgroundMusicVolume\": 0.25,"), std::string::npos) << after;
    EXPECT_EQ(ordered_json::parse(after)["HashOfContents"], SaveFile::ContentHash(after));
    EXPECT_TRUE(Logged("saved on"));
    // Once saved, the same event has nothing left to write.
    std::filesystem::remove(SavePath());
    // Quitting is not raised a second time; losing focus takes its place as another event that
    // would save a changed record.
    runtime::Application::Raise(c.event == Event::Quitting ? Event::FocusLost : c.event);
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
  }
  // A destroyed store hears no more events.
  Restart();
  runtime::Application::ResetQuitting();
  // The change is left unsaved on purpose: a store still listening would have a reason to write it
  // when Quitting is raised.
  StartStore()->SaveGameData().Coin = 7;
  Restart();
  std::filesystem::remove(SavePath());
  runtime::Application::Raise(Event::Quitting);
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(SaveStoreTest, SaveStore_ResetKeepsMarksAndDoesNotSave) {
  SaveGameController* store = StartStore();
  SaveGameData& data = store->SaveGameData();
  data.Coin = 50;
  data.AdAction = "open";
  data.FirstInstallAndroid = true;
  data.UIRateGameEnabled = false;
  data.UIRateGameNextShowTime = 99;
  data.OwnShopItemArray[4] = true;
  data.CurrentEquippedShopItem = 4;
  store->SaveGame();
  const std::string before = ReadData("GameData.dat");
  // A copy, because data refers to the live record that is about to be reset.
  const std::string hash = data.HashOfContents;
  // Clears progress such as coins and outfits, but keeps the advert and install marks, the rating
  // prompt's state and the stored hash.
  data.ResetGame();
  EXPECT_EQ(data.Coin, 0);
  EXPECT_EQ(data.CurrentEquippedShopItem, 0);
  EXPECT_FALSE(data.OwnShopItemArray[4]);
  EXPECT_EQ(data.AdAction, "open");
  EXPECT_TRUE(data.FirstInstallAndroid);
  EXPECT_FALSE(data.UIRateGameEnabled);
  EXPECT_EQ(data.UIRateGameNextShowTime, 99);
  EXPECT_EQ(data.HashOfContents, hash);
  EXPECT_EQ(data.Version, runtime::AppInfo::Version());
  // The file keeps the old progress until someone asks for a save.
  EXPECT_EQ(ReadData("GameData.dat"), before);
}

TEST_F(SaveStoreTest, SaveStore_KillDuringSaveLeavesAWholeFile) {
  SaveGameController* store = StartStore();
  store->SaveGameData().AdAction = std::string(4000, 'a');  // a larger file widens the window
  store->SaveGame();
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    // The child gets its own copy of the store but writes to the same file, so the parent can kill
    // it in mid-save and look at the result.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Has no end condition: the child must never return into the test framework and is stopped
      // only by the kill.
      for (int32_t coin = 0;; ++coin) {
        store->SaveGameData().Coin = coin;
        store->SaveGame();
      }
    }
    // The waits run from 5 to 40 ms in steps of 7, so the kills fall at different moments of a
    // save.
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + round * 7));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Read only after waitpid, when the child can no longer write. Whichever save got through
    // last, the file must parse and carry a matching hash.
    const std::string text = ReadData("GameData.dat");
    const auto parsed = SaveFile::Parse(text);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_TRUE(parsed.value.hashMatches);
  }
  Restart();
  EXPECT_FALSE(StartStore()->Hacked());
  // The temporary files of the killed saves go when the folder is next opened.
  StartPlatform(folder_.string());
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
    EXPECT_FALSE(runtime::TextFile::IsTemporaryName(entry.path().filename().string())) << entry.path();
  }
}

TEST_F(SaveStoreTest, SaveStore_UnwritableFolderRunsOnDefaultsWithOneError) {
  // A plain file stands where a parent folder is needed, so "blocker/data" cannot be created.
  // Unlike missing permissions, this stops the superuser too.
  WriteData("blocker", "a file where the folder should be");
  StartPlatform(DataFile("blocker") + "/data");
  // Drops the lines logged while the platform started, so just those written from here on are
  // counted.
  lines_.clear();
  SaveGameController* store = StartStore();
  runtime::GameObject* object = Engine().CreateObject("GameController");
  GameController* game = object->AddComponent<GameController>();
  game->AddCoin(2, 0);
  game->AddCoin(2, 0);
  store->SaveGame();
  // The record in memory goes on working when nothing reaches the disk.
  EXPECT_EQ(store->SaveGameData().Coin, 4);
  EXPECT_FALSE(store->Hacked());
  int errors = 0;
  for (const auto& line : lines_) {
    if (line.level == runtime::Log::Level::Error && line.text.find("SaveGameController") != std::string::npos) ++errors;
  }
  // Two payments and a direct save all fail to write, but the player's log gets a single error.
  EXPECT_EQ(errors, 1);
}

// What cannot be read is not known to be damaged, so it is neither moved nor overwritten.
TEST_F(SaveStoreTest, SaveStore_UnreadableFileIsLeftAsItWas) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> plant;
    // Marks the case that relies on file permissions.
    bool needsNonRoot = false;
  };
  const std::array<Case, 3> cases{{
      {"a folder", [](const std::string& path) { std::filesystem::create_directories(path + "/inside"); }},
      {"a pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
      {"no read permission",
       [](const std::string& path) {
         // The content is valid and holds 5 coins, so the 0 expected below shows that it was not
         // read.
         ASSERT_TRUE(runtime::TextFile::WriteAtomic(path, "{\"Coin\": 5}"));
         std::filesystem::permissions(path, std::filesystem::perms::none);
       },
       true},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsNonRoot && ::geteuid() == 0) continue;  // the superuser reads any file
    Restart();
    // Takes a whole folder away too, which the first case leaves behind.
    std::filesystem::remove_all(SavePath());
    c.plant(SavePath());
    // Type and permissions are recorded to show later that nothing was put in its place. Asking
    // about the link itself also avoids opening the path.
    const auto before = std::filesystem::symlink_status(SavePath());
    lines_.clear();

    SaveGameController* store = StartStore();
    EXPECT_FALSE(store->Hacked());
    EXPECT_EQ(store->SaveGameData().Coin, 0);
    // A changed record and two saves give the store every reason to write, and it still must not.
    store->SaveGameData().Coin = 3;
    store->SaveGame();
    store->SaveGame();

    const auto after = std::filesystem::symlink_status(SavePath());
    EXPECT_EQ(after.type(), before.type());
    EXPECT_EQ(after.permissions(), before.permissions());
    EXPECT_TRUE(SaveBackups::List(SavePath()).empty());
    EXPECT_EQ(CountLines(runtime::Log::Level::Error), 1) << "said once, not at every save";
    EXPECT_TRUE(Logged("left as it is"));
  }
}

// Each damaged start keeps its own copy; only the oldest beyond five go.
TEST_F(SaveStoreTest, SaveStore_DamagedStartsInARowKeepEveryRecentCopy) {
  std::vector<std::string> damaged;
  for (int start = 0; start < 7; ++start) {
    SCOPED_TRACE(start);
    // Doubled braces print as one. The start's number in the text makes each damaged file
    // different, so the copies can be told apart.
    damaged.push_back(fmt::format("{{\"Coin\": {}, \"Score\": ", start));  // cut off mid-file
    WriteData("GameData.dat", damaged.back());
    Restart();
    EXPECT_EQ(StartStore()->SaveGameData().Coin, 0);
    const std::vector<std::string> copies = SaveBackups::List(SavePath());
    ASSERT_EQ(copies.size(), std::min<size_t>(damaged.size(), SaveBackups::kKept));
    for (size_t i = 0; i < copies.size(); ++i) {
      // Copies are listed oldest first and match the latest damaged texts. After the seventh
      // start, five copies are left and copies[0] is damaged[7 - 5 + 0], the text of start 2.
      EXPECT_EQ(runtime::TextFile::Read(copies[i]).value_or("<missing>"), damaged[damaged.size() - copies.size() + i]);
    }
    EXPECT_TRUE(SaveFile::Parse(ReadData("GameData.dat")).value.hashMatches) << "and a fresh file replaces it";
  }
}

TEST(SaveFile, SaveFile_InvalidTextIsRepairedWhenWritten) {
  SaveGameData data;
  // Neither byte can occur in UTF-8, and JSON text has to be valid UTF-8.
  data.AdAction = "bad \xFF\xFE bytes";
  const std::string text = SaveFile::Sign(data);
  const auto parsed = SaveFile::Parse(text);
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_TRUE(parsed.value.hashMatches);
  // Each bad byte becomes one replacement character of three bytes. The hash is taken over the
  // repaired text, which is why it matches on reading.
  EXPECT_EQ(parsed.value.data.AdAction, "bad \xEF\xBF\xBD\xEF\xBF\xBD bytes");
}

}  // namespace
}  // namespace game::testing
