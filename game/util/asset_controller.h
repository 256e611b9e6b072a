// The registry through which the game reaches its designer data assets.
#pragma once

#include "game/util/sprite_asset.h"
#include "runtime/core/asset_ref.h"
#include "runtime/core/component.h"
#include "runtime/core/singleton.h"
#include "runtime/core/type_builder_fwd.h"

namespace game {

class AssetController : public runtime::Component, public runtime::Singleton<AssetController> {
 public:
  static void Describe(runtime::TypeBuilder<AssetController>& type);

  // Null when the scene names no sprite asset.
  const SpriteAsset* GetSpriteAsset() const { return _spriteAsset.Get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  runtime::AssetRef<SpriteAsset> _spriteAsset;
};

}  // namespace game
