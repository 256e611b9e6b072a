// Finding a component behind a collider: on the collider's own object or, for a child collider, on its body's.
#pragma once

#include "runtime/core/game_object.h"
#include "runtime/physics/collider_2d.h"
#include "runtime/physics/rigidbody_2d.h"

namespace game {

template <class T>
T* FindOnCollider(const runtime::Collider2D& collider) {
  if (T* own = collider.Object().GetComponent<T>()) return own;
  if (runtime::Rigidbody2D* body = collider.AttachedRigidbody()) return body->Object().GetComponent<T>();
  return nullptr;
}

}  // namespace game
