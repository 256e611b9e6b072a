// Plain reads of a scene file for the design-time checks: components by type with the path of their object.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace game {

class SceneJson {
 public:
  using Json = nlohmann::json;

  struct Found {
    std::string objectPath;  // "SpawnController" or "UIController/Canvas/UIGame"
    const Json* object = nullptr;
    const Json* component = nullptr;
  };

  explicit SceneJson(const Json& scene) : scene_(scene) {}

  // Every component of the type in file order, nested objects included; templates are not part of the scene.
  std::vector<Found> All(const std::string& type) const;
  std::optional<Found> First(const std::string& type) const;
  // The object at a path of names, or null.
  const Json* Object(const std::string& path) const;

  // Typed reads that stand back for anything else: a missing or mistyped member gives the fallback.
  static std::string Text(const Json& block, const char* key, std::string fallback = {});
  static double Number(const Json& block, const char* key, double fallback = 0);
  static bool HasFlag(const Json& block, const char* key, const char* flag, int32_t bit);

 private:
  const Json& scene_;
};

}  // namespace game
