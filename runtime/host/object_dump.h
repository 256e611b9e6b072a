// The `dump` view of a component: its registered fields and properties as one JSON line.
#pragma once

#include <string>

namespace runtime {

class Component;
class GameObject;

// {"object":"Path","component":"Type","fields":{...}}; enumerations print their names.
std::string DumpComponent(const GameObject& object, const Component& component);

}  // namespace runtime
