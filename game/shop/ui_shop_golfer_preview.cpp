// The shop's golfer preview follows the outfit the save says he wears.
#include "game/shop/ui_shop_golfer_preview.h"

#include <cstddef>

#include "game/core/save_game_controller.h"
#include "game/util/asset_controller.h"
#include "game/util/sprite_asset.h"
#include "runtime/core/type_builder.h"
#include "runtime/ui/image.h"

namespace game {

void UIShopGolferPreview::Describe(runtime::TypeBuilder<UIShopGolferPreview>& type) {
  type.Field("_hatImage", &UIShopGolferPreview::_hatImage).Operation("Refresh", &UIShopGolferPreview::Refresh);
}

void UIShopGolferPreview::Refresh() {
  const SaveGameController* save = SaveGameController::Instance();
  const AssetController* assets = AssetController::Instance();
  const SpriteAsset* sprites = assets != nullptr ? assets->GetSpriteAsset() : nullptr;
  runtime::Image* hat = _hatImage.Get();
  if (save == nullptr || sprites == nullptr || hat == nullptr) return;
  const int32_t index = save->SaveGameData().CurrentEquippedShopItem;
  // The golfer's own hat says so in the log when the drawing is missing; the preview keeps what it shows.
  if (index < 0 || static_cast<size_t>(index) >= sprites->HatSpriteArray.size()) return;
  hat->SetSpritePath(sprites->HatSpriteArray[static_cast<size_t>(index)]);
}

FAIRWAY_REGISTER_COMPONENT(UIShopGolferPreview);

}  // namespace game
