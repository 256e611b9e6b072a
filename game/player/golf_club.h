// The club that spins around the golfer during the club skill: it drives balls, hurts enemies, breaks bushes.
#pragma once

#include "runtime/core/component.h"
#include "runtime/core/type_builder_fwd.h"
#include "runtime/physics/contact_listener.h"

namespace game {

class GolfClub : public runtime::Component, public runtime::ContactListener {
 public:
  static void Describe(runtime::TypeBuilder<GolfClub>& type);

 protected:
  void OnTriggerEnter2D(runtime::Collider2D& other) override;
};

}  // namespace game
