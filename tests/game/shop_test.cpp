// The shop in the headless host: the shipped shop against the save file, its list by taps and keys, and the shop
// with bad catalogue data.
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/animation/rect_transform_sequence_animator.h"
#include "game/core/save_game_controller.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/shop/shop_item.h"
#include "game/shop/ui_shop.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_info.h"
#include "game/ui/ui_scroll_rect_snap_scroll.h"
#include "runtime/core/asset_ref.h"
#include "runtime/core/assets.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/host/host.h"
#include "runtime/host/launch_options.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/ui/image.h"
#include "runtime/ui/label.h"
#include "runtime/ui/rect_transform.h"

namespace game::testing {
namespace {

// Runs the shop in a headless host, both in the shipped scene and in a small scene the tests write
// themselves. Start brings up the host with its save data in a temporary folder and then loads the
// scene. The tests act through touches, keys or direct calls on UIShop, step some frames so the
// screens catch up, and compare the save record in memory, the save file, and the texts and
// sprites shown. Error lines from the log are collected along the way, so a test can also count
// them.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// SetUp makes only the folder. The scene is started separately through Start, because DataShop has
// to write its scene and data files into that folder first.
class ShopHost : public ::testing::Test {
 protected:
  // The order matters: asset roots, an empty cache and the log listener must all be in place
  // before the first scene loads, since loading is what builds the shop from its catalogue and
  // reports bad data.
  void Start(const std::string& sceneFile, std::vector<std::filesystem::path> extraRoots = {}) {
    runtime::LaunchOptions options;
    options.headless = true;
    options.sceneFile = sceneFile;
    options.dataDir = folder_.string();
    host_ = std::make_unique<runtime::Host>(options);
    ASSERT_TRUE(host_->Start());
    std::vector<std::filesystem::path> roots = runtime::Assets::Roots();
    // The extra folders go behind the present roots, so shipped assets such as the hat drawings
    // can still be found from a test's own scene.
    roots.insert(roots.end(), extraRoots.begin(), extraRoots.end());
    runtime::Assets::SetRoots(roots);
    // Several cases use the same asset names with different contents, so nothing cached from an
    // earlier host may be served again.
    runtime::AssetCache::Clear();
    // The listener holds a pointer to this fixture, so TearDown has to remove it before the
    // fixture goes away.
    token_ = runtime::Log::AddListener([this](const std::string& text, const std::string&, runtime::Log::Level level) {
      if (level == runtime::Log::Level::Error) errors_.push_back(text);
    });
    const runtime::Result loaded = host_->LoadFirstScene();
    ASSERT_TRUE(loaded) << loaded.error;
    host_->StepFrames(5);
  }
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("fairway_shop_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  // The listener goes first, so errors logged while the host shuts down are not counted. The host
  // goes before the folder it keeps its data in.
  void TearDown() override {
    runtime::Log::RemoveListener(token_);
    host_.reset();
    runtime::AssetCache::Clear();
    std::filesystem::remove_all(folder_);
  }

  // The live record: a change made through it reaches the file only with a save.
  SaveGameData& Record() { return SaveGameController::Instance()->SaveGameData(); }
  // Gives an empty string when there is no file yet, so two readings can be compared even before
  // the first save.
  std::string SaveFile() const { return ReadFile(folder_ / "GameData.dat"); }
  // Parsing throws on empty text, so this is for use after something has been saved.
  nlohmann::json Saved() const { return nlohmann::json::parse(SaveFile()); }
  // Counts log lines, not occurrences: a line that holds the part twice counts once.
  int ErrorsWith(const std::string& part) const {
    int count = 0;
    for (const std::string& line : errors_) count += line.find(part) != std::string::npos ? 1 : 0;
    return count;
  }

  std::filesystem::path folder_;
  std::unique_ptr<runtime::Host> host_;
  std::vector<std::string> errors_;
  int32_t token_ = 0;
};

class ShippedShop : public ShopHost {
 protected:
  void SetUp() override {
    ShopHost::SetUp();
    Start(std::string(FAIRWAY_SOURCE_DIR) + "/assets/scenes/Game.json");
    // A fresh data folder is a first start: the age gate asks before anything else.
    UIPrivacyController::Instance()->SubmitPrivacyOverThirteen();
    host_->StepFrames(5);
    shop_ = UIController::Instance()->GetUIShop();
    ASSERT_NE(shop_, nullptr);
  }

  std::string InfoOf(int32_t index) const { return shop_->Cell(index)->ItemInfoText()->Text(); }
  std::string HatWorn() {
    runtime::GameObject* hat = host_->GetEngine().Find("PlayerController/Sprite/Hat");
    return hat != nullptr ? hat->GetComponent<runtime::SpriteRenderer>()->SpriteRef().path : "<none>";
  }
  // What the small golfer on the shop screen has on.
  std::string HatShown() {
    runtime::GameObject* hat = host_->GetEngine().Find("UIController/Canvas/UIShop/Content/GolferPreview/Hat");
    return hat != nullptr ? hat->GetComponent<runtime::Image>()->SpriteRef().path : "<none>";
  }
  // A tap in the middle of a UI object, as a finger would give it.
  void Tap(const std::string& path) {
    const auto corners = host_->GetEngine().Find(path)->GetComponent<runtime::RectTransform>()->WorldCorners();
    // Corners 0 and 2 lie opposite each other, so their mean is the middle even if the object is
    // turned.
    const runtime::Vec2 middle{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    // World y runs upwards and touch y downwards from the top edge. On a screen 600 high, a middle
    // at y 450 is pushed as 150.
    const runtime::Vec2 pixel{middle.x, static_cast<float>(host_->Context().screenHeight) - middle.y};
    host_->PushTouch(0, 0, pixel);
    // A frame runs between the two touch events, so they are handled in separate steps. The longer
    // wait afterwards gives the screens time to change.
    host_->StepFrame();
    host_->PushTouch(2, 0, pixel);
    host_->StepFrames(30);
  }
  void Press(const char* key) {
    host_->PushKey(key, true);
    host_->StepFrame();
    host_->PushKey(key, false);
    host_->StepFrames(30);
  }

  UIShop* shop_ = nullptr;
};

// The steps run in order on one host, and each starts from what the one before left. Buying at 25
// leaves 0 coins, and the next three rows keep that purse, so the rows cannot be moved around.
TEST_F(ShippedShop, Shop_BuyEquipAndTapAgainAgainstTheSaveFile) {
  struct Step {
    const char* what;
    int32_t coins;  // set and saved before the tap; -1 keeps the purse
    int32_t tap;
    bool owned;     // of the top hat, position 1
    int32_t purse;  // after the tap, in the record and the file
    int32_t equipped;
    const char* capInfo;
    const char* topHatInfo;
    bool refused;  // the not-enough-coins message is up
  };
  const std::array<Step, 5> steps{{
      {"too poor by one coin", 24, 1, false, 24, 0, "EQUIPPED", "TAP TO PURCHASE", true},
      {"exactly the price buys it and does not equip it", 25, 1, true, 0, 0, "EQUIPPED", "TAP TO EQUIP", false},
      {"a tap on an owned hat equips it", -1, 1, true, 0, 1, "TAP TO EQUIP", "EQUIPPED", false},
      {"a tap on the equipped hat changes nothing", -1, 1, true, 0, 1, "TAP TO EQUIP", "EQUIPPED", false},
      {"the cap is owned from the start", -1, 0, true, 0, 0, "EQUIPPED", "TAP TO EQUIP", false},
  }};
  UIController* ui = UIController::Instance();
  ui->DisplayUIShop();
  host_->StepFrames(20);
  ASSERT_EQ(ui->ActiveUI(), UIController::UIType::Shop);
  ASSERT_EQ(shop_->CellCount(), 10);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.coins >= 0) {
      Record().Coin = step.coins;
      // Saved before the tap, so the snapshot taken next already holds the new purse and any later
      // difference comes from the tap alone.
      SaveGameController::Instance()->SaveGame();
    }
    const std::string before = SaveFile();
    shop_->InteractItem(step.tap);
    host_->StepFrames(20);
    EXPECT_EQ(Record().OwnShopItemArray[1], step.owned);
    EXPECT_EQ(Record().Coin, step.purse);
    EXPECT_EQ(Record().CurrentEquippedShopItem, step.equipped);
    const nlohmann::json saved = Saved();
    EXPECT_EQ(saved["OwnShopItemArray"][1].get<bool>(), step.owned);
    EXPECT_EQ(saved["Coin"].get<int32_t>(), step.purse);
    EXPECT_EQ(saved["CurrentEquippedShopItem"].get<int32_t>(), step.equipped);
    EXPECT_EQ(InfoOf(0), step.capInfo);
    EXPECT_EQ(InfoOf(1), step.topHatInfo);
    // The drawing follows the equipped position: 1 gives "hat_1.svg".
    EXPECT_EQ(HatWorn(), "sprites/world/hat_" + std::to_string(step.equipped) + ".svg") << "worn at once";
    EXPECT_EQ(HatShown(), HatWorn()) << "the shop's golfer wears it too";
    if (step.refused) {
      ASSERT_EQ(ui->ActiveUI(), UIController::UIType::Info);
      EXPECT_EQ(ui->GetUIInfo()->ContentText(), "Purchase failed, not enough <#FFD600FF>coins</color>.");
      // A refused purchase must not write anything, not even an unchanged purse under new
      // contents.
      EXPECT_EQ(SaveFile(), before);
      // The message lies over the shop and has to be closed before the next step; hiding it must
      // lead back to the shop.
      ui->UIHide();
      host_->StepFrames(20);
      EXPECT_EQ(ui->ActiveUI(), UIController::UIType::Shop);
    }
    // Picks out the fourth row, the tap on the hat already worn, by the address of its text. That
    // works because step refers to an element of this same array.
    if (step.what == steps[3].what) {
      EXPECT_EQ(SaveFile(), before) << "nothing is saved";
    }
  }
}

TEST_F(ShippedShop, Shop_IsReachedByTapOrKeysAndOpensOnTheFirstPage) {
  UIController* ui = UIController::Instance();
  Tap("UIController/Canvas/UIMainMenu/Content/ShopButton");
  ASSERT_EQ(ui->ActiveUI(), UIController::UIType::Shop);
  UIScrollRectSnapScroll* list = shop_->List();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->CurrentPage(), 0);
  Tap("UIController/Canvas/UIShop/Content/NextButton");
  EXPECT_EQ(list->CurrentPage(), 1);
  Tap("UIController/Canvas/UIShop/Content/List/Pages/Shop Item (2)");
  EXPECT_EQ(ui->ActiveUI(), UIController::UIType::Info) << "a tap on a hat the purse cannot pay for";
  ui->UIHide();
  host_->StepFrames(20);
  // Back, and the list is on its first page again; the arrow keys then turn it cell by cell.
  Press("escape");
  EXPECT_EQ(ui->ActiveUI(), UIController::UIType::MainMenu);
  ui->DisplayUIShop();
  host_->StepFrames(20);
  EXPECT_EQ(list->CurrentPage(), 0);
  Press("right");  // the first key after the taps only shows the ring
  EXPECT_EQ(list->CurrentPage(), 0);
  Press("right");
  Press("right");
  EXPECT_EQ(list->CurrentPage(), 2);
  Press("left");
  EXPECT_EQ(list->CurrentPage(), 1);
  // Given only now, because the tap further up relied on a purse too small to buy. The purchase
  // reads the record, so no save is needed.
  Record().Coin = 1000;
  Press("return");
  EXPECT_TRUE(Record().OwnShopItemArray[1]) << "Return buys the hat on the page shown";
}

TEST_F(ShippedShop, Shop_ThePageArrowsGoOnFromWhereTheKeysBrowsed) {
  UIController* ui = UIController::Instance();
  ui->DisplayUIShop();
  host_->StepFrames(20);
  UIScrollRectSnapScroll* list = shop_->List();
  ASSERT_NE(list, nullptr);
  // With more than three pages, the last two cannot be mistaken for the first ones the arrows
  // might fall back to.
  ASSERT_GT(list->PageCount(), 3);
  // Ten pages would mean eleven presses, two more than the nine turns from page 0 to page 9. That
  // leaves one to spare even if the first key only brings up the ring.
  for (int i = 0; i <= list->PageCount(); ++i) Press("right");  // past the last hat: it stays there
  EXPECT_EQ(list->CurrentPage(), list->PageCount() - 1);
  Tap("UIController/Canvas/UIShop/Content/PreviousButton");
  EXPECT_EQ(list->CurrentPage(), list->PageCount() - 2) << "PREVIOUS turns back one page from where the keys went";
  Tap("UIController/Canvas/UIShop/Content/NextButton");
  EXPECT_EQ(list->CurrentPage(), list->PageCount() - 1) << "and NEXT forward again, not to the first hat";
}

TEST_F(ShippedShop, Shop_TitlePlaysItsEntranceEachTimeTheShopShows) {
  UIController* ui = UIController::Instance();
  runtime::GameObject* title = host_->GetEngine().Find("UIController/Canvas/UIShop/Content/Title");
  ASSERT_NE(title, nullptr);
  auto* entrance = title->GetComponent<RectTransformSequenceAnimator>();
  ASSERT_NE(entrance, nullptr);
  // Shown twice, because an entrance that played only at the first showing would pass a single
  // round.
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    host_->StepFrames(120);
    EXPECT_FALSE(entrance->Animating()) << "a single punch, long over";
    ui->DisplayUIShop();
    // A few frames in, the punch is under way and the scale has left 1; sixty frames more and it
    // must be back.
    host_->StepFrames(3);
    EXPECT_TRUE(entrance->Animating());
    EXPECT_NE(title->GetTransform().LocalScale().x, 1) << "punching";
    host_->StepFrames(60);
    EXPECT_FALSE(entrance->Animating());
    EXPECT_FLOAT_EQ(title->GetTransform().LocalScale().x, 1) << "and back at rest";
    // Hidden again, so that the next round is a new showing.
    ui->UIHide();
  }
}

TEST_F(ShippedShop, Shop_TapsOutsideTheCatalogueAndABadSavedOutfitAreHarmless) {
  const std::string before = SaveFile();
  Record().Coin = 1000;
  // With ten cells the valid positions are 0 to 9, so these are one below, one past the end and
  // one far beyond.
  shop_->InteractItem(-1);
  shop_->InteractItem(10);
  shop_->InteractItem(1000);
  EXPECT_EQ(Record().Coin, 1000);
  // The 1000 coins exist only in the record, so an unchanged file proves that no save took place
  // at all.
  EXPECT_EQ(SaveFile(), before);
  // A position no hat has, as a damaged save might hold. Equipping must fall back to hat 0 and
  // correct the record too, not just the drawing.
  Record().CurrentEquippedShopItem = 42;
  shop_->EquipShopItem();
  EXPECT_EQ(Record().CurrentEquippedShopItem, 0);
  EXPECT_EQ(HatWorn(), "sprites/world/hat_0.svg");
}

// A small shop over catalogue files of a test's own.
class DataShop : public ShopHost {
 protected:
  // Writes the catalogue, the hat list and the scene, then starts the host with the test's assets
  // folder as an extra root, which is how the "data/..." names in the scene are found. The folder
  // from SetUp must exist by then.
  void Open(const std::string& catalogue, int hats) {
    const std::filesystem::path assets = folder_ / "assets";
    std::filesystem::create_directories(assets / "data");
    // An empty catalogue writes no file while the scene still names it, which makes the
    // missing-file case. The temporary stream closes at the end of the statement, so the contents
    // are on disk before the host reads them.
    if (!catalogue.empty()) std::ofstream(assets / "data" / "test_catalogue.json") << catalogue;
    std::string hatList;
    // Every entry names the same drawing, since only the length of the list matters here.
    for (int i = 0; i < hats; ++i) hatList += std::string(i > 0 ? ", " : "") + "\"sprites/world/hat_0.svg\"";
    std::ofstream(assets / "data" / "test_hats.json") << R"({"HatSpriteArray": [)" << hatList << "]}";
    // Just the two controllers and a canvas with the shop. The Cells container starts without
    // children, and the shop fills it with copies of the Cell template.
    std::ofstream(folder_ / "Shop.json") << R"({"templates": [{"name": "Cell", "components": [{"type": "RectTransform"},
        {"type": "ShopItem", "_itemInfoText": "Cell/Info", "_priceText": "Cell/Price/Amount"}],
        "children": [{"name": "Info", "components": [{"type": "RectTransform"}, {"type": "Label"}]},
                     {"name": "Price", "components": [{"type": "RectTransform"}], "children": [
                       {"name": "Amount", "components": [{"type": "RectTransform"}, {"type": "Label"}]}]}]}],
      "objects": [{"name": "SaveGameController", "components": [{"type": "SaveGameController"}]},
        {"name": "AssetController", "components": [{"type": "AssetController", "SpriteAsset": "data/test_hats.json"}]},
        {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
          {"name": "Shop", "components": [{"type": "RectTransform"}, {"type": "UIShop",
            "_shopItemContainerTransform": "Canvas/Shop/Cells", "_shopItemPrefab": "Cell",
            "_shopConfiguration": "data/test_catalogue.json"}],
           "children": [{"name": "Cells", "components": [{"type": "RectTransform"}]}]}]}]})";
    Start((folder_ / "Shop.json").string(), {assets});
    shop_ = host_->GetEngine().Find("Canvas/Shop")->GetComponent<UIShop>();
    ASSERT_NE(shop_, nullptr);
  }

  // Prices rise by ten from 0, and negativeAt puts -5 at one position: Catalogue(3, 1) gives 0, -5
  // and 20. The default of -1 matches no position, so no price is negative.
  static std::string Catalogue(int entries, int negativeAt = -1) {
    std::string list;
    for (int i = 0; i < entries; ++i) {
      list += std::string(i > 0 ? ", " : "") + R"({"Name": "Hat )" + std::to_string(i) + R"(", "Price": )" +
              std::to_string(i == negativeAt ? -5 : 10 * i) + "}";
    }
    return R"({"ShopItemList": [)" + list + "]}";
  }

  UIShop* shop_ = nullptr;
};

TEST_F(DataShop, Shop_BadCatalogueDataBuildsWhatItCanAndLogsOnce) {
  struct Case {
    const char* what;
    std::string catalogue;  // empty: no catalogue file at all
    int hats;
    int32_t cells;
    const char* error;
  };
  // The cells expected are the smallest of the entries, the hat drawings and the 50 the save
  // record can own: 60 and 60 give 50, 10 and 4 give 4, 3 and 3 give 3. Without a catalogue there
  // are none.
  const std::array<Case, 4> cases{{
      {"more outfits than the save record can own", Catalogue(60), 60, 50, "only 50 can be sold"},
      {"fewer hat drawings than outfits", Catalogue(10), 4, 4, "only 4 can be sold"},
      {"no catalogue file", "", 10, 0, "data/test_catalogue.json: file not found"},
      {"a fitting catalogue", Catalogue(3), 3, 3, nullptr},
  }};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    // Each row gets its own host and an empty folder, so SetUp and TearDown are called by hand.
    // The first call repeats the framework's own, which create_directories allows.
    SetUp();
    Open(each.catalogue, each.hats);
    EXPECT_EQ(shop_->CellCount(), each.cells);
    // Counted in the scene itself and not through the shop, so cells that were made but left off
    // its list would show up.
    EXPECT_EQ(
        static_cast<int32_t>(host_->GetEngine().Find("Canvas/Shop/Cells")->GetComponentsInChildren<ShopItem>().size()),
        each.cells)
        << "cells beyond what can be sold are not left live";
    if (each.error != nullptr) {
      EXPECT_EQ(ErrorsWith(each.error), 1);
      EXPECT_EQ(errors_.size(), 1u) << "one error, not one per cell or per frame";
    } else {
      EXPECT_TRUE(errors_.empty());
    }
    // Whatever was built, taps, equips and refreshes run without harm.
    shop_->Display(false);
    shop_->InteractItem(0);
    // The first position past the end. In the row without a catalogue, the 0 tapped before it is
    // past the end as well.
    shop_->InteractItem(each.cells);
    shop_->EquipShopItem();
    shop_->Hide(false);
    host_->StepFrames(3);
    TearDown();
    // TearDown leaves the collected errors alone, so they are emptied here or the next row would
    // count them too.
    errors_.clear();
  }
}

TEST_F(DataShop, Shop_ANegativePriceIsADataErrorAndNotForSale) {
  Open(Catalogue(3, 1), 3);
  EXPECT_EQ(ErrorsWith("shop item 1 has a negative price"), 1);
  Record().Coin = 100;
  shop_->UpdateAllDisplay();
  // Buying at -5 would raise the purse from 100 to 105, so the unchanged 100 below shows that no
  // sale was made.
  shop_->InteractItem(1);
  EXPECT_FALSE(Record().OwnShopItemArray[1]);
  EXPECT_EQ(Record().Coin, 100);
  EXPECT_EQ(shop_->Cell(1)->ItemInfoText()->Text(), "NOT FOR SALE");
  shop_->InteractItem(2);
  EXPECT_TRUE(Record().OwnShopItemArray[2]) << "the others still sell";
  // Hat 2 costs 20, so 100 goes down to 80.
  EXPECT_EQ(Record().Coin, 80);
}

}  // namespace
}  // namespace game::testing
