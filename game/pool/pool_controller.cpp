// Building the pools, takes and returns, pooled effects and the family-wide clearings.
#include "game/pool/pool_controller.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/core/game_density.h"
#include "game/diagnostics/debug.h"
#include "game/pool/pooled_object.h"
#include "game/util/singleton_scriptable_object.h"
#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene_loader.h"
#include "runtime/core/scene_manager.h"
#include "runtime/core/type_builder.h"
#include "runtime/fx/particle_system.h"

namespace game {
// Builds pools of objects and effects from a catalogue in Awake, then hands them out, takes them
// back and clears them. For objects the hierarchy is the record: a child of its pool's container
// is free, and whoever takes it must move it elsewhere. Take hands out the first child and Return
// appends at the end, so free objects are used in turn. Effects never leave their container this
// way; they stay active and are chosen by whether they are playing. Each pool also keeps handles
// to what it made, which is how a clearing finds objects that were moved away.
void PoolController::Describe(runtime::TypeBuilder<PoolController>& type) {
  type.Field("_poolCollection", &PoolController::_poolCollection)
      .Property("DefaultReturns", &PoolController::DefaultReturns)
      .Property("ObjectReturns", &PoolController::ObjectReturns)
      .Property("EffectReturns", &PoolController::EffectReturns)
      .Operation("ReturnAllDefaultPooledObjects", &PoolController::ReturnAllDefaultPooledObjects)
      .Operation("ReturnAllPooledObjects",
                 static_cast<void (PoolController::*)()>(&PoolController::ReturnAllPooledObjects))
      .Operation("ReturnAllPooledParticleSystems",
                 static_cast<void (PoolController::*)()>(&PoolController::ReturnAllPooledParticleSystems))
      .Operation("ReturnEverything", &PoolController::ReturnEverything);
}

void PoolController::Awake() {
  // A controller that does not get the claim builds nothing, so there is no second set of pools.
  if (!ClaimInstance(this)) return;
  BuildPools();
}

void PoolController::OnDestroy() { ReleaseInstance(this); }

// ---- building -------------------------------------------------------------------------------------------------

void PoolController::BuildPools() {
  // The game's one catalogue comes through the single-instance lookup; a scene of its own (a test, a benchmark)
  // may name another.
  const PoolCollection* collection =
      _poolCollection ? _poolCollection.Get() : &SingletonScriptableObject<PoolCollection>::Instance();
  // A denser round needs as many more of every world object, effect and pattern timer (the spawner's pace is
  // scaled too); the sound players stay as they are.
  const float density = GameDensity::Read();
  _poolDefaultDictionary.Reserve(collection->PooledDefaultDictionary.size());
  _poolDictionary.Reserve(collection->PooledObjectDictionary.size());
  _poolParticleDictionary.Reserve(collection->PooledEffectDictionary.size());

  for (const auto& entry : collection->PooledDefaultDictionary) {
    // Pools are looked up by type, so a type can have one pool only; the first entry in the
    // catalogue's order wins.
    if (!_poolDefaultDictionary.CanList(entry.Type)) {
      Debug::LogError(
          fmt::format("PoolController: default pool {} is listed twice or unknown; the later entry "
                      "is ignored",
                      DefaultFamily::TypeName(entry.Type)));
      continue;
    }
    const int32_t amount =
        entry.Type == DefaultType::AudioSource ? entry.Amount : GameDensity::Scale(entry.Amount, density);
    BuildPool(_poolDefaultDictionary.List(entry.Type), DefaultFamily::TypeName(entry.Type), entry.ObjectPrefab, amount,
              entry.CanGrow);
  }
  for (const auto& entry : collection->PooledObjectDictionary) {
    // Unassigned is a real value of this enumeration and the default of an entry whose type was
    // not set, so it is refused by name. The default family above has no such value.
    if (entry.Type == ObjectType::Unassigned || !_poolDictionary.CanList(entry.Type)) {
      Debug::LogError(
          fmt::format("PoolController: object pool {} is listed twice, unassigned or unknown; the "
                      "entry is ignored",
                      ObjectFamily::TypeName(entry.Type)));
      continue;
    }
    Pool& pool = _poolDictionary.List(entry.Type);
    BuildPool(pool, ObjectFamily::TypeName(entry.Type), entry.ObjectPrefab, GameDensity::Scale(entry.Amount, density),
              runtime::HasFlag(entry.ConfigurationFlags, PooledObjectFlags::CanGrow));
    // Matters only to the clearing of the whole object family; clearing this one type by name
    // still returns its objects.
    pool.excludeFromReturnAll =
        runtime::HasFlag(entry.ConfigurationFlags, PooledObjectFlags::ExcludeFromReturnAllObjects);
  }
  for (const auto& entry : collection->PooledEffectDictionary) {
    if (entry.Type == EffectType::Unassigned || !_poolParticleDictionary.CanList(entry.Type)) {
      Debug::LogError(
          fmt::format("PoolController: effect pool {} is listed twice, unassigned or unknown; the "
                      "entry is ignored",
                      EffectFamily::TypeName(entry.Type)));
      continue;
    }
    EffectPool& effectPool = _poolParticleDictionary.List(entry.Type);
    effectPool.typeName = EffectFamily::TypeName(entry.Type);
    effectPool.prefab = entry.EffectPrefab;
    // Made before the template is checked, so even a pool that stays empty is listed and has its
    // container.
    effectPool.container = MakeContainer(effectPool.typeName + " Particle Container")->Handle();
    if (!HasTemplate(effectPool.prefab, effectPool.typeName)) continue;
    const int32_t amount = GameDensity::Scale(entry.Amount, density);
    // A negative amount cast to size_t would ask for an enormous reserve, hence the clamp: -3
    // reserves 4 and the loop below makes none. The extra 4 leave room for effects added when all
    // are busy.
    effectPool.effects.reserve(static_cast<size_t>(std::max(amount, 0)) + 4);
    for (int32_t i = 0; i < amount; ++i) {
      // The next copies come from the same template and would fail the same way, so the first
      // failure ends the loop.
      if (MakeEffect(effectPool) == nullptr) break;
    }
  }
}

// Makes the container first and then the starting objects, all of them free. The pool has to be
// listed already, since it is filled in place.
void PoolController::BuildPool(Pool& pool, const std::string& typeName, const std::string& prefab, int32_t amount,
                               bool canGrow) {
  pool.typeName = typeName;
  pool.prefab = prefab;
  pool.canGrow = canGrow;
  pool.container = MakeContainer(typeName + " Container")->Handle();
  if (!HasTemplate(prefab, typeName)) {
    // Without a template growth cannot work; with the flag off, Take gives null at once instead of
    // trying to build on each request.
    pool.canGrow = false;
    return;
  }
  // Only reserves memory and limits nothing: an amount of 10 reserves 18 in a pool that can grow
  // and 10 in one that cannot.
  pool.objects.reserve(static_cast<size_t>(std::max(amount, 0)) + (canGrow ? 8 : 0));
  for (int32_t i = 0; i < amount; ++i) {
    if (MakeObject(pool) == nullptr) break;
  }
}

runtime::GameObject* PoolController::MakeContainer(const std::string& name) {
  runtime::GameObject* container = runtime::Engine::Current().CreateObject(name, &Object());
  // Keeps the containers in the order they were made, which is the order of the catalogue.
  container->SetAsLastSibling();
  return container;
}

bool PoolController::HasTemplate(const std::string& prefab, const std::string& typeName) const {
  // An empty name is refused before the lookup and reported like a name that is not found.
  if (!prefab.empty() && runtime::Engine::Current().Scenes().Templates().Find(prefab) != nullptr) return true;
  Debug::LogError(
      fmt::format("PoolController: no template \"{}\" for the {} pool; the pool stays empty", prefab, typeName));
  return false;
}

// Serves both the first filling and later growth. The new object starts out as a child of the
// container, which means free, so a caller that wants it must still move it out.
runtime::GameObject* PoolController::MakeObject(Pool& pool) {
  runtime::Engine& engine = runtime::Engine::Current();
  runtime::GameObject* container = pool.container.Get();
  if (container == nullptr) return nullptr;
  runtime::GameObject* object =
      runtime::SceneLoader::Instantiate(engine, engine.Scenes().Templates(), pool.prefab, container);
  if (object == nullptr) {
    // A template that cannot be built will not build on the next try either.
    pool.canGrow = false;
    return nullptr;
  }
  // The number is the object's index in pool.objects, taken before it is added: the first is (0),
  // the fourth (3).
  object->SetName(fmt::format("Pool {} ({})", pool.typeName, pool.objects.size()));
  // Free objects must be inactive, because ReturnAll takes an active one to be in use.
  object->SetActive(false);
  // The list holds taken and free objects alike, and ReturnAll reaches only what is in it.
  pool.objects.push_back(object->Handle());
  return object;
}

runtime::ParticleSystem* PoolController::MakeEffect(EffectPool& effectPool) {
  runtime::Engine& engine = runtime::Engine::Current();
  runtime::GameObject* container = effectPool.container.Get();
  if (container == nullptr) return nullptr;
  runtime::GameObject* object =
      runtime::SceneLoader::Instantiate(engine, engine.Scenes().Templates(), effectPool.prefab, container);
  if (object == nullptr) return nullptr;
  auto* effect = object->GetComponent<runtime::ParticleSystem>();
  if (effect == nullptr) {
    Debug::LogError(fmt::format("PoolController: template \"{}\" of the {} effect pool has no particle effect",
                                effectPool.prefab, effectPool.typeName));
    // Without this the useless copy would stay behind in the container, with no handle in the pool
    // leading to it.
    engine.Destroy(object);
    return nullptr;
  }
  object->SetName(fmt::format("Pool Particle System {} ({})", effectPool.typeName, effectPool.effects.size()));
  // Made active, so it must not start on its own: a pooled effect plays only when asked.
  effect->SetPlayOnAwake(false);
  // Also wipes whatever the template may have started while it was being instantiated.
  effect->Stop(true, runtime::ParticleSystem::StopBehavior::StopEmittingAndClear);
  // Idle effects stay active, unlike idle objects; PlayParticleSystemAtLocation tells them apart
  // by IsPlaying alone.
  object->SetActive(true);
  effectPool.effects.emplace_back(effect);
  return effect;
}

// ---- takes and returns ----------------------------------------------------------------------------------------

runtime::GameObject* PoolController::Take(Pool* pool) {
  // The object is handed out still inside the container and is not marked in any way. Until the
  // caller gives it another parent, the next Take returns the same one.
  if (pool == nullptr) return nullptr;
  runtime::GameObject* container = pool->container.Get();
  if (container == nullptr) return nullptr;
  // Since returns go to the end, the object that has been free longest comes first: with A, B, C
  // free, taking A and returning it leaves B, C, A.
  if (container->ChildCount() > 0) return container->Child(0);
  if (!pool->canGrow) return nullptr;
  return MakeObject(*pool);
}

runtime::GameObject* PoolController::GetPooledObject(ObjectType poolType) {
  runtime::GameObject* object = Take(Find(poolType));
  if (object == nullptr) return nullptr;
  // Runs before the caller has placed or activated the object. An object without this component is
  // handed out as it is, and the default family has no such step.
  if (auto* pooled = object->GetComponent<PooledObject>()) pooled->Setup();
  return object;
}

runtime::GameObject* PoolController::GetPooledObject(DefaultType poolType) { return Take(Find(poolType)); }

void PoolController::Return(Pool* pool, runtime::GameObject* object) {
  // The pool must be the one the object came from; this is not checked, and with a wrong type the
  // object would be handed out later as one of the other kind. Returning an object twice only
  // moves it to the end of the queue again.
  if (pool == nullptr || object == nullptr || object->IsDestroyed()) return;
  runtime::GameObject* container = pool->container.Get();
  if (container == nullptr) return;
  if (object->ActiveSelf() && !object->ActiveInHierarchy()) {
    // Under an inactive parent it is not enabled now; moving it first would enable it only to disable it again.
    object->SetActive(false);
    object->SetParent(container);
    object->SetAsLastSibling();
    return;
  }
  object->SetParent(container);
  object->SetAsLastSibling();
  // Switched off last, so the object is already back in its container, and IsFree already says so,
  // when its components are disabled.
  object->SetActive(false);
}

void PoolController::ReturnPooledObject(ObjectType poolType, runtime::GameObject* tempGameObject) {
  Return(Find(poolType), tempGameObject);
}

void PoolController::ReturnPooledObject(DefaultType poolType, runtime::GameObject* tempGameObject) {
  Return(Find(poolType), tempGameObject);
}

// Looks at the parent alone, not at whether the object is active. An object just taken but not yet
// moved out therefore still counts as free.
bool PoolController::IsFreeIn(const Pool* pool, const runtime::GameObject* object) const {
  return pool != nullptr && object != nullptr && object->Parent() != nullptr &&
         object->Parent()->Handle() == pool->container;
}

bool PoolController::IsFree(ObjectType poolType, const runtime::GameObject* object) const {
  return IsFreeIn(Find(poolType), object);
}

bool PoolController::IsFree(DefaultType poolType, const runtime::GameObject* object) const {
  return IsFreeIn(Find(poolType), object);
}

// ---- effects --------------------------------------------------------------------------------------------------

void PoolController::PlayParticleSystemAtLocation(EffectType poolParticleType, runtime::Vec3 targetPosition) {
  EffectPool* effectPool = Find(poolParticleType);
  if (effectPool == nullptr) return;
  for (const auto& handle : effectPool->effects) {
    runtime::ParticleSystem* effect = handle.Get();
    // Skips effects whose object is gone as well as busy ones; the first idle one in the list is
    // used.
    if (effect == nullptr || effect->IsPlaying()) continue;
    // Moved before it plays, so that the first particles already appear at the target.
    effect->GetTransform().SetPosition(targetPosition);
    effect->Play(true);
    return;
  }
  // Every effect is busy: this request plays nothing, and the next one finds the new idle effect.
  if (runtime::Engine::Current().Scenes().Templates().Find(effectPool->prefab) != nullptr) MakeEffect(*effectPool);
}

// Stops the effects and removes their live particles at once. They are still in their container,
// so nothing has to be moved back, and all of them are idle for the next request.
void PoolController::StopAll(EffectPool& effectPool) {
  for (const auto& handle : effectPool.effects) {
    if (runtime::ParticleSystem* effect = handle.Get()) {
      effect->Stop(true, runtime::ParticleSystem::StopBehavior::StopEmittingAndClear);
    }
  }
}

void PoolController::ReturnAllPooledParticleSystems(EffectType poolParticleType) {
  if (EffectPool* effectPool = Find(poolParticleType)) StopAll(*effectPool);
}

void PoolController::ReturnAllPooledParticleSystems() {
  // Counts calls, not effects: it rises even if nothing was playing, and clearing a single type
  // leaves it alone.
  ++effectReturns_;
  for (EffectPool& effectPool : _poolParticleDictionary.Pools()) StopAll(effectPool);
}

// ---- family-wide returns ----------------------------------------------------------------------------------------

void PoolController::ReturnAll(Pool& pool) {
  // Active itself means in use, even under an inactive parent: skipping it would lose it from the pool for good.
  for (runtime::ObjectHandle handle : pool.objects) {
    runtime::GameObject* object = handle.Get();
    // Objects already inactive are passed over, so the free ones keep their order and the returned
    // ones line up behind them.
    if (object != nullptr && object->ActiveSelf()) Return(&pool, object);
  }
}

void PoolController::ReturnAllPooledObjects(ObjectType poolType) {
  if (Pool* pool = Find(poolType)) ReturnAll(*pool);
}

void PoolController::ReturnAllPooledObjects(DefaultType poolType) {
  if (Pool* pool = Find(poolType)) ReturnAll(*pool);
}

void PoolController::ReturnAllPooledObjects() {
  ++objectReturns_;
  for (Pool& pool : _poolDictionary.Pools()) {
    // An excluded pool keeps its objects out until its type is cleared by name or they are
    // returned one by one.
    if (!pool.excludeFromReturnAll) ReturnAll(pool);
  }
}

void PoolController::ReturnAllDefaultPooledObjects() {
  ++defaultReturns_;
  for (Pool& pool : _poolDefaultDictionary.Pools()) ReturnAll(pool);
}

// Goes through the three family clearings, so each of their counters rises by one and excluded
// object pools are left alone here too.
void PoolController::ReturnEverything() {
  ReturnAllDefaultPooledObjects();
  ReturnAllPooledObjects();
  ReturnAllPooledParticleSystems();
}

// ---- inspection -------------------------------------------------------------------------------------------------

std::vector<runtime::GameObject*> PoolController::Objects(const Pool* pool) {
  std::vector<runtime::GameObject*> objects;
  if (pool == nullptr) return objects;
  // A destroyed object leaves a null in the result instead of being dropped, so positions still
  // match the numbers in the object names. Callers have to check for null.
  for (runtime::ObjectHandle handle : pool->objects) objects.push_back(handle.Get());
  return objects;
}

std::vector<runtime::GameObject*> PoolController::PooledObjects(ObjectType poolType) const {
  return Objects(Find(poolType));
}

std::vector<runtime::GameObject*> PoolController::PooledObjects(DefaultType poolType) const {
  return Objects(Find(poolType));
}

std::vector<runtime::ParticleSystem*> PoolController::PooledEffects(EffectType poolParticleType) const {
  std::vector<runtime::ParticleSystem*> effects;
  if (const EffectPool* effectPool = Find(poolParticleType)) {
    // Nulls are kept here as well, for effects that no longer exist.
    for (const auto& handle : effectPool->effects) effects.push_back(handle.Get());
  }
  return effects;
}

// Null means either that the type has no pool or that the container itself is gone.
runtime::GameObject* PoolController::Container(ObjectType poolType) const {
  const Pool* pool = Find(poolType);
  return pool != nullptr ? pool->container.Get() : nullptr;
}

runtime::GameObject* PoolController::Container(DefaultType poolType) const {
  const Pool* pool = Find(poolType);
  return pool != nullptr ? pool->container.Get() : nullptr;
}

runtime::GameObject* PoolController::Container(EffectType poolParticleType) const {
  const EffectPool* effectPool = Find(poolParticleType);
  return effectPool != nullptr ? effectPool->container.Get() : nullptr;
}

FAIRWAY_REGISTER_COMPONENT(PoolController);

}  // namespace game
