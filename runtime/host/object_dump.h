// The `dump` view of a component, or of an object's transform or own settings, as one JSON line.
#pragma once

#include <string>

namespace runtime {

class Component;
class Engine;
class GameObject;

// {"object":"Path","component":"Type","fields":{...}}; enumerations print their names.
std::string DumpComponent(const GameObject& object, const Component& component);
// The same line for "Transform": active flags, position, local position, rotation and local scale.
std::string DumpTransform(const GameObject& object);
// The same line for "GameObject": name, tag, layer (by name) and active flags.
std::string DumpGameObject(const Engine& engine, const GameObject& object);

}  // namespace runtime
