// The shipped scene's order of work: the joystick reads its fingers before the golfer reads the joystick,
// and the camera follows in the late step, after the golfer has moved and clamped itself.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace game::testing {
namespace {

using Json = nlohmann::json;

bool HoldsComponent(const Json& object, const std::string& type) {
  for (const Json& component : object.value("components", Json::array())) {
    if (component.value("type", "") == type) return true;
  }
  for (const Json& child : object.value("children", Json::array())) {
    if (HoldsComponent(child, type)) return true;
  }
  return false;
}

// The place of the first top-level object whose tree holds the component, -1 when none does.
int TopLevelPlace(const Json& scene, const std::string& type) {
  const Json& objects = scene["objects"];
  for (size_t i = 0; i < objects.size(); ++i) {
    if (HoldsComponent(objects[i], type)) return static_cast<int>(i);
  }
  return -1;
}

TEST(GameSceneOrder, GameSceneOrder_JoystickBeforeTheGolferAndTheCameraInTheLateStep) {
  std::ifstream file(std::string(FAIRWAY_SOURCE_DIR) + "/assets/scenes/Game.json");
  const Json scene = Json::parse(file, nullptr, false);
  ASSERT_FALSE(scene.is_discarded());
  // Per-frame callbacks run in the order the scene's objects first became active, which is file order.
  const int joystick = TopLevelPlace(scene, "CorvaneJoystick");
  ASSERT_GE(joystick, 0);
  const int golfer = TopLevelPlace(scene, "PlayerController");
  if (golfer >= 0) {
    EXPECT_LT(joystick, golfer) << "the golfer would read last frame's joystick";
  }

  const int camera = TopLevelPlace(scene, "CameraController");
  ASSERT_GE(camera, 0);
  for (const Json& component : scene["objects"][static_cast<size_t>(camera)]["components"]) {
    if (component.value("type", "") == "CameraController") {
      EXPECT_EQ(component.value("_cameraUpdateLoop", ""), "LateUpdate");
    }
  }
}

}  // namespace
}  // namespace game::testing
