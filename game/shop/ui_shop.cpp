// The shop screen: building the cells from the catalogue, purchases, equipping and the cells' texts.
#include "game/shop/ui_shop.h"

#include <algorithm>
#include <array>
#include <string>

#include "game/core/game_controller.h"
#include "game/core/save_game_controller.h"
#include "game/diagnostics/debug.h"
#include "game/player/player_controller.h"
#include "game/shop/shop_item.h"
#include "game/shop/shop_item_custom_size.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_info.h"
#include "game/ui/ui_scroll_rect_snap_scroll.h"
#include "game/util/asset_controller.h"
#include "game/util/singleton_scriptable_object.h"
#include "runtime/core/asset_ref.h"
#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene_loader.h"
#include "runtime/core/scene_manager.h"
#include "runtime/core/type_builder.h"

namespace game {

namespace {
// Pictures whose drawings are not square get their own size, by cell position. Every hat of this game is drawn
// in the golfer's one square frame (sprites/world/hat_*.svg), so none needs one: sizes given here made the
// cowboy hat, the crown, the party hat and the chef's hat look larger or squashed beside the others.
struct PictureSize {
  // Zero-based index into the shop list, compared with the loop index in UpdateAllDisplay; the
  // cell's object name counts from 1 instead.
  int32_t position;
  runtime::Vec2 size;
};
// While this is empty, the size loop in UpdateAllDisplay does nothing. The entry count is part of
// the array's type, so adding a size means raising it too.
constexpr std::array<PictureSize, 0> kPictureSizes{};
}  // namespace

void UIShop::Describe(runtime::TypeBuilder<UIShop>& type) {
  DescribePanel(type);
  type.Field("_shopItemContainerTransform", &UIShop::_shopItemContainerTransform)
      .Field("_shopItemPrefab", &UIShop::_shopItemPrefab)
      .Field("_scrollRectTransform", &UIShop::_scrollRectTransform)
      .Field("_scrollRectSize", &UIShop::_scrollRectSize)
      .Field("_shopConfiguration", &UIShop::_shopConfiguration)
      .Field("_golferPreview", &UIShop::_golferPreview)
      .Property("CellCount", &UIShop::CellCount)
      .Operation("InteractItem", &UIShop::InteractItem)
      .Operation("EquipShopItem", &UIShop::EquipShopItem)
      .Operation("UpdateAllDisplay", &UIShop::UpdateAllDisplay)
      .Operation("UpdateItemInfoDisplay", &UIShop::UpdateItemInfoDisplay);
}

// The order matters: BuildList sizes itself from the catalogue, and with none loaded Catalogue()
// yields an empty one and no cell would be made.
void UIShop::Awake() {
  UIPanel::Awake();
  LoadCatalogue();
  BuildList();
}

void UIShop::LoadCatalogue() {
  // The packaged catalogue belongs to its singleton, so the pointer built for it below shares
  // ownership with nothing: it refers to the instance but never deletes it. The other two branches
  // hold a real share of their catalogue.
  if (_shopConfiguration.empty()) {
    // The packaged catalogue; a missing one is logged once by the lookup and stands in as an empty shop.
    catalogue_ = std::shared_ptr<const ShopConfiguration>(std::shared_ptr<void>(),
                                                          &SingletonScriptableObject<ShopConfiguration>::Instance());
  } else if (auto loaded = runtime::LoadAsset<ShopConfiguration>(_shopConfiguration)) {
    catalogue_ = *loaded;
  } else {
    Debug::LogError("UIShop: " + loaded.error + "; the shop stays empty");
    catalogue_ = std::make_shared<const ShopConfiguration>();
  }
  // This only reports the bad price. The entry stays in the list, because removing it would shift
  // the position of every later outfit; InteractItem refuses the sale.
  for (size_t i = 0; i < catalogue_->ShopItemList.size(); ++i) {
    if (catalogue_->ShopItemList[i].Price < 0) {
      Debug::LogError("UIShop: shop item " + std::to_string(i) + " has a negative price; it is not for sale");
    }
  }
}

const ShopConfiguration& UIShop::Catalogue() const {
  static const ShopConfiguration empty;
  return catalogue_ != nullptr ? *catalogue_ : empty;
}

// Takes the smallest of three limits, so that one index is valid in the catalogue, the ownership
// list and the hat drawings alike. With 8 outfits, 6 drawings and room for 8 in the save, the
// result is 6 and the gap is logged. Without an asset controller or sprite asset the drawings
// count as 0, and no cell is built.
int32_t UIShop::BuildableCount() const {
  const size_t catalogue = Catalogue().ShopItemList.size();
  size_t count = std::min(catalogue, SaveGameData::kShopItemCount);
  const AssetController* assets = AssetController::Instance();
  const SpriteAsset* sprites = assets != nullptr ? assets->GetSpriteAsset() : nullptr;
  const size_t hats = sprites != nullptr ? sprites->HatSpriteArray.size() : 0;
  count = std::min(count, hats);
  if (count < catalogue) {
    Debug::LogError("UIShop: the catalogue has " + std::to_string(catalogue) + " outfits, but only " +
                    std::to_string(count) + " can be sold (at most " + std::to_string(SaveGameData::kShopItemCount) +
                    ", and one hat drawing each; there are " + std::to_string(hats) + ")");
  }
  return static_cast<int32_t>(count);
}

void UIShop::BuildList() {
  runtime::GameObject* container = _shopItemContainerTransform.Get();
  if (container == nullptr) {
    Debug::LogError("UIShop: no container for the shop cells");
    return;
  }
  const int32_t count = BuildableCount();
  // Without a prefab the shop uses just the cells already placed in the container. With one,
  // `count` new cells join whatever is there, and the loop further down sorts out the surplus.
  if (_shopItemPrefab) {
    runtime::Engine& engine = runtime::Engine::Current();
    for (int32_t i = 0; i < count; ++i) {
      runtime::GameObject* cell =
          runtime::SceneLoader::Instantiate(engine, engine.Scenes().Templates(), _shopItemPrefab.name, container);
      if (cell != nullptr) cell->SetName("Shop Item (" + std::to_string(i + 1) + ")");
    }
  }
  // The order in which the container yields its cells decides their catalogue position. With a
  // count of 6 and 8 cells found, the first six are listed and the last two are switched off.
  _shopItemArray.clear();
  for (ShopItem* cell : container->GetComponentsInChildren<ShopItem>()) {
    // Cells the data cannot fill stay out of the list, so a tap never reaches past the catalogue.
    if (static_cast<int32_t>(_shopItemArray.size()) >= count) {
      cell->Object().SetActive(false);
      continue;
    }
    // The list never grows past BuildableCount, which is why Entry and InteractItem can index the
    // catalogue and the ownership list after checking against CellCount alone.
    _shopItemArray.emplace_back(cell);
  }
}

void UIShop::Start() {
  _uiScrollRectSnapScroll =
      runtime::Handle<UIScrollRectSnapScroll>(Object().GetComponentInChildren<UIScrollRectSnapScroll>(true));
  // The cells were made after the list counted its pages.
  if (UIScrollRectSnapScroll* list = _uiScrollRectSnapScroll.Get()) {
    list->SetPagePositions();
    list->SetPageNoAnimation(0);
  }
  // Dresses the golfer from the save without waiting for the shop to be displayed.
  EquipShopItem();
}

ShopItem* UIShop::Cell(int32_t index) const {
  if (index < 0 || index >= CellCount()) return nullptr;
  return _shopItemArray[static_cast<size_t>(index)].Get();
}

// Bounded by the cells, not by the catalogue: an outfit that got no cell gives null even though
// the catalogue holds it.
const ShopItemData* UIShop::Entry(int32_t index) const {
  if (index < 0 || index >= CellCount()) return nullptr;
  return &Catalogue().ShopItemList[static_cast<size_t>(index)];
}

// Before Start has found the list the handle is empty and the page reset is skipped; the cells are
// refreshed either way.
void UIShop::OnDisplayed() {
  if (UIScrollRectSnapScroll* list = _uiScrollRectSnapScroll.Get()) list->SetPageNoAnimation(0);
  UpdateAllDisplay();
}

void UIShop::Hide(bool hideUIBackground) {
  UIPanel::Hide(hideUIBackground);
  if (UIScrollRectSnapScroll* list = _uiScrollRectSnapScroll.Get()) {
    // The page is reset before the button check, so the check runs with the list back on its first
    // page.
    list->SetPageNoAnimation(0);
    list->ButtonPageCheck();
  }
}

void UIShop::UpdateAllDisplay() {
  for (size_t i = 0; i < _shopItemArray.size(); ++i) {
    ShopItem* cell = _shopItemArray[i].Get();
    if (cell == nullptr || !cell->Object().ActiveInHierarchy()) continue;
    cell->UpdateDisplay();
    cell->UpdateItemInfoDisplay();
    for (const PictureSize& picture : kPictureSizes) {
      if (static_cast<size_t>(picture.position) != i) continue;
      if (ShopItemCustomSize* size = cell->CustomSize()) size->SetShopImageSize(picture.size);
    }
  }
  EquipShopItem();
}

// Refreshes every active cell, not just the tapped one, because equipping changes two texts: the
// outfit put on and the one taken off.
void UIShop::UpdateItemInfoDisplay() {
  for (const auto& handle : _shopItemArray) {
    ShopItem* cell = handle.Get();
    if (cell != nullptr && cell->Object().ActiveInHierarchy()) cell->UpdateItemInfoDisplay();
  }
}

void UIShop::EquipShopItem() {
  // With no cells every saved index would look out of range, so leaving here keeps a failed
  // catalogue from resetting the player's outfit to 0.
  if (CellCount() == 0) return;
  if (SaveGameController* save = SaveGameController::Instance()) {
    // A reference into the live record, so the correction below changes the save data in memory;
    // nothing here writes it out. A saved 7 with 6 cells becomes 0.
    int32_t& equipped = save->SaveGameData().CurrentEquippedShopItem;
    if (equipped < 0 || equipped >= CellCount()) {
      Debug::LogWarning("UIShop: the saved outfit " + std::to_string(equipped) +
                        " is not in the shop; the first outfit is worn");
      equipped = 0;
    }
  }
  if (PlayerController* player = PlayerController::Instance()) player->EquipShopItems();
  // The preview reads the index from the save itself, so it has to follow the correction above.
  if (UIShopGolferPreview* preview = _golferPreview.Get()) preview->Refresh();
}

void UIShop::InteractItem(int32_t index) {
  const ShopItemData* entry = Entry(index);
  SaveGameController* save = SaveGameController::Instance();
  if (entry == nullptr || save == nullptr) return;
  SaveGameData& record = save->SaveGameData();
  const auto position = static_cast<size_t>(index);
  if (!record.OwnShopItemArray[position]) {
    // Must come before the purse check: with a price of -5 and 0 coins, 0 < -5 is false and the
    // sale would go through.
    if (entry->Price < 0) return;
    // An exact match is enough: 100 coins buy an outfit priced 100, while 99 bring up the failure
    // notice and leave the record untouched.
    if (record.Coin < entry->Price) {
      if (const UIController* ui = UIController::Instance()) {
        if (UIInfo* info = ui->GetUIInfo()) info->FailedShopItemPurchase();
      }
      return;
    }
    // Ownership first: taking the coins saves the record, so both are written together.
    record.OwnShopItemArray[position] = true;
    if (GameController* game = GameController::Instance()) {
      game->RemoveCoin(entry->Price, 0.2f);
    } else {
      // Without a game controller the same two steps, taking the coins and saving, are done here.
      record.Coin -= entry->Price;
      save->SaveGame();
    }
    UpdateItemInfoDisplay();
    // Buying does not equip; that takes a second tap, which finds the outfit owned and skips this
    // block.
    return;
  }
  // Tapping the outfit already worn causes no save and no redraw.
  if (index == record.CurrentEquippedShopItem) return;
  record.CurrentEquippedShopItem = index;
  save->SaveGame();
  UpdateItemInfoDisplay();
  EquipShopItem();
}

FAIRWAY_REGISTER_COMPONENT(UIShop);

}  // namespace game
