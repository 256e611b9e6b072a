// The object pool: building from the catalogue, takes, returns, growth, family clearings and pooled effects.
#include "game/pool/pool_controller.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/pool/pooled_object.h"
#include "runtime/fx/effects_system.h"
#include "runtime/fx/particle_system.h"
#include "tests/game/pool_asset_folder.h"

namespace game::testing {

// A pooled world object that counts what the pool does to it.
class PoolProbe : public PooledObject {
 public:
  // Adds no fields of its own. The base brings in what PooledObject describes, so the template
  // below can set "ObjectType" on a probe.
  static void Describe(runtime::TypeBuilder<PoolProbe>& type) { type.Base<PooledObject>(); }
  void Setup() override { ++setups; }
  // Returns under _objectType, which the Probe template sets to Coin. The tests call this directly
  // only on a coin; the goose goes back through the pool with its type spelled out.
  void ReturnToPool() override { PoolController::Instance()->ReturnPooledObject(_objectType, &Object()); }
  int setups = 0;
  // Counted through the engine's own callbacks, so a return that briefly re-enabled an object
  // would show up here even if it ended inactive.
  int enables = 0;
  int disables = 0;

 protected:
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};
// The scene text names the component by the string "PoolProbe", so the type has to be registered
// before a test loads that text.
FAIRWAY_REGISTER_COMPONENT(PoolProbe);

namespace {

using ObjectType = PoolController::ObjectType;
using DefaultType = PoolController::DefaultType;
using EffectType = PoolController::EffectType;

// One pool for each behaviour under test: Coin is fixed at 3, Goose starts at 2 and may grow, Egg
// is left out of the general clearing. The default family states growth as a plain "CanGrow"
// value, the object family as an entry in a flag list.
constexpr const char* kCatalogue = R"({
  "PooledDefaultDictionary": [{"Type": "PatternSpawnTimer", "ObjectPrefab": "Probe", "Amount": 2, "CanGrow": false}],
  "PooledObjectDictionary": [
    {"Type": "Coin", "ObjectPrefab": "Probe", "Amount": 3},
    {"Type": "Goose", "ObjectPrefab": "Probe", "Amount": 2, "ConfigurationFlags": ["CanGrow"]},
    {"Type": "Egg", "ObjectPrefab": "Probe", "Amount": 2, "ConfigurationFlags": ["ExcludeFromReturnAllObjects"]}],
  "PooledEffectDictionary": [{"Type": "CoinPickup", "EffectPrefab": "Spark", "Amount": 2}]})";

// Spark emits its four particles at time 0 and they live 0.3 s, so an effect is busy straight
// after a request and over soon afterwards. World/Enemies gives taken objects a parent outside the
// pool.
constexpr const char* kScene = R"({
  "templates": [
    {"name": "Probe", "components": [{"type": "PoolProbe", "ObjectType": "Coin"}]},
    {"name": "Spark", "components": [{"type": "ParticleSystem", "duration": 0.2, "startLifetime": [0.3, 0.3],
                                      "bursts": [{"time": 0, "count": 4}]}]}],
  "objects": [
    {"name": "PoolController", "components": [{"type": "PoolController", "_poolCollection": "data/pools.json"}]},
    {"name": "World", "children": [{"name": "Enemies"}]}]})";

class PoolTest : public AssetFolderFixture {
 protected:
  // The catalogue has to be on disk before the scene loads, because the pools are used right after
  // LoadScene without a frame in between.
  void Load(const std::string& catalogue = kCatalogue) {
    Engine().AddSystem(std::make_unique<runtime::EffectsSystem>());
    WriteAsset("data/pools.json", catalogue);
    LoadScene(kScene);
    pool_ = PoolController::Instance();
    ASSERT_NE(pool_, nullptr);
    enemies_ = Engine().Find("World/Enemies");
  }
  // Takes an object and places it in the world, as a spawner does.
  runtime::GameObject* Place(ObjectType type) {
    runtime::GameObject* object = pool_->GetPooledObject(type);
    if (object != nullptr) {
      // Leaving the container is what marks the object as taken. It is moved while still inactive,
      // so it is first enabled under its new parent.
      object->SetParent(enemies_);
      object->SetActive(true);
    }
    return object;
  }
  // Needs a non-null object built from the Probe template; there is no check for a missing
  // component.
  static PoolProbe& Probe(runtime::GameObject* object) { return *object->GetComponent<PoolProbe>(); }
  // Names come in child order, so comparing the list checks the order of building as well as the
  // names.
  std::vector<std::string> ChildNames(runtime::GameObject* parent) const {
    std::vector<std::string> names;
    for (size_t i = 0; i < parent->ChildCount(); ++i) names.push_back(parent->Child(i)->Name());
    return names;
  }

  // Both pointers are borrowed from the engine's scene. TearDown destroys the engine, so they are
  // stale until Load sets them again.
  PoolController* pool_ = nullptr;
  runtime::GameObject* enemies_ = nullptr;
};

TEST_F(PoolTest, Pool_BuildsNamedContainersAndObjectsInCatalogueOrder) {
  Load();
  // Families are built as defaults, objects, then effects, and within a family in the order of the
  // catalogue's entries.
  EXPECT_EQ(ChildNames(&pool_->Object()),
            (std::vector<std::string>{"PatternSpawnTimer Container", "Coin Container", "Goose Container",
                                      "Egg Container", "CoinPickup Particle Container"}));
  EXPECT_EQ(ChildNames(pool_->Container(ObjectType::Coin)),
            (std::vector<std::string>{"Pool Coin (0)", "Pool Coin (1)", "Pool Coin (2)"}));
  for (runtime::GameObject* coin : pool_->PooledObjects(ObjectType::Coin)) {
    EXPECT_FALSE(coin->ActiveSelf()) << coin->Name();
    EXPECT_TRUE(pool_->IsFree(ObjectType::Coin, coin));
  }
  EXPECT_EQ(ChildNames(pool_->Container(EffectType::CoinPickup)),
            (std::vector<std::string>{"Pool Particle System CoinPickup (0)", "Pool Particle System CoinPickup (1)"}));
  // Effects idle differently from objects: their game objects stay active in the container, so
  // whether one is free shows in IsPlaying and not in the active flag.
  for (runtime::ParticleSystem* effect : pool_->PooledEffects(EffectType::CoinPickup)) {
    EXPECT_TRUE(effect->Object().ActiveInHierarchy());
    EXPECT_FALSE(effect->IsPlaying()) << "a pooled effect waits to be asked";
  }
}

TEST_F(PoolTest, Pool_FixedPoolRunsOutAndHandsBackTheReturnedObject) {
  Load();
  std::array<runtime::GameObject*, 3> taken{};
  for (auto& object : taken) {
    object = Place(ObjectType::Coin);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(Probe(object).setups, 1);
  }
  EXPECT_EQ(taken[0]->Name(), "Pool Coin (0)");
  // Coin has no CanGrow flag, so the fourth take yields null and the pool still holds three.
  EXPECT_EQ(pool_->GetPooledObject(ObjectType::Coin), nullptr);
  EXPECT_EQ(pool_->PooledObjects(ObjectType::Coin).size(), 3u);

  Probe(taken[1]).ReturnToPool();
  EXPECT_FALSE(taken[1]->ActiveSelf());
  EXPECT_TRUE(pool_->IsFree(ObjectType::Coin, taken[1]));
  // The other two coins are still out, so the returned one is the only candidate. Its count
  // reaches 2 because Setup runs on each take, not once when the object is built.
  EXPECT_EQ(Place(ObjectType::Coin), taken[1]);
  EXPECT_EQ(Probe(taken[1]).setups, 2);
}

TEST_F(PoolTest, Pool_TakeLeftInTheContainerIsHandedOutAgain) {
  Load();
  runtime::GameObject* first = pool_->GetPooledObject(ObjectType::Coin);
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->ActiveSelf());
  // A take alone reserves nothing: the object stays free until it leaves the container. A caller
  // must reparent it before asking again, or two users would share one object.
  EXPECT_EQ(pool_->GetPooledObject(ObjectType::Coin), first);
}

TEST_F(PoolTest, Pool_ObjectsComeOutInTheOrderTheyWereReturned) {
  Load();
  runtime::GameObject* a = Place(ObjectType::Coin);
  runtime::GameObject* b = Place(ObjectType::Coin);
  runtime::GameObject* c = Place(ObjectType::Coin);
  // Returned as c, a, b, which differs from the order of taking, so the takes below can only match
  // if each return goes to the back of the queue.
  pool_->ReturnPooledObject(ObjectType::Coin, c);
  pool_->ReturnPooledObject(ObjectType::Coin, a);
  pool_->ReturnPooledObject(ObjectType::Coin, b);
  EXPECT_EQ(Place(ObjectType::Coin), c);
  EXPECT_EQ(Place(ObjectType::Coin), a);
  EXPECT_EQ(Place(ObjectType::Coin), b);
}

TEST_F(PoolTest, Pool_ReturningTwiceOnlyMovesTheObjectToTheBack) {
  Load();
  runtime::GameObject* a = Place(ObjectType::Coin);
  // Read after placing, so switches made while the pool was being built do not count.
  const int disablesBefore = Probe(a).disables;
  pool_->ReturnPooledObject(ObjectType::Coin, a);
  pool_->ReturnPooledObject(ObjectType::Coin, a);
  runtime::GameObject* container = pool_->Container(ObjectType::Coin);
  EXPECT_EQ(container->ChildCount(), 3u);
  // Three coins exist, so index 2 is the back of the container. The second return finds the coin
  // already inactive, hence one disable and not two.
  EXPECT_EQ(container->Child(2), a);
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_EQ(Probe(a).disables, disablesBefore + 1);
}

TEST_F(PoolTest, Pool_GrowingPoolMakesTheNextNumberAndSetsItUp) {
  Load();
  Place(ObjectType::Goose);
  Place(ObjectType::Goose);
  runtime::GameObject* grown = Place(ObjectType::Goose);
  ASSERT_NE(grown, nullptr);
  // The catalogue made numbers 0 and 1, so the third take creates number 2 and, like any other
  // object take, runs Setup on it.
  EXPECT_EQ(grown->Name(), "Pool Goose (2)");
  EXPECT_EQ(Probe(grown).setups, 1);
  EXPECT_EQ(pool_->PooledObjects(ObjectType::Goose).size(), 3u);
  pool_->ReturnPooledObject(ObjectType::Goose, grown);
  EXPECT_EQ(Place(ObjectType::Goose), grown) << "growth is never undone, and a free object goes out first";
  EXPECT_EQ(pool_->PooledObjects(ObjectType::Goose).size(), 3u);
}

// The caller of a default pool gets the object with Setup not yet run. Neither timer is activated
// here: moving both out of the container is enough to use up the pool of two.
TEST_F(PoolTest, Pool_DefaultPoolLeavesSetUpToTheCallerAndHonoursItsGrowthSwitch) {
  Load();
  runtime::GameObject* a = pool_->GetPooledObject(DefaultType::PatternSpawnTimer);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(Probe(a).setups, 0);
  a->SetParent(enemies_);
  runtime::GameObject* b = pool_->GetPooledObject(DefaultType::PatternSpawnTimer);
  ASSERT_NE(b, nullptr);
  b->SetParent(enemies_);
  EXPECT_EQ(pool_->GetPooledObject(DefaultType::PatternSpawnTimer), nullptr);
}

TEST_F(PoolTest, Pool_FamilyClearingsReturnWhatTheyCover) {
  // Each row pairs one clearing call with the objects it should bring back; the captureless
  // lambdas convert to the plain function pointer.
  struct Case {
    const char* name;
    void (*clear)(PoolController&);
    bool coinBack, eggBack, timerBack;
  };
  // Egg is skipped by the general clearing and by ReturnEverything because of its exclusion flag,
  // yet comes back when its type is named.
  const std::array<Case, 5> cases{{
      {"all objects", [](PoolController& p) { p.ReturnAllPooledObjects(); }, true, false, false},
      {"one excluded type", [](PoolController& p) { p.ReturnAllPooledObjects(ObjectType::Egg); }, false, true, false},
      {"all defaults", [](PoolController& p) { p.ReturnAllDefaultPooledObjects(); }, false, false, true},
      {"one default type", [](PoolController& p) { p.ReturnAllPooledObjects(DefaultType::PatternSpawnTimer); }, false,
       false, true},
      {"everything", [](PoolController& p) { p.ReturnEverything(); }, true, false, true},
  }};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    // Every row needs full pools in a new engine. The framework has already run SetUp once and
    // runs TearDown once at the end, so this pair keeps the calls balanced.
    TearDown();
    SetUp();
    Load();
    runtime::GameObject* coin = Place(ObjectType::Coin);
    runtime::GameObject* egg = Place(ObjectType::Egg);
    // Place takes only object types, so the timer is moved and activated by hand.
    runtime::GameObject* timer = pool_->GetPooledObject(DefaultType::PatternSpawnTimer);
    timer->SetParent(enemies_);
    timer->SetActive(true);
    each.clear(*pool_);
    EXPECT_EQ(pool_->IsFree(ObjectType::Coin, coin), each.coinBack);
    EXPECT_EQ(coin->ActiveSelf(), !each.coinBack);
    EXPECT_EQ(pool_->IsFree(ObjectType::Egg, egg), each.eggBack);
    EXPECT_EQ(pool_->IsFree(DefaultType::PatternSpawnTimer, timer), each.timerBack);
  }
}

TEST_F(PoolTest, Pool_ObjectActiveUnderAnInactiveParentIsReturnedByTheClearing) {
  Load();
  runtime::GameObject* coin = Place(ObjectType::Coin);
  const int enablesBefore = Probe(coin).enables;
  // Switching off the parent leaves the coin's own flag set. That separates the two ways of asking
  // whether it is active, and the clearing has to go by the coin's own flag.
  Engine().Find("World")->SetActive(false);
  ASSERT_TRUE(coin->ActiveSelf());
  ASSERT_FALSE(coin->ActiveInHierarchy());

  pool_->ReturnAllPooledObjects();
  EXPECT_TRUE(pool_->IsFree(ObjectType::Coin, coin)) << "in use, not free: skipping it would lose it for good";
  EXPECT_FALSE(coin->ActiveSelf());
  // The coin must be switched off before it moves to the container; moved first, it could become
  // active there and fire OnEnable.
  EXPECT_EQ(Probe(coin).enables, enablesBefore) << "no enable on its way back";

  // The two coins that were never taken stand ahead of the returned one, so it comes out third.
  Place(ObjectType::Coin);
  Place(ObjectType::Coin);
  EXPECT_EQ(Place(ObjectType::Coin), coin);
}

TEST_F(PoolTest, Pool_ObjectSwitchedOffOutsideItsPoolIsLeftByTheClearing) {
  Load();
  runtime::GameObject* coin = Place(ObjectType::Coin);
  // Now the coin is neither free, being outside its container, nor in use by its own flag, so the
  // clearing passes it over.
  coin->SetActive(false);
  pool_->ReturnAllPooledObjects();
  EXPECT_FALSE(pool_->IsFree(ObjectType::Coin, coin));
}

TEST_F(PoolTest, Pool_EffectRequestWhenAllAreBusyAddsOneIdleEffect) {
  Load();
  // No frame runs between the requests, so the first effect is still busy when the second is asked
  // for, and both are busy at the third.
  pool_->PlayParticleSystemAtLocation(EffectType::CoinPickup, {1, 2, 0});
  pool_->PlayParticleSystemAtLocation(EffectType::CoinPickup, {3, 4, 0});
  auto effects = pool_->PooledEffects(EffectType::CoinPickup);
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_TRUE(effects[0]->IsPlaying());
  EXPECT_TRUE(effects[1]->IsPlaying());
  EXPECT_EQ(effects[1]->GetTransform().Position(), (runtime::Vec3{3, 4, 0}));

  pool_->PlayParticleSystemAtLocation(EffectType::CoinPickup, {5, 6, 0});
  // Read again because the pool has grown from two effects to three.
  effects = pool_->PooledEffects(EffectType::CoinPickup);
  ASSERT_EQ(effects.size(), 3u);
  EXPECT_EQ(effects[2]->Object().Name(), "Pool Particle System CoinPickup (2)");
  EXPECT_FALSE(effects[2]->IsPlaying()) << "the busy request plays nothing";
  EXPECT_NE(effects[2]->GetTransform().Position(), (runtime::Vec3{5, 6, 0}));

  // The effect added by the busy request is the only idle one, so this request is the first to
  // move and play it.
  pool_->PlayParticleSystemAtLocation(EffectType::CoinPickup, {7, 8, 0});
  EXPECT_TRUE(effects[2]->IsPlaying());
  EXPECT_EQ(effects[2]->GetTransform().Position(), (runtime::Vec3{7, 8, 0}));
}

TEST_F(PoolTest, Pool_EffectsFinishAndStoppingAllClearsTheirParticlesAtOnce) {
  Load();
  pool_->PlayParticleSystemAtLocation(EffectType::CoinPickup, {0, 0, 0});
  auto effects = pool_->PooledEffects(EffectType::CoinPickup);
  // The burst needs frames to emit; without them the count would be zero before the stop and the
  // check after it would prove nothing.
  Step(2);
  ASSERT_GT(effects[0]->ParticleCount(), 0);
  pool_->ReturnAllPooledParticleSystems();
  EXPECT_EQ(effects[0]->ParticleCount(), 0);
  EXPECT_FALSE(effects[0]->IsPlaying());
  // The object has to stay active, since the next request plays it without any step to switch it
  // back on.
  EXPECT_TRUE(effects[0]->Object().ActiveInHierarchy());

  pool_->PlayParticleSystemAtLocation(EffectType::CoinPickup, {0, 0, 0});
  EXPECT_TRUE(effects[0]->IsPlaying()) << "a stopped effect plays again at once";
  Step(40);
  EXPECT_FALSE(effects[0]->IsPlaying()) << "a finished effect is idle again";
}

TEST_F(PoolTest, Pool_SecondControllerRemovesItselfWithoutPools) {
  Load();
  // A frame before counting lets the first scene settle, so a difference in the count can only
  // come from the second controller.
  Step();
  const size_t objectsBefore = Engine().ObjectCount();
  LoadScene(R"({"objects": [{"name": "Later Pool",
      "components": [{"type": "PoolController", "_poolCollection": "data/pools.json"}]}]})");
  Step();
  EXPECT_EQ(Engine().Find("Later Pool"), nullptr);
  EXPECT_EQ(Engine().ObjectCount(), objectsBefore) << "no containers or objects were made for it";
  EXPECT_EQ(PoolController::Instance(), pool_);
}

TEST_F(PoolTest, Pool_CatalogueFaultsAreLoggedAndYieldNothing) {
  // CanGrow is set on purpose: with no template there is nothing to copy, so even a growing pool
  // gives null.
  Load(R"({"PooledObjectDictionary": [{"Type": "Coin", "ObjectPrefab": "Missing", "Amount": 2,
                                      "ConfigurationFlags": ["CanGrow"]}]})");
  EXPECT_TRUE(Logged("no template \"Missing\" for the Coin pool"));
  EXPECT_EQ(pool_->GetPooledObject(ObjectType::Coin), nullptr);

  // Bush has no catalogue entry. It is asked for twice so that the single log line counted below
  // shows the repeat was kept quiet.
  EXPECT_EQ(pool_->GetPooledObject(ObjectType::Bush), nullptr);
  pool_->GetPooledObject(ObjectType::Bush);
  pool_->PlayParticleSystemAtLocation(EffectType::EnemyHit, {0, 0, 0});
  int bushLines = 0;
  for (const auto& line : lines_) bushLines += line.text.find("no object pool Bush") != std::string::npos ? 1 : 0;
  EXPECT_EQ(bushLines, 1) << "a spawner asking every frame must not flood the log";
  EXPECT_TRUE(Logged("no effect pool EnemyHit"));
}

TEST_F(PoolTest, Pool_WithoutACatalogueEveryPoolIsEmptyAndClearingsStillCount) {
  Engine().AddSystem(std::make_unique<runtime::EffectsSystem>());
  // Load is not used because its scene names a catalogue. The return counters go up once per call
  // even though there is nothing to return.
  LoadScene(R"({"objects": [{"name": "PoolController", "components": [{"type": "PoolController"}]}]})");
  PoolController* pool = PoolController::Instance();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->GetPooledObject(ObjectType::Coin), nullptr);
  pool->ReturnEverything();
  EXPECT_EQ(pool->DefaultReturns(), 1);
  EXPECT_EQ(pool->ObjectReturns(), 1);
  EXPECT_EQ(pool->EffectReturns(), 1);
}

}  // namespace
}  // namespace game::testing
