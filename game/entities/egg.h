// A goose's egg: its fuse (the template's animation) fires Explode, which hurts the golfer and takes away the
// golf balls in range.
#pragma once

#include <vector>

#include "game/pool/pooled_object.h"
#include "runtime/core/component.h"
#include "runtime/core/type_builder_fwd.h"

namespace runtime {
class Collider2D;
}

namespace game {

class Egg : public PooledObject {
 public:
  static void Describe(runtime::TypeBuilder<Egg>& type);
  // Room for a crowded explosion is made when the pool builds the egg, not when it first goes off mid-round.
  Egg();

  void Setup() override {}
  void ReturnToPool() override {}
  // The golfer takes 2 once however many of its colliders are in range; each ball in range leaves play once.
  // Nothing else is touched, and an egg that already went off does nothing.
  void Explode();

 private:
  float _explosionRange = 0;

  // Kept so an explosion allocates nothing.
  std::vector<runtime::Collider2D*> hits_;
  std::vector<const void*> seen_;
};

}  // namespace game
