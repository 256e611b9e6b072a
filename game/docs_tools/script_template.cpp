// The example component's registration: a field, a property and an operation, as every component lists them.
#include "game/docs_tools/script_template.h"

#include "runtime/core/type_builder.h"

namespace game {

void ScriptTemplate::Describe(runtime::TypeBuilder<ScriptTemplate>& type) {
  type.Field("_boolTest", &ScriptTemplate::_boolTest)
      .Property("BoolTest", &ScriptTemplate::BoolTest)
      .Operation("ExampleMethod", &ScriptTemplate::ExampleMethod);
}

FAIRWAY_REGISTER_COMPONENT(ScriptTemplate);

}  // namespace game
