// The example component a new game script starts from: one designer field, the three usual handlers and one
// operation for designer-bound events. Nothing in the game uses it.
#pragma once

#include "runtime/core/component.h"
#include "runtime/core/type_builder_fwd.h"

namespace game {

class ScriptTemplate : public runtime::Component {
 public:
  ScriptTemplate() { UsePhases(PhaseFlags::Update); }
  static void Describe(runtime::TypeBuilder<ScriptTemplate>& type);

  bool BoolTest() const { return _boolTest; }
  void ExampleMethod() {}

 protected:
  void Awake() override {}
  void Start() override {}
  void Update() override {}

 private:
  bool _boolTest = false;
};

}  // namespace game
