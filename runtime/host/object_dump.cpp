// Writes a component's registered values through the same table the scene loader reads.
#include "runtime/host/object_dump.h"

#include <nlohmann/json.hpp>

#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/type_registry.h"

namespace runtime {
namespace {

// Describes a scene object's state as single-line JSON. Each of the three dumpers fills a fields
// object and puts it beside the object's path and a component label; the transform and the
// object's own settings share one wrapper, while a component's values come from its registered
// type table, whose writers turn each field and property into JSON. Nothing is kept between calls.
nlohmann::ordered_json Vector(Vec3 value) { return nlohmann::ordered_json::array({value.x, value.y, value.z}); }

std::string Line(const GameObject& object, const char* component, nlohmann::ordered_json fields) {
  nlohmann::ordered_json line;
  line["object"] = object.Path();
  line["component"] = component;
  line["fields"] = std::move(fields);
  // An indent of -1 keeps everything on one line, and the replace handler puts a substitute
  // character for invalid UTF-8 in a name, where the default would throw.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string DumpTransform(const GameObject& object) {
  const Transform& transform = object.GetTransform();
  nlohmann::ordered_json fields = nlohmann::ordered_json::object();
  fields["activeSelf"] = object.ActiveSelf();
  fields["activeInHierarchy"] = object.ActiveInHierarchy();
  fields["position"] = Vector(transform.Position());
  fields["localPosition"] = Vector(transform.LocalPosition());
  fields["rotation"] = transform.Rotation();
  fields["localScale"] = Vector(transform.LocalScale());
  return Line(object, "Transform", std::move(fields));
}

std::string DumpGameObject(const Engine& engine, const GameObject& object) {
  nlohmann::ordered_json fields = nlohmann::ordered_json::object();
  fields["name"] = object.Name();
  fields["tag"] = object.Tag();
  fields["layer"] = engine.LayerName(object.Layer());
  fields["activeSelf"] = object.ActiveSelf();
  fields["activeInHierarchy"] = object.ActiveInHierarchy();
  return Line(object, "GameObject", std::move(fields));
}

std::string DumpComponent(const GameObject& object, const Component& component) {
  // Ordered, so the line reads object, component, fields, and fields in their registered order.
  nlohmann::ordered_json line;
  line["object"] = object.Path();
  line["component"] = component.TypeName();
  nlohmann::ordered_json fields = nlohmann::ordered_json::object();
  fields["enabled"] = component.Enabled();
  // A component without a registered type still gets a line, with enabled as its only field.
  if (const TypeInfo* type = component.Type()) {
    nlohmann::json value;
    for (const auto& field : type->fields) {
      field.write(&component, value);
      // The writers fill a plain json value, which is carried over to the ordered type as text.
      // The value is reused, so it must be copied out before the next writer runs.
      fields[field.name] = nlohmann::ordered_json::parse(value.dump());
    }
    for (const auto& property : type->properties) {
      property.write(&component, value);
      fields[property.name] = nlohmann::ordered_json::parse(value.dump());
    }
  }
  line["fields"] = std::move(fields);
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace runtime
