// The registry through which the game reaches its designer data assets.
#pragma once

#include <memory>

#include "game/audio/audio_asset.h"
#include "game/docs_tools/bitbucket_asset.h"
#include "game/spawner/entity_asset.h"
#include "game/spawner/pattern_asset.h"
#include "game/util/sprite_asset.h"
#include "runtime/core/asset_ref.h"
#include "runtime/core/component.h"
#include "runtime/core/singleton.h"
#include "runtime/core/type_builder_fwd.h"

namespace game {

class AssetController : public runtime::Component, public runtime::Singleton<AssetController> {
 public:
  static void Describe(runtime::TypeBuilder<AssetController>& type);

  // Null when the scene names no such asset. The sound data and the credits are here for tools and
  // diagnostics; the audio controller keeps its own reference, since it starts before the registry does.
  const AudioAsset* GetAudioAsset() const { return _audioAsset.Get(); }
  const BitbucketAsset* GetBitbucketAsset() const { return _bitbucketAsset.Get(); }
  // Null when the scene names no sprite asset.
  const SpriteAsset* GetSpriteAsset() const { return _spriteAsset.Get(); }
  // Null when the scene names no such asset.
  const PatternAsset* GetPatternAsset() const { return _patternAsset.Get(); }
  // The same asset for holders that must keep it loaded while they read it.
  std::shared_ptr<const PatternAsset> PatternAssetShared() const { return _patternAsset.asset; }
  const EntityAsset* GetEntityAsset() const { return _entityAsset.Get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  runtime::AssetRef<AudioAsset> _audioAsset;
  runtime::AssetRef<BitbucketAsset> _bitbucketAsset;
  runtime::AssetRef<SpriteAsset> _spriteAsset;
  runtime::AssetRef<PatternAsset> _patternAsset;
  runtime::AssetRef<EntityAsset> _entityAsset;
};

}  // namespace game
