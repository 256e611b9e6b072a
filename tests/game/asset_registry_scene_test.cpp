// The shipped scene's registries and containers as the game reaches them: the five data assets of the asset
// registry and the world canvas with its container for pooled world labels.
#include <gtest/gtest.h>

#include "game/core/world_controller.h"
#include "game/util/asset_controller.h"
#include "runtime/core/game_object.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"
#include "tests/game/game_scene_fixture.h"

namespace game::testing {
namespace {

class AssetRegistryScene : public GameSceneFixture {};

TEST_F(AssetRegistryScene, AssetRegistry_HoldsAllFiveDataAssets) {
  const AssetController* assets = AssetController::Instance();
  ASSERT_NE(assets, nullptr);
  ASSERT_NE(assets->GetAudioAsset(), nullptr);
  EXPECT_FALSE(assets->GetAudioAsset()->SoundEffectDictionary.empty());
  ASSERT_NE(assets->GetBitbucketAsset(), nullptr);
  EXPECT_FALSE(assets->GetBitbucketAsset()->DevelopmentLogList.empty()) << "the credits with their log";
  EXPECT_NE(assets->GetSpriteAsset(), nullptr);
  EXPECT_NE(assets->GetEntityAsset(), nullptr);
  EXPECT_NE(assets->GetPatternAsset(), nullptr);
}

TEST_F(AssetRegistryScene, WorldCanvas_HasItsLabelContainerAsLastChildOfOneByOne) {
  const WorldController* world = WorldController::Instance();
  ASSERT_NE(world->WorldCanvasRectTransform(), nullptr);
  ASSERT_NE(world->WorldCanvas(), nullptr);
  EXPECT_TRUE(world->WorldCanvas()->IsWorldSpace());
  runtime::RectTransform* container = world->PoolWorldUIContainerRectTransform();
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->Object().Name(), "Pool World UI Container");
  EXPECT_EQ(container->Object().Parent(), &world->WorldCanvasRectTransform()->Object());
  const auto& siblings = world->WorldCanvasRectTransform()->Object().Children();
  ASSERT_FALSE(siblings.empty());
  EXPECT_EQ(siblings.back().Get(), &container->Object()) << "the last child";
  EXPECT_FLOAT_EQ(container->SizeDelta().x, 1);
  EXPECT_FLOAT_EQ(container->SizeDelta().y, 1);
}

}  // namespace
}  // namespace game::testing
