// The damage interface: the golfer, the geese and the crocodiles take hits through it, whoever deals them.
#pragma once

#include <cstdint>

namespace runtime {
class Collider2D;
}

namespace game {

class IDamageable {
 public:
  virtual void TakeDamage(int32_t damage) = 0;

  // The damageable on the collider's object or, for a child collider, on its body's object; null when neither
  // has one. Every attacker looks hits up this way, so an enemy with several colliders is found by each.
  static IDamageable* Find(const runtime::Collider2D& collider);

 protected:
  IDamageable() = default;
  ~IDamageable() = default;
};

}  // namespace game
