// A marker that hides its scene object from players younger than thirteen.
#pragma once

#include "runtime/core/component.h"
#include "runtime/core/type_builder_fwd.h"

namespace game {

class GameObjectDisabledOnUnderAge : public runtime::Component {
 public:
  static void Describe(runtime::TypeBuilder<GameObjectDisabledOnUnderAge>& type);

  void DisabledOnUnderAge();

 protected:
  void Start() override { DisabledOnUnderAge(); }
  // Something else showing the object again (the ads showing their offline banner) does not show it to a child.
  void OnEnable() override;

 private:
  static bool PlayerIsChild();
};

}  // namespace game
