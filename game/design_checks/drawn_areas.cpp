// What the editor draws over the scene for the spawner and the camera, written out as text for a designer
// without an editor: each shape with its colour, centre and size in world units.
#include <fmt/format.h>

#include <cmath>

#include "game/design_checks/design_check.h"
#include "game/design_checks/scene_json.h"

namespace game {
namespace {

using Json = nlohmann::json;

struct Pair {
  double x = 0;
  double y = 0;
};

// Reads the first two numbers of an array and ignores further ones, so a position with three
// coordinates works as well. The fallback replaces the pair as a whole: [3, "a"] gives the
// fallback and not x = 3.
Pair Vec(const Json& block, const char* key, Pair fallback = {}) {
  if (!block.is_object()) return fallback;
  auto it = block.find(key);
  if (it == block.end() || !it->is_array() || it->size() < 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
    return fallback;
  }
  return {(*it)[0].get<double>(), (*it)[1].get<double>()};
}

// A missing key, or a value that is not a boolean, counts as off.
bool Switch(const Json& block, const char* key) {
  auto it = block.find(key);
  return it != block.end() && it->is_boolean() && it->get<bool>();
}

// Appends the lines of the first SpawnController in the scene, or nothing when there is none.
// Fields the scene leaves out are shown with the default given at each read.
void SpawnerAreas(const SceneJson& scene, std::string& out) {
  auto spawner = scene.First("SpawnController");
  if (!spawner) return;
  const Json& fields = *spawner->component;
  out += spawner->objectPath + " (spawn controller)\n";
  const Json points = fields.value("_spawnPointDataList", Json::array());
  for (const Json& point : points) {
    const std::string path = SceneJson::Text(point, "_spawnPointTransform");
    const Json* object = scene.Object(path);
    // A path that names no object in the scene leaves the point at (0, 0), and so does an object
    // without a readable position.
    const Pair at = object != nullptr ? Vec(*object, "position") : Pair{};
    // x is the cyan radius and y the yellow one, so a point without the field is shown with radii
    // 0 and 1.
    const Pair range = Vec(point, "SpawnpointRadiusRange", {0, 1});
    out += fmt::format("  spawn point {} \"{}\" at ({}, {}): yellow circle radius {}, cyan circle radius {}\n",
                       SceneJson::Text(point, "_spawnPointType", "SpawnPoint1"), path, at.x, at.y, range.y, range.x);
  }
  // Shared by the three area lists; describe supplies the part that differs by shape. An area
  // whose switch is off is still listed, with a note. A circle could read: circle area 0 at (2,
  // 3): magenta circle radius 4 (not drawn: _useCircle is off).
  const auto areas = [&](const char* list, const char* kind, const char* drawSwitch, auto describe) {
    const Json entries = fields.value(list, Json::array());
    for (size_t i = 0; i < entries.size(); ++i) {
      const Pair origin = Vec(entries[i], "Origin");
      out += fmt::format("  {} area {} at ({}, {}): {}{}\n", kind, i, origin.x, origin.y, describe(entries[i]),
                         Switch(fields, drawSwitch) ? "" : fmt::format(" (not drawn: {} is off)", drawSwitch));
    }
  };
  areas("_spawnPointAreaCircleList", "circle", "_useCircle",
        [](const Json& area) { return fmt::format("magenta circle radius {}", SceneJson::Number(area, "Radius", 1)); });
  areas("_spawnPointAreaRectangleList", "rectangle", "_useRectangle", [](const Json& area) {
    return fmt::format("blue box {} x {}", SceneJson::Number(area, "Width", 1), SceneJson::Number(area, "Height", 1));
  });
  areas("_spawnPointAreaBoundsList", "bounds", "_useBounds", [](const Json& area) {
    return fmt::format("green outer box {} x {}, red inner box {} x {}", SceneJson::Number(area, "OuterBoundsWidth", 2),
                       SceneJson::Number(area, "OuterBoundsHeight", 2), SceneJson::Number(area, "InnerBoundsWidth", 1),
                       SceneJson::Number(area, "InnerBoundsHeight", 1));
  });
}

void CameraAreas(const SceneJson& scene, std::string& out) {
  auto camera = scene.First("CameraController");
  if (!camera) return;
  const Json& fields = *camera->component;
  out += camera->objectPath + " (camera controller)\n";
  // A missing DrawGizmos only adds this note; the shapes below are listed all the same.
  if (!SceneJson::HasFlag(fields, "_configurationFlags", "DrawGizmos", 1)) {
    out += "  (the editor draws these only with DrawGizmos set)\n";
  }
  if (SceneJson::HasFlag(fields, "_configurationFlags", "MovementBounds", 16)) {
    const Pair origin = Vec(fields, "_cameraBoundingOrigin");
    const Pair reach = Vec(fields, "_cameraBoundingDistanceFromOrigin");
    // The field holds half the box's size, and its sign makes no difference. Origin (1, 2) with
    // the distance (-8, 5) gives a box of 16 x 10, x from -7 to 9 and y from -3 to 7. Without the
    // absolute value the x range would run backwards.
    const double halfX = std::abs(reach.x);
    const double halfY = std::abs(reach.y);
    out += fmt::format("  movement bounds at ({:g}, {:g}): box {:g} x {:g}, x from {:g} to {:g}, y from {:g} to {:g}\n",
                       origin.x, origin.y, 2 * halfX, 2 * halfY, origin.x - halfX, origin.x + halfX, origin.y - halfY,
                       origin.y + halfY);
  }
  if (SceneJson::HasFlag(fields, "_configurationFlags", "FollowTarget", 8)) {
    const Pair offset = Vec(fields, "_targetPositionOffset");
    out += fmt::format("  follows \"{}\": offset box {:g} x {:g}\n", SceneJson::Text(fields, "_followTargetTransform"),
                       offset.x, offset.y);
  }
  // The JSON library keeps object keys sorted as text, so the targets appear in that order and not
  // in the file's: "10" comes before "2". Entries that are not numbers are left out.
  if (auto zooms = fields.find("_cameraZoomTargetDictionary"); zooms != fields.end() && zooms->is_object()) {
    for (auto it = zooms->begin(); it != zooms->end(); ++it) {
      if (it->is_number()) out += fmt::format("  zoom target {}: camera at z {}\n", it.key(), it->get<double>());
    }
  }
}

}  // namespace

// Both helpers append to the same string, which fixes the order: spawner first, then camera. A
// scene with neither controller gives an empty text.
std::string DesignCheck::DrawnAreas(const Sources& sources) {
  SceneJson scene(sources.scene);
  std::string out;
  SpawnerAreas(scene, out);
  CameraAreas(scene, out);
  return out;
}

}  // namespace game
