// The asset registry's single instance and its scene fields.
#include "game/util/asset_controller.h"

#include "runtime/core/type_builder.h"

namespace game {

// Binds the five asset references to the names they are set by, and holds the singleton's place
// for this component by claiming it in Awake and releasing it in OnDestroy.
void AssetController::Describe(runtime::TypeBuilder<AssetController>& type) {
  type.Field("AudioAsset", &AssetController::_audioAsset)
      .Field("BitbucketAsset", &AssetController::_bitbucketAsset)
      .Field("SpriteAsset", &AssetController::_spriteAsset)
      .Field("PatternAsset", &AssetController::_patternAsset)
      .Field("EntityAsset", &AssetController::_entityAsset);
}

void AssetController::Awake() { ClaimInstance(this); }

void AssetController::OnDestroy() { ReleaseInstance(this); }

FAIRWAY_REGISTER_COMPONENT(AssetController);

}  // namespace game
