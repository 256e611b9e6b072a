// The object pool: builds every pool from the catalogue at creation, hands objects out by type, takes them back,
// plays pooled particle effects and clears whole families of pools when a state change asks for it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/pool/pool_collection.h"
#include "runtime/core/asset_ref.h"
#include "runtime/core/component.h"
#include "runtime/core/math_types.h"
#include "runtime/core/singleton.h"
#include "runtime/core/type_builder.h"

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
  Pool* BuildPool(std::vector<Pool>& list, const std::string& typeName, const std::string& prefab, int32_t amount,
                  bool canGrow);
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
  // Logs the first lookup of a type the catalogue lacks; later ones stay quiet so a spawner cannot flood the log.
  template <class E, size_t N>
  void ReportMissing(std::array<bool, N>& reported, E type, const char* family);

  Pool* Find(ObjectType type);
  Pool* Find(DefaultType type);
  EffectPool* Find(EffectType type);
  const Pool* Find(ObjectType type) const { return const_cast<PoolController*>(this)->Find(type); }
  const Pool* Find(DefaultType type) const { return const_cast<PoolController*>(this)->Find(type); }
  const EffectPool* Find(EffectType type) const { return const_cast<PoolController*>(this)->Find(type); }

  runtime::AssetRef<PoolCollection> _poolCollection;

  // In catalogue order; the index arrays map an enumeration value to its pool (-1 for none).
  std::vector<Pool> _poolDefaultDictionary;
  std::vector<Pool> _poolDictionary;
  std::vector<EffectPool> _poolParticleDictionary;
  std::array<int32_t, PoolCollection::kDefaultTypeCount> defaultIndex_{};
  std::array<int32_t, PoolCollection::kObjectTypeCount> objectIndex_{};
  std::array<int32_t, PoolCollection::kEffectTypeCount> effectIndex_{};
  std::array<bool, PoolCollection::kDefaultTypeCount + 1> reportedDefault_{};
  std::array<bool, PoolCollection::kObjectTypeCount + 1> reportedObject_{};
  std::array<bool, PoolCollection::kEffectTypeCount + 1> reportedEffect_{};

  int32_t defaultReturns_ = 0;
  int32_t objectReturns_ = 0;
  int32_t effectReturns_ = 0;
};

}  // namespace game
