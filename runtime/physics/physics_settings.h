// Scene data for the physics world: gravity, solver iterations and the layer pairs that never collide.
#pragma once

#include <string>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/math_types.h"
#include "runtime/core/type_builder_fwd.h"

namespace runtime {

// One per scene; applied when it becomes active. Layers are named as in the scene's "layers" list:
//   {"type": "PhysicsSettings", "gravity": [0, 0], "ignoredLayerPairs": [["Ball", "Ball"], ["Enemy", "Prop"]]}
class PhysicsSettings : public Component {
 public:
  static void Describe(TypeBuilder<PhysicsSettings>& type);

  void Apply();

 protected:
  void OnEnable() override;

 private:
  Vec2 gravity_{0, -9.81f};
  int32_t velocityIterations_ = 8;
  int32_t positionIterations_ = 3;
  std::vector<std::vector<std::string>> ignoredLayerPairs_;
};

}  // namespace runtime
