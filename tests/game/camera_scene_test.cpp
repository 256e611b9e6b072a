// The camera rig of the shipped game scene: the state events set its zoom for the menu, a round and its end.
#include <gtest/gtest.h>

#include "game/camera/camera_controller.h"
#include "game/core/world_controller.h"
#include "runtime/core/game_object.h"
#include "runtime/core/transform.h"
#include "runtime/render/camera.h"
#include "tests/game/game_scene_fixture.h"

namespace game::testing {
namespace {

using Zoom = CameraController::CameraZoomTarget;

// Runs against the whole game scene, so the touches below pass through the real input and
// interface before they reach the camera rig.
class CameraScene : public GameSceneFixture {};

TEST_F(CameraScene, CameraScene_StateEventsZoomBetweenTheMenuTheRoundAndItsEnd) {
  CameraController* camera = CameraController::Instance();
  ASSERT_NE(camera, nullptr);
  runtime::Camera* main = runtime::Camera::Main();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(camera->CurrentZoomTarget(), Zoom::View_MainMenu);
  EXPECT_FLOAT_EQ(main->GetTransform().Position().z, -12) << "the drawing camera hangs below the zoom";

  // Two touch events at one point, a frame apart, start the round, so each is handled in its own
  // frame.
  host_->PushTouch(0, 1, {270, 590});
  Step();
  host_->PushTouch(2, 1, {270, 590});
  Step(5);
  EXPECT_EQ(camera->CurrentZoomTarget(), Zoom::View_GameStart) << "during the round's entry";
  EXPECT_FLOAT_EQ(camera->ZoomDistance(), -11);
  // With the five frames above, this makes 60 since the second touch, enough for the entry to
  // finish and the zoom to settle.
  Step(55);
  EXPECT_EQ(camera->CurrentZoomTarget(), Zoom::View_Game);
  EXPECT_FLOAT_EQ(main->GetTransform().Position().z, -10);

  // Ending the round directly spares the test from playing to a loss. A single frame follows, so
  // the rig must react at once.
  WorldController::Instance()->GameOver();
  Step();
  EXPECT_EQ(camera->CurrentZoomTarget(), Zoom::View_GameOver);
  EXPECT_FLOAT_EQ(camera->ZoomDistance(), -12);
}

}  // namespace
}  // namespace game::testing
