// Walks a scene's objects and children as they stand in the file, without starting anything of the game.
#include "game/design_checks/scene_json.h"

namespace game {
namespace {

using Json = nlohmann::json;

// Depth first: an object's own matches are recorded before its children's, and each level passes
// its path plus a slash down. UIController holding Canvas holding UIGame yields
// "UIController/Canvas/UIGame". An object without a name adds an empty segment.
void Walk(const Json& objects, const std::string& prefix, const std::string& type, std::vector<SceneJson::Found>& out) {
  if (!objects.is_array()) return;
  for (const Json& object : objects) {
    if (!object.is_object()) continue;
    const std::string path = prefix + SceneJson::Text(object, "name");
    if (auto components = object.find("components"); components != object.end() && components->is_array()) {
      for (const Json& component : *components) {
        if (component.is_object() && SceneJson::Text(component, "type") == type) {
          // The pointers refer into the scene document itself, so a Found is good only while that
          // document lives unchanged.
          out.push_back({path, &object, &component});
        }
      }
    }
    // No array check is needed here, since the call returns at once for anything else.
    if (auto children = object.find("children"); children != object.end()) Walk(*children, path + "/", type, out);
  }
}

}  // namespace

std::vector<SceneJson::Found> SceneJson::All(const std::string& type) const {
  std::vector<Found> out;
  if (scene_.is_object()) {
    if (auto objects = scene_.find("objects"); objects != scene_.end()) Walk(*objects, "", type, out);
  }
  return out;
}

// Builds the whole list and keeps its front, so with several matches the first in depth-first
// order wins.
std::optional<SceneJson::Found> SceneJson::First(const std::string& type) const {
  std::vector<Found> all = All(type);
  if (all.empty()) return std::nullopt;
  return all.front();
}

// Takes one segment per pass. For "A/B" start goes 0, 2, 4 and the loop ends as 4 is past the size
// of 3. An empty path still makes one pass, looking for an object whose name is empty or absent.
const Json* SceneJson::Object(const std::string& path) const {
  if (!scene_.is_object()) return nullptr;
  auto objects = scene_.find("objects");
  if (objects == scene_.end()) return nullptr;
  const Json* level = &*objects;
  const Json* found = nullptr;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    const std::string name = path.substr(start, slash - start);
    // Cleared for each segment, so a failed lookup cannot return the parent found before it.
    found = nullptr;
    if (level != nullptr && level->is_array()) {
      for (const Json& object : *level) {
        if (object.is_object() && Text(object, "name") == name) {
          found = &object;
          // Among siblings of one name only the first is followed; there is no going back to try
          // the next.
          break;
        }
      }
    }
    if (found == nullptr) return nullptr;
    auto children = found->find("children");
    level = children != found->end() ? &*children : nullptr;
    start = slash + 1;
  }
  return found;
}

std::string SceneJson::Text(const Json& block, const char* key, std::string fallback) {
  if (!block.is_object()) return fallback;
  auto it = block.find(key);
  return it != block.end() && it->is_string() ? it->get<std::string>() : fallback;
}

double SceneJson::Number(const Json& block, const char* key, double fallback) {
  if (!block.is_object()) return fallback;
  auto it = block.find(key);
  return it != block.end() && it->is_number() ? it->get<double>() : fallback;
}

// Flags are written as a list of names or as their number.
bool SceneJson::HasFlag(const Json& block, const char* key, const char* flag, int32_t bit) {
  if (!block.is_object()) return false;
  auto it = block.find(key);
  if (it == block.end()) return false;
  // Any shared bit counts: 6 with bit 2 is set, 4 with bit 2 is not. A fractional number is
  // neither integer nor list and reads as not set.
  if (it->is_number_integer()) return (it->get<int64_t>() & bit) != 0;
  if (it->is_array()) {
    for (const Json& name : *it) {
      if (name.is_string() && name.get<std::string>() == flag) return true;
    }
  }
  return false;
}

}  // namespace game
