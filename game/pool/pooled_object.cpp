// The pooled object's scene field.
#include "game/pool/pooled_object.h"

#include "runtime/core/type_builder.h"

namespace game {

void PooledObject::Describe(runtime::TypeBuilder<PooledObject>& type) {
  type.Field("ObjectType", &PooledObject::_objectType);
}

FAIRWAY_REGISTER_COMPONENT(PooledObject);

}  // namespace game
