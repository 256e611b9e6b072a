// The shop's golfer preview follows the outfit the save says he wears.
#include "game/shop/ui_shop_golfer_preview.h"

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
  // The golfer's own hat says so in the log when the drawing is missing; the preview keeps what it shows.
  if (const std::string* drawing = sprites->HatSprite(save->SaveGameData().CurrentEquippedShopItem)) {
    hat->SetSpritePath(*drawing);
  }
}

FAIRWAY_REGISTER_COMPONENT(UIShopGolferPreview);

}  // namespace game
