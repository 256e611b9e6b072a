// Builds scene objects from scene files and templates; a load either succeeds whole or leaves nothing behind.
#pragma once

#include <string>
#include <vector>

#include "runtime/core/result.h"
#include "runtime/core/template_library.h"

namespace runtime {

class Engine;
class GameObject;

class SceneLoader {
 public:
  // The scene's root objects, or a failure naming the file and the place in it (for example
  // "scenes/Game.json: objects[2].layer: ..."). A failed load changes nothing: no object, layer or template stays.
  static ResultOf<std::vector<GameObject*>> LoadText(Engine& engine, const std::string& text, const std::string& file,
                                                     TemplateLibrary& templates);
  static ResultOf<std::vector<GameObject*>> LoadAsset(Engine& engine, const std::string& assetPath,
                                                      TemplateLibrary& templates);

  // A clone of the named template under `parent`; references inside the template point into the clone.
  // Creation and enable handling run before it returns. Null, with a logged error, when it cannot be built.
  static GameObject* Instantiate(Engine& engine, const TemplateLibrary& templates, const std::string& name,
                                 GameObject* parent);
};

}  // namespace runtime
