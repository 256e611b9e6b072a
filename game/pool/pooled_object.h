// The base of every pooled world object and support object: the pool it belongs to and its two pool hooks.
#pragma once

#include "game/pool/pool_collection.h"
#include "runtime/core/component.h"
#include "runtime/core/type_builder_fwd.h"

namespace game {

class PooledObject : public runtime::Component {
 public:
  using ObjectType = PoolCollection::ObjectType;

  static void Describe(runtime::TypeBuilder<PooledObject>& type);

  // Run by the object pools on every take.
  virtual void Setup() = 0;
  // The object's own way of giving itself back.
  virtual void ReturnToPool() = 0;

  ObjectType GetObjectType() const { return _objectType; }

 protected:
  // Set on the template by the designer; passed back when the object returns itself.
  ObjectType _objectType = ObjectType::Unassigned;
};

}  // namespace game
