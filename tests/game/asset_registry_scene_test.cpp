// The shipped scene's registries and containers as the game reaches them: the five data assets of the asset
// registry, the pool catalogue, and the world canvas with its container for pooled world labels.
#include <gtest/gtest.h>

#include "game/core/world_controller.h"
#include "game/pool/pool_controller.h"
#include "game/pool/pool_data.h"
#include "game/util/asset_controller.h"
#include "game/util/singleton_scriptable_object.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/game_object.h"
#include "runtime/core/load_context.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"
#include "tests/game/game_scene_fixture.h"

namespace game::testing {
namespace {

// Loads the shipped scene through the shared fixture and checks that its controllers reach live
// data. The scene tests start from an Instance() lookup, follow it to assets, canvas objects or
// pools, and assert a pointer before reading through it. The last test needs no scene: it feeds
// small JSON texts to the field codecs and reads the records back, so it covers both parsed values
// and the defaults left by absent fields.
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

// Objects are compared by address, so a second object with the same name or size elsewhere in the
// scene could not satisfy the parent and sibling checks.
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

// The shipped scene names no catalogue: the pool controller finds the game's one among the packaged resources.
TEST_F(AssetRegistryScene, Pools_TheCatalogueComesThroughTheSingleInstanceLookup) {
  const PoolCollection& catalogue = SingletonScriptableObject<PoolCollection>::Instance();
  // An empty catalogue would let the loop below pass without checking anything, so the test stops
  // here instead.
  ASSERT_FALSE(catalogue.PooledObjectDictionary.empty());
  PoolController* pools = PoolController::Instance();
  ASSERT_NE(pools, nullptr);
  for (const auto& entry : catalogue.PooledObjectDictionary) {
    SCOPED_TRACE(runtime::EnumName(entry.Type));
    // The catalogue's Amount is a lower bound, so a pool that holds more still passes. The size is
    // cast to a signed type to match Amount.
    EXPECT_GE(static_cast<int32_t>(pools->PooledObjects(entry.Type).size()), entry.Amount);
  }
  // Three times five takes 15 bushes, which leaves 5 of the 20 for what the tutorial left
  // standing.
  EXPECT_EQ(pools->PooledObjects(PoolController::ObjectType::Bush).size(), 20u)
      << "room for the last difficulty row's bush cap (three times five) beside the tutorial's leftovers";
}

// The vocabulary records no operation reads still load from designer data.
TEST(PoolRecords, Pools_TheDeclaredRecordsLoad) {
  PoolWorldUIImageAndTextPositionAnimatorData rise;
  runtime::LoadContext context("data/labels.json", nullptr);
  const runtime::Json json = runtime::Json::parse(
      R"({"TotalDuration": 0.8, "TargetPosition": [0, 1.5, 0], "_randomBufferEnabled": true,
          "RandomBufferType": "EitherValue", "RandomXBufferPosition": [-0.2, 0.2], "TargetPositionEase": "OutQuad"})");
  ASSERT_TRUE(runtime::FieldCodec<PoolWorldUIImageAndTextPositionAnimatorData>::Read(json, rise, context));
  EXPECT_FLOAT_EQ(rise.TotalDuration, 0.8f);
  EXPECT_EQ(rise.RandomBufferType, PoolWorldUIImageAndTextPositionAnimatorData::BufferType::EitherValue);
  // The two-element array fills x and then y, so [-0.2, 0.2] puts 0.2 in y.
  EXPECT_FLOAT_EQ(rise.RandomXBufferPosition.y, 0.2f);
  PoolData pool;
  ASSERT_TRUE(
      runtime::FieldCodec<PoolData>::Read(runtime::Json::parse(R"({"GameObjectPrefab": "Coin"})"), pool, context));
  // The JSON names just the prefab, so Amount 1 and CanGrow true are the record's own defaults,
  // left untouched by the codec.
  EXPECT_EQ(pool.Amount, 1);
  EXPECT_TRUE(pool.CanGrow);
  PoolParticleData effects;
  ASSERT_TRUE(runtime::FieldCodec<PoolParticleData>::Read(runtime::Json::parse("{}"), effects, context));
  // An empty object still reads successfully, and here the default Amount is 0, not the 1 of
  // PoolData.
  EXPECT_EQ(effects.Amount, 0);
}

}  // namespace
}  // namespace game::testing
