// Builds scene objects from scene files and templates; a load either succeeds whole or leaves nothing behind.
#pragma once

#include <string>
#include <vector>

#include "runtime/core/template_library.h"

namespace runtime {

class Engine;
class GameObject;

struct SceneLoadResult {
  std::string error;  // empty on success; names the file and the place in it
  std::vector<GameObject*> roots;
  explicit operator bool() const { return error.empty(); }
};

class SceneLoader {
 public:
  // `file` is the name used in messages (for example "scenes/Game.json").
  static SceneLoadResult LoadText(Engine& engine, const std::string& text, const std::string& file,
                                  TemplateLibrary& templates);
  static SceneLoadResult LoadAsset(Engine& engine, const std::string& assetPath, TemplateLibrary& templates);

  // A clone of the named template under `parent`; references inside the template point into the clone.
  // Creation and enable handling run before it returns. Null, with a logged error, when it cannot be built.
  static GameObject* Instantiate(Engine& engine, const TemplateLibrary& templates, const std::string& name,
                                 GameObject* parent);
};

}  // namespace runtime
