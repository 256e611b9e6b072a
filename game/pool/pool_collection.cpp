// The pool catalogue's fields as data assets name them.
#include "game/pool/pool_collection.h"

namespace game {

// Binds the pool catalogue's members to the keys that data assets use, with one description for
// each record type and one for the whole catalogue. The quoted keys are what the data depends on,
// so a member can be renamed if its string stays. Min(0) bounds the field named just before it and
// must stay directly behind Amount.
void PoolCollection::PooledObjectData::Describe(runtime::RecordBuilder<PooledObjectData>& record) {
  record.Field("ObjectPrefab", &PooledObjectData::ObjectPrefab)
      .Field("Name", &PooledObjectData::Name)
      .Field("Type", &PooledObjectData::Type)
      .Field("HasPooledObjectScript", &PooledObjectData::HasPooledObjectScript)
      .Field("ConfigurationFlags", &PooledObjectData::ConfigurationFlags)
      .Field("Amount", &PooledObjectData::Amount)
      .Min(0);
}

// Growth is a field of its own here, while world objects carry it as a bit in ConfigurationFlags.
void PoolCollection::PooledDefaultData::Describe(runtime::RecordBuilder<PooledDefaultData>& record) {
  record.Field("ObjectPrefab", &PooledDefaultData::ObjectPrefab)
      .Field("Name", &PooledDefaultData::Name)
      .Field("Type", &PooledDefaultData::Type)
      .Field("Amount", &PooledDefaultData::Amount)
      .Min(0)
      .Field("CanGrow", &PooledDefaultData::CanGrow);
}

void PoolCollection::PooledEffectData::Describe(runtime::RecordBuilder<PooledEffectData>& record) {
  record.Field("EffectPrefab", &PooledEffectData::EffectPrefab)
      .Field("Name", &PooledEffectData::Name)
      .Field("Type", &PooledEffectData::Type)
      .Field("Amount", &PooledEffectData::Amount)
      .Min(0)
      .Field("CanGrow", &PooledEffectData::CanGrow);
}

// The lists are vectors despite their keys, so a type can appear twice in the data; PoolController
// rejects the repeat.
void PoolCollection::Describe(runtime::RecordBuilder<PoolCollection>& record) {
  record.Field("PooledDefaultDictionary", &PoolCollection::PooledDefaultDictionary)
      .Field("PooledObjectDictionary", &PoolCollection::PooledObjectDictionary)
      .Field("PooledEffectDictionary", &PoolCollection::PooledEffectDictionary)
      .Field("targetEnumStringEditor", &PoolCollection::targetEnumStringEditor)
      .Field("targetEnumString", &PoolCollection::targetEnumString);
}

}  // namespace game
