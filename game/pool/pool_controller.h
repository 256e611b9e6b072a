// The object pool: builds every pool from the catalogue at creation, hands objects out by type, takes them back,
// plays pooled particle effects and clears whole families of pools when a state change asks for it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/pool/pool_collection.h"
#include "game/pool/pool_family.h"
#include "runtime/core/asset_ref.h"
#include "runtime/core/component.h"
#include "runtime/core/math_types.h"
#include "runtime/core/singleton.h"
#include "runtime/core/type_builder_fwd.h"

namespace runtime {
class ParticleSystem;
}

namespace game {

class PoolController : public runtime::Component, public runtime::Singleton<PoolController> {
 public:
  using ObjectType = PoolCollection::ObjectType;
  using EffectType = PoolCollection::EffectType;
  using DefaultType = PoolCollection::DefaultType;
  using PooledObjectFlags = PoolCollection::PooledObjectFlags;

  static void Describe(runtime::TypeBuilder<PoolController>& type);

  // The object comes back inactive and still in its container; it stays the next one handed out until the
  // caller moves it out. Null when the pool is empty and may not grow, or the catalogue has no such pool.
  runtime::GameObject* GetPooledObject(ObjectType poolType);
  runtime::GameObject* GetPooledObject(DefaultType poolType);
  void ReturnPooledObject(ObjectType poolType, runtime::GameObject* tempGameObject);
  void ReturnPooledObject(DefaultType poolType, runtime::GameObject* tempGameObject);
  void PlayParticleSystemAtLocation(EffectType poolParticleType, runtime::Vec3 targetPosition);

  void ReturnAllPooledObjects(ObjectType poolType);
  void ReturnAllPooledObjects(DefaultType poolType);
  void ReturnAllPooledObjects();
  void ReturnAllDefaultPooledObjects();
  void ReturnAllPooledParticleSystems(EffectType poolParticleType);
  void ReturnAllPooledParticleSystems();
  void ReturnEverything();

  // Free exactly when it sits in its pool's container.
  bool IsFree(ObjectType poolType, const runtime::GameObject* object) const;
  bool IsFree(DefaultType poolType, const runtime::GameObject* object) const;
  // Every object ever made for the pool, free or taken; empty for a pool the catalogue lacks.
  std::vector<runtime::GameObject*> PooledObjects(ObjectType poolType) const;
  std::vector<runtime::GameObject*> PooledObjects(DefaultType poolType) const;
  std::vector<runtime::ParticleSystem*> PooledEffects(EffectType poolParticleType) const;
  runtime::GameObject* Container(ObjectType poolType) const;
  runtime::GameObject* Container(DefaultType poolType) const;
  runtime::GameObject* Container(EffectType poolParticleType) const;

  // How often each family was cleared, for traces of the state machine.
  int32_t DefaultReturns() const { return defaultReturns_; }
  int32_t ObjectReturns() const { return objectReturns_; }
  int32_t EffectReturns() const { return effectReturns_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // One object or default pool at run time: the catalogue stays read-only, its state lives here.
  struct Pool {
    std::string typeName;
    std::string prefab;
    bool canGrow = false;
    bool excludeFromReturnAll = false;
    runtime::ObjectHandle container;
    std::vector<runtime::ObjectHandle> objects;
  };
  struct EffectPool {
    std::string typeName;
    std::string prefab;
    runtime::ObjectHandle container;
    std::vector<runtime::Handle<runtime::ParticleSystem>> effects;
  };

  void BuildPools();
  void BuildPool(Pool& pool, const std::string& typeName, const std::string& prefab, int32_t amount, bool canGrow);
  runtime::GameObject* MakeObject(Pool& pool);
  runtime::ParticleSystem* MakeEffect(EffectPool& effectPool);
  runtime::GameObject* MakeContainer(const std::string& name);
  bool HasTemplate(const std::string& prefab, const std::string& typeName) const;

  runtime::GameObject* Take(Pool* pool);
  void Return(Pool* pool, runtime::GameObject* object);
  void ReturnAll(Pool& pool);
  void StopAll(EffectPool& effectPool);
  bool IsFreeIn(const Pool* pool, const runtime::GameObject* object) const;
  static std::vector<runtime::GameObject*> Objects(const Pool* pool);

  using DefaultFamily = PoolFamily<DefaultType, Pool, PoolCollection::kDefaultTypeCount>;
  using ObjectFamily = PoolFamily<ObjectType, Pool, PoolCollection::kObjectTypeCount>;
  using EffectFamily = PoolFamily<EffectType, EffectPool, PoolCollection::kEffectTypeCount>;

  Pool* Find(ObjectType type) { return _poolDictionary.Find(type); }
  Pool* Find(DefaultType type) { return _poolDefaultDictionary.Find(type); }
  EffectPool* Find(EffectType type) { return _poolParticleDictionary.Find(type); }
  const Pool* Find(ObjectType type) const { return _poolDictionary.Find(type); }
  const Pool* Find(DefaultType type) const { return _poolDefaultDictionary.Find(type); }
  const EffectPool* Find(EffectType type) const { return _poolParticleDictionary.Find(type); }

  runtime::AssetRef<PoolCollection> _poolCollection;

  DefaultFamily _poolDefaultDictionary{"default"};
  ObjectFamily _poolDictionary{"object"};
  EffectFamily _poolParticleDictionary{"effect"};

  int32_t defaultReturns_ = 0;
  int32_t objectReturns_ = 0;
  int32_t effectReturns_ = 0;
};

}  // namespace game
