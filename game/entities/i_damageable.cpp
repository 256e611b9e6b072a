// Finding the damageable behind a collider.
#include "game/entities/i_damageable.h"

#include "runtime/core/component_cast.h"
#include "runtime/core/game_object.h"
#include "runtime/physics/collider_2d.h"
#include "runtime/physics/rigidbody_2d.h"

namespace game {
namespace {

// Resolves a collider to whatever takes damage for it, trying the collider's own object first and
// its attached body's object second. On each object the first component that casts to IDamageable
// wins, in component order.
IDamageable* OnObject(const runtime::GameObject& object) {
  for (const auto& component : object.Components()) {
    if (auto* damageable = runtime::ComponentCast<IDamageable>(component.get())) return damageable;
  }
  return nullptr;
}

}  // namespace

IDamageable* IDamageable::Find(const runtime::Collider2D& collider) {
  if (IDamageable* own = OnObject(collider.Object())) return own;
  if (runtime::Rigidbody2D* body = collider.AttachedRigidbody()) return OnObject(body->Object());
  return nullptr;
}

}  // namespace game
