// Saving in steady play (a save per coin picked up) takes nothing from the heap once the first save has sized the
// buffers: signing, hashing, the dirty test and the atomic write all reuse what they kept.
#include <gtest/gtest.h>

#include <cstdint>

#include "bench/support/allocation_counter.h"
#include "game/core/save_file.h"
#include "game/core/save_game_controller.h"
#include "runtime/platform/text_file.h"
#include "tests/game/game_fixture.h"

namespace game::testing {
namespace {

class SteadySave : public GameFixture {
 protected:
  SaveGameController* StartStore() {
    return Engine().CreateObject("SaveGameController")->AddComponent<SaveGameController>();
  }
};

TEST_F(SteadySave, SteadySave_SavesAfterTheFirstAllocateNothing) {
  SaveGameController* store = StartStore();
  ASSERT_FALSE(store->Hacked());
  // A played record: scores, purchases and a feed action make the text as long as a real one.
  SaveGameData& data = store->SaveGameData();
  data.GameOverScoreList = {87, 1432, 12, 640, 98, 77, 301, 5, 44, 910};
  data.BackgroundMusicVolume = 0.8f;
  data.AdAction = "https://example.org/house-banner?campaign=spring";
  for (size_t i = 0; i < 9; ++i) data.OwnShopItemArray[i] = true;
  data.Coin = 5;
  store->SaveGame();  // the warm-up
  const int32_t writesBefore = store->WriteCount();

  const int64_t before = fairway_bench::HeapAllocations();
  for (int i = 0; i < 100; ++i) {
    data.Coin += 1;  // past 9 and 99, so the text grows by a digit twice
    EXPECT_TRUE(store->HasUnsavedChanges());
    store->SaveGame();
  }
  // Asked again with nothing changed: compared, not written.
  EXPECT_FALSE(store->HasUnsavedChanges());
  EXPECT_TRUE(store->SaveGameIfChanged());
  const int64_t allocations = fairway_bench::HeapAllocations() - before;

  EXPECT_EQ(allocations, 0) << "heap allocations in 100 saves";
  EXPECT_EQ(store->WriteCount() - writesBefore, 100);
  EXPECT_TRUE(lines_.empty()) << lines_.front().text;
  const auto read = SaveFile::Parse(ReadData(std::string(SaveFile::kFileName)));
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_TRUE(read.value.hashMatches);
  EXPECT_EQ(read.value.data.Coin, 105);
  EXPECT_EQ(read.value.data.AdAction, data.AdAction);
}

}  // namespace
}  // namespace game::testing
