// Writes a component's registered values through the same table the scene loader reads.
#include "runtime/host/object_dump.h"

#include <nlohmann/json.hpp>

#include "runtime/core/game_object.h"
#include "runtime/core/type_registry.h"

namespace runtime {

std::string DumpComponent(const GameObject& object, const Component& component) {
  nlohmann::json line;
  line["object"] = object.Path();
  line["component"] = component.TypeName();
  nlohmann::json fields = nlohmann::json::object();
  fields["enabled"] = component.Enabled();
  if (const TypeInfo* type = component.Type()) {
    for (const auto& field : type->fields) field.write(&component, fields[field.name]);
    for (const auto& property : type->properties) property.write(&component, fields[property.name]);
  }
  line["fields"] = std::move(fields);
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace runtime
