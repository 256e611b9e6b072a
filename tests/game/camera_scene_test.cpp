// The camera rig of the shipped game scene: the state events glide its zoom between the menu, a round and its
// end, and the golfer's hits shake it unless the player turned shaking off.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "game/camera/camera_controller.h"
#include "game/core/world_controller.h"
#include "game/player/player_controller.h"
#include "runtime/core/game_object.h"
#include "runtime/core/transform.h"
#include "runtime/platform/platform_services.h"
#include "runtime/render/camera.h"
#include "tests/game/game_scene_fixture.h"

namespace game::testing {
namespace {

using Zoom = CameraController::CameraZoomTarget;

class CameraScene : public GameSceneFixture {};

TEST_F(CameraScene, CameraScene_StateEventsGlideBetweenTheMenuTheRoundAndItsEnd) {
  CameraController* camera = CameraController::Instance();
  ASSERT_NE(camera, nullptr);
  runtime::Camera* main = runtime::Camera::Main();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(camera->CurrentZoomTarget(), Zoom::View_MainMenu);
  EXPECT_FLOAT_EQ(main->GetTransform().Position().z, -12) << "the drawing camera hangs below the zoom";

  // Press and release are pushed in separate frames at one point, a tap that takes the menu into
  // the round.
  host_->PushTouch(0, 1, {270, 590});
  Step();
  host_->PushTouch(2, 1, {270, 590});
  Step(5);
  EXPECT_TRUE(camera->CameraIsZooming()) << "during the round's entry";
  // The glide runs from -12 to -10, so five frames after the release it must have left -12 but not
  // yet be halfway, at -11.
  EXPECT_GT(camera->ZoomDistance(), -12.0f);
  EXPECT_LT(camera->ZoomDistance(), -11.0f);
  Step(80);
  EXPECT_FALSE(camera->CameraIsZooming());
  EXPECT_EQ(camera->CurrentZoomTarget(), Zoom::View_Game);
  // The glide has to end on its target, not merely near it.
  EXPECT_FLOAT_EQ(main->GetTransform().Position().z, -10);

  WorldController::Instance()->GameOver();
  Step(3);
  EXPECT_TRUE(camera->CameraIsZooming());
  // Three frames into the way back out, the distance lies strictly between the round's -10 and the
  // end's -12.
  EXPECT_LT(camera->ZoomDistance(), -10.0f);
  EXPECT_GT(camera->ZoomDistance(), -12.0f);
  Step(40);
  // The menu and the game-over view both rest at -12, so the distance alone can't tell them apart;
  // the target does.
  EXPECT_EQ(camera->CurrentZoomTarget(), Zoom::View_GameOver);
  EXPECT_FLOAT_EQ(camera->ZoomDistance(), -12);
}

TEST_F(CameraScene, CameraScene_EveryHitShakesUnlessShakingIsOff) {
  StartRound();
  CameraController* camera = CameraController::Instance();
  ASSERT_NE(camera, nullptr);
  ASSERT_TRUE(WorldController::Instance()->GamePlaying());
  runtime::AppServices& app = runtime::PlatformServices::Current().App();
  // The count is a running total, so both hits are measured against its value before the first
  // one.
  const int32_t vibrations = app.VibrateRequests();
  PlayerController::Instance()->TakeDamage(1);
  Step();
  EXPECT_TRUE(camera->CameraIsShaking());
  EXPECT_EQ(app.VibrateRequests(), vibrations + 1) << "a pad rumbles with the hit";
  // The first shake must be over before the second hit, or its remainder would fail the check that
  // shaking is off.
  Step(30);
  EXPECT_FALSE(camera->CameraIsShaking()) << "a hit's shake is short";

  // Shaking and vibration are separate switches, and both go off before the second hit.
  CameraController::SetShakeEnabled(false);
  SaveGameController::Instance()->SaveGameData().VibrateEnabled = false;
  PlayerController::Instance()->TakeDamage(1);
  Step();
  EXPECT_FALSE(camera->CameraIsShaking());
  EXPECT_EQ(app.VibrateRequests(), vibrations + 1) << "vibration switched off keeps the pad still";
  // The switch is the player's and outlives the run, beside the save rather than in it.
  std::ifstream file(folder_ / "data" / "Settings.json");
  // The extra parentheses around the first iterator stop this line from being parsed as a function
  // declaration.
  const std::string kept((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The game is still running here, so the setting must reach the file without waiting for
  // shutdown. A missing file reads as empty text and fails too.
  EXPECT_NE(kept.find("\"camera.shake\": \"false\""), std::string::npos) << kept;
}

}  // namespace
}  // namespace game::testing
