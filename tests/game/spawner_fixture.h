// A small spawner scene of our own: pools of probe entities, warning indicators and pattern timers, the asset
// registry over pattern and entity files the test writes, and a spawn controller with four spawn points.
#pragma once

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "game/pool/pool_controller.h"
#include "game/pool/pooled_object.h"
#include "game/spawner/pattern_spawn_timer.h"
#include "game/spawner/spawn_controller.h"
#include "runtime/core/game_object.h"
#include "runtime/core/transform.h"
#include "runtime/physics/physics_system.h"
#include "tests/game/pool_asset_folder.h"

namespace game::testing {

// A pooled entity that remembers where it was put; it stands for a ball, a goose, a crocodile or a swing.
class SpawnProbe : public PooledObject {
 public:
  static void Describe(runtime::TypeBuilder<SpawnProbe>& type);
  void Setup() override {}
  // Goes back under its own _objectType rather than a fixed one, so this single class can serve
  // the ball, attack, goose and crocodile pools alike.
  void ReturnToPool() override { PoolController::Instance()->ReturnPooledObject(_objectType, &Object()); }
};

// A test first changes entities_ if it needs to, then calls Load, which writes the three data
// files, builds the scene as JSON text and fills spawner_ and pool_. Out, OutCount and
// RunningTimers read through pool_, so they may run only after a Load that succeeded.
class SpawnerFixture : public AssetFolderFixture {
 protected:
  using ObjectType = PoolController::ObjectType;
  using PatternType = SpawnController::PatternType;

  // Four spawn points at (-10, 0), (10, 0), (0, 8), (0, -8), scattered by `radius`; `fields` adds controller fields.
  void Load(const std::string& patterns, const std::string& fields = "", const std::string& radius = "[0, 0]") {
    lines_.clear();  // the log of this scene only, also when a table runs several
    Engine().AddSystem(std::make_unique<runtime::PhysicsSystem>())->SetGravity({0, 0});
    // The data files have to be on disk before LoadScene, because the scene's pool and asset
    // controllers name them by path.
    WriteAsset("data/patterns.json", patterns);
    WriteAsset("data/entities.json", entities_);
    WriteAsset("data/pools.json", R"({
      "PooledDefaultDictionary": [{"Type": "PatternSpawnTimer", "ObjectPrefab": "Timer", "Amount": 2}],
      "PooledObjectDictionary": [
        {"Type": "GolfBall", "ObjectPrefab": "Ball", "Amount": 4, "ConfigurationFlags": ["CanGrow"]},
        {"Type": "PlayerAttack", "ObjectPrefab": "Attack", "Amount": 2, "ConfigurationFlags": ["CanGrow"]},
        {"Type": "Goose", "ObjectPrefab": "Goose", "Amount": 2, "ConfigurationFlags": ["CanGrow"]},
        {"Type": "Crocodile", "ObjectPrefab": "Crocodile", "Amount": 2, "ConfigurationFlags": ["CanGrow"]},
        {"Type": "WarningIndicator", "ObjectPrefab": "Indicator", "Amount": 2, "ConfigurationFlags": ["CanGrow"]}]})");
    // Entries and child objects are built in one loop so that their numbers agree: i = 2 gives the
    // entry SpawnPoint3 with the path "SpawnController/Spawnpoint (3)" and the child "Spawnpoint
    // (3)" at [0, 8]. If the two drifted apart, an entry would name a child that does not exist.
    std::vector<std::string> points;
    const char* places[] = {"[-10, 0]", "[10, 0]", "[0, 8]", "[0, -8]"};
    std::string children;
    for (int i = 0; i < 4; ++i) {
      // Doubled braces are literal braces to fmt. `radius` is pasted in without quotes, so it must
      // itself be valid JSON, such as "[0, 0]".
      points.push_back(fmt::format(R"json({{"_spawnPointType": "SpawnPoint{0}", "_spawnPointTransform":
        "SpawnController/Spawnpoint ({0})", "SpawnpointRadiusRange": {1}}})json",
                                   i + 1, radius));
      children += fmt::format(R"json({}{{"name": "Spawnpoint ({})", "position": {}}})json", i > 0 ? ", " : "", i + 1,
                              places[i]);
    }
    // The bare placeholders take, in this order, the spawn point entries, the extra controller
    // fields and the child objects. `fields` is JSON member text without a leading comma: the
    // comma is added here, and an empty string adds nothing.
    LoadScene(fmt::format(R"({{
      "layers": ["Default", "Ball"],
      "templates": [
        {{"name": "Ball", "layer": "Ball", "components": [{{"type": "SpawnProbe", "ObjectType": "GolfBall"}},
          {{"type": "Rigidbody2D", "bodyType": "Kinematic"}}, {{"type": "CircleCollider2D", "isTrigger": true, "radius": 0.2}}]}},
        {{"name": "Attack", "components": [{{"type": "SpawnProbe", "ObjectType": "PlayerAttack"}}]}},
        {{"name": "Goose", "components": [{{"type": "SpawnProbe", "ObjectType": "Goose"}}]}},
        {{"name": "Crocodile", "components": [{{"type": "SpawnProbe", "ObjectType": "Crocodile"}}]}},
        {{"name": "Indicator", "components": [{{"type": "WarningIndicator", "ObjectType": "WarningIndicator"}}]}},
        {{"name": "Timer", "components": [{{"type": "PatternSpawnTimer"}}]}}],
      "objects": [
        {{"name": "PoolController", "components": [{{"type": "PoolController", "_poolCollection": "data/pools.json"}}]}},
        {{"name": "AssetController", "components": [{{"type": "AssetController", "PatternAsset": "data/patterns.json",
          "EntityAsset": "data/entities.json"}}]}},
        {{"name": "SpawnController", "components": [{{"type": "SpawnController", "_basePatternSpawnRate": 100,
          "_spawnPointDataList": [{}]{}}}], "children": [{}]}}]}})",
                          fmt::join(points, ", "), fields.empty() ? "" : ", " + fields, children));
    spawner_ = SpawnController::Instance();
    pool_ = PoolController::Instance();
    // A failed ASSERT leaves only Load, not the test that called it, so the pointers may still be
    // null when the test goes on.
    ASSERT_NE(spawner_, nullptr);
    ASSERT_NE(pool_, nullptr);
    Step();
  }

  // The pool's objects of the type that are out on the field.
  std::vector<runtime::GameObject*> Out(ObjectType type) const {
    // The pool's list holds idle objects as well as those in use, so the active flag tells them
    // apart. ActiveSelf is the object's own flag and ignores its parents.
    std::vector<runtime::GameObject*> out;
    for (runtime::GameObject* object : pool_->PooledObjects(type)) {
      if (object->ActiveSelf()) out.push_back(object);
    }
    return out;
  }
  size_t OutCount(ObjectType type) const { return Out(type).size(); }
  std::vector<PatternSpawnTimer*> RunningTimers() const {
    std::vector<PatternSpawnTimer*> timers;
    for (runtime::GameObject* object : pool_->PooledObjects(PoolController::DefaultType::PatternSpawnTimer)) {
      if (object->ActiveSelf()) timers.push_back(object->GetComponent<PatternSpawnTimer>());
    }
    return timers;
  }
  int CountLogged(const std::string& part) const {
    int count = 0;
    // Counts lines, not occurrences: a line that holds `part` twice adds one, and an empty `part`
    // matches every line.
    for (const auto& line : lines_) count += line.text.find(part) != std::string::npos ? 1 : 0;
    return count;
  }

  // A test may change the entity table before it loads.
  std::string entities_ = R"({"EntityDataDictionary": {
      "GolfBall": {"ObjectType": "GolfBall"}, "PlayerAttack": {"ObjectType": "PlayerAttack"},
      "Goose": {"ObjectType": "Goose"}, "Crocodile": {"ObjectType": "Crocodile"}}})";
  SpawnController* spawner_ = nullptr;
  PoolController* pool_ = nullptr;
};

}  // namespace game::testing
