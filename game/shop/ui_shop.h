// The shop screen: one cell per outfit of the catalogue in a paged list; a tap buys an outfit the purse can pay
// for, or equips one already owned. Everything is addressed by catalogue position.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/shop/shop_configuration.h"
#include "game/shop/ui_shop_golfer_preview.h"
#include "game/ui/ui_panel.h"
#include "runtime/core/template_library.h"

namespace game {

class ShopItem;
class UIScrollRectSnapScroll;

class UIShop : public UIPanel {
 public:
  static void Describe(runtime::TypeBuilder<UIShop>& type);
  UIController::UIType PanelType() const override { return UIController::UIType::Shop; }

  void Hide(bool hideUIBackground) override;

  // A tap on cell `index`: buy it when the purse allows, else equip it when owned; outside the list, nothing.
  void InteractItem(int32_t index);
  // Puts the saved outfit on the golfer (when there is one).
  void EquipShopItem();
  void UpdateAllDisplay();
  void UpdateItemInfoDisplay();

  // The catalogue the cells show; empty when none could be loaded.
  const ShopConfiguration& Catalogue() const;
  // The catalogue entry at a position, or null outside the cells that were built.
  const ShopItemData* Entry(int32_t index) const;
  int32_t CellCount() const { return static_cast<int32_t>(_shopItemArray.size()); }
  ShopItem* Cell(int32_t index) const;
  UIScrollRectSnapScroll* List() const { return _uiScrollRectSnapScroll.Get(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDisplayed() override;

 private:
  void LoadCatalogue();
  // How many cells the data allows: the catalogue, the save record's ownership list and the hat drawings.
  int32_t BuildableCount() const;
  void BuildList();

  runtime::ObjectHandle _shopItemContainerTransform;
  runtime::Handle<UIScrollRectSnapScroll> _uiScrollRectSnapScroll;
  runtime::TemplateRef _shopItemPrefab;
  std::vector<runtime::Handle<ShopItem>> _shopItemArray;
  runtime::ObjectHandle _scrollRectTransform;
  runtime::Vec2 _scrollRectSize{150, 200};
  // Another catalogue file than the packaged one (tests, a seasonal shop); empty for the packaged one.
  std::string _shopConfiguration;
  // The small golfer beside the arrows, wearing what is equipped.
  runtime::Handle<UIShopGolferPreview> _golferPreview;

  std::shared_ptr<const ShopConfiguration> catalogue_;
};

}  // namespace game
