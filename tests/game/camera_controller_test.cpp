// The camera rig in a small scene: following within bounds, smoothing, roll, zoom targets, shake and glow.
#include "game/camera/camera_controller.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <string>

#include "runtime/core/game_object.h"
#include "runtime/core/scene_loader.h"
#include "runtime/core/scene_manager.h"
#include "runtime/core/transform.h"
#include "runtime/core/type_builder.h"
#include "runtime/tween/tween_system.h"
#include "runtime/ui/image.h"
#include "tests/game/game_fixture.h"

namespace game::testing {

// Moves its object in the per-frame step, as the golfer does before it clamps to its bounds.
class StepMover : public runtime::Component {
 public:
  // Asks for the Update phase, the one step this component overrides, so the move happens before
  // any late step of the same frame.
  StepMover() { UsePhases(PhaseFlags::Update); }
  static void Describe(runtime::TypeBuilder<StepMover>&) {}
  runtime::Vec2 to;

 protected:
  void Update() override { GetTransform().SetPosition(runtime::Vec3(to)); }
};
FAIRWAY_REGISTER_COMPONENT(StepMover);

namespace {

using Zoom = CameraController::CameraZoomTarget;

// The parts of the scene text that a test may vary. An override of flags replaces the whole list,
// so "[]" leaves no feature on, and zoomTransform set to false drops only the camera's reference:
// the Zoom object itself stays in the scene.
struct RigOptions {
  std::string fields;  // extra CameraController fields, each starting with a comma
  std::string flags =
      R"(["EnableZoomControls", "EnableCameraShake", "FollowTarget", "MovementBounds", "EnableScreenGlow"])";
  bool zoomTransform = true;
};

// Builds a camera with its zoom and shake on nested children, so that follow, zoom and shake can
// be checked apart. Each test has to call Load before it touches the camera, target or shake
// pointers, which are null until then.
class CameraRig : public GameFixture {
 protected:
  // The tween system goes in before the scene because the zooms run as tweens. A failed ASSERT
  // here leaves only Load, not the calling test, so the test body would go on with pointers that
  // were never set.
  void Load(const RigOptions& options = {}) {
    Engine().AddSystem(std::make_unique<runtime::TweenSystem>());
    // Doubled braces are literal JSON braces to fmt; the single ones are the three splice points.
    // Shake rests at (0, 0.5) rather than at zero, so a shake that ended by zeroing the position
    // would be caught.
    const std::string scene = fmt::format(
        R"({{"objects": [
      {{"name": "Target", "position": [0, 0]}},
      {{"name": "Glow", "components": [{{"type": "RectTransform"}}, {{"type": "Image"}}]}},
      {{"name": "CameraController", "components": [{{"type": "CameraController", "_currentZoomTarget": "View_MainMenu",
        "_cameraUpdateLoop": "LateUpdate", "_configurationFlags": {flags},
        "_cameraZoomTargetDictionary": {{"View_MainMenu": -12, "View_GameStart": -11, "View_Game": -10}},
        {zoom} "_cameraShakeTransform": "CameraController/Zoom/Shake", "_followTargetTransform": "Target",
        "_screenGlowImage": "Glow",
        "_screenGlowGradient": {{"colorKeys": [{{"color": "#000000", "time": 0}}, {{"color": "#FF0000", "time": 1}}]}},
        "_cameraBoundingDistanceFromOrigin": [8, -5]{fields}}}],
       "children": [{{"name": "Zoom", "children": [{{"name": "Shake", "position": [0, 0.5]}}]}}]}}]}})",
        fmt::arg("flags", options.flags), fmt::arg("fields", options.fields),
        fmt::arg("zoom", options.zoomTransform ? R"("_cameraZoomTransform": "CameraController/Zoom",)" : ""));
    auto result =
        runtime::SceneLoader::LoadText(Engine(), scene, "scenes/CameraRig.json", Engine().Scenes().Templates());
    ASSERT_TRUE(result) << result.error;
    camera_ = CameraController::Instance();
    ASSERT_NE(camera_, nullptr);
    target_ = Engine().Find("Target");
    shake_ = Engine().Find("CameraController/Zoom/Shake");
    Step();
  }
  // The position that following moves. Zoom and shake act on the children, so neither shows up
  // here.
  runtime::Vec3 Root() const { return camera_->GetTransform().Position(); }
  runtime::Vec3 ShakeLocal() const { return shake_->GetTransform().LocalPosition(); }
  void MoveTarget(runtime::Vec2 to) { target_->GetTransform().SetPosition(runtime::Vec3(to)); }
  // Counts the captured log lines that contain the text. The count runs over the whole test, so a
  // test that loads twice clears lines_ in between.
  int Lines(const std::string& part) const {
    int count = 0;
    for (const auto& line : lines_) count += line.text.find(part) != std::string::npos ? 1 : 0;
    return count;
  }

  // Borrowed from the loaded scene, not owned. A test that restarts the engine must call Load
  // again before using them.
  CameraController* camera_ = nullptr;
  runtime::GameObject* target_ = nullptr;
  runtime::GameObject* shake_ = nullptr;
};

TEST_F(CameraRig, CameraRig_FollowStaysWithinTheBounds) {
  struct Case {
    runtime::Vec2 target;
    runtime::Vec2 expected;
  };
  // Origin (0, 0) and distance (8, -5): x within -8..8 and y within -5..5.
  const std::array<Case, 4> cases{{{{20, 20}, {8, 5}}, {{-20, -3}, {-8, -3}}, {{2, -9}, {2, -5}}, {{1, 1}, {1, 1}}}};
  // With a smoothing rate of 0 the camera arrives within a single step, which the exact
  // comparisons below rely on. The cases clamp both axes, x alone, y alone and neither: (-20, -3)
  // becomes (-8, -3).
  Load({R"(, "_smoothingRate": 0)"});
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.target.x << ", " << c.target.y);
    MoveTarget(c.target);
    Step();
    EXPECT_FLOAT_EQ(Root().x, c.expected.x);
    EXPECT_FLOAT_EQ(Root().y, c.expected.y);
  }
}

TEST_F(CameraRig, CameraRig_FollowsWhereTheTargetWasLeftInThisFramesStep) {
  Load({R"(, "_smoothingRate": 0)"});
  // The target still stands at the origin when the step begins, so a camera that followed before
  // the Update phase would end at (0, 0) instead of (3, -2).
  auto* mover = target_->AddComponent<StepMover>();
  mover->to = {3, -2};
  Step();
  EXPECT_EQ(Root(), (runtime::Vec3{3, -2, 0})) << "the late step follows after every per-frame move";
}

TEST_F(CameraRig, CameraRig_SmoothingApproachesWithoutOvershootAndRestartsFromRest) {
  Load();
  MoveTarget({5, 0});
  Step();
  EXPECT_GT(Root().x, 0);
  EXPECT_LT(Root().x, 1);
  // The peak is tracked over all the steps, since an overshoot that settled back to 5 would pass a
  // check of the final position alone.
  float highest = 0;
  for (int i = 0; i < 60; ++i) {
    Step();
    highest = std::max(highest, Root().x);
  }
  EXPECT_LE(highest, 5.0f);
  EXPECT_NEAR(Root().x, 5, 1e-3f);

  // Three steps back towards the origin leave the camera in motion. Placing it by hand must clear
  // that velocity, or the next follow step would carry on with speed from the old path.
  MoveTarget({0, 0});
  Step(3);
  ASSERT_NE(camera_->ReferenceVelocity().x, 0);
  camera_->SetCameraPosition({0, -1});
  EXPECT_EQ(camera_->ReferenceVelocity(), runtime::Vec3{});
  EXPECT_EQ(Root(), (runtime::Vec3{0, -1, 0}));
}

TEST_F(CameraRig, CameraRig_RollTurnsTowardsTheTargetAndKeepsItsAngleOnTopOfIt) {
  // An unrolled camera has its up side along +y, so a target straight along +x asks for a quarter
  // turn clockwise, -90 degrees. Putting the camera on the target afterwards leaves a zero offset
  // to take an angle from.
  Load({R"(, "_rotationBehaviour": "SnapRotationToMatch", "_smoothingRate": 1)"});
  MoveTarget({5, 0});
  Step();
  EXPECT_NEAR(camera_->GetTransform().LocalRotation(), -90, 1e-3f);
  camera_->SetCameraPosition({5, 0});
  Step();
  EXPECT_NEAR(camera_->GetTransform().LocalRotation(), -90, 1e-3f) << "no direction on the target: angle kept";
}

TEST_F(CameraRig, CameraRig_AMissingFollowTargetIsSkippedAndLoggedOnce) {
  Load();
  // Away from the origin, so that staying put can be told from falling back to zero. The five
  // steps and the snap all meet the missing target, yet a single log line is expected. target_
  // must not be used after the destroy.
  camera_->SetCameraPosition({1, 1});
  Engine().DestroyImmediate(target_);
  Step(5);
  camera_->SnapCameraPositionToTarget();
  EXPECT_EQ(Root(), (runtime::Vec3{1, 1, 0}));
  EXPECT_EQ(Lines("no follow target"), 1);
}

TEST_F(CameraRig, CameraRig_ZoomTargetsTweenOnceAndJumpsEndARunningZoom) {
  Load();
  EXPECT_FLOAT_EQ(camera_->ZoomDistance(), -12) << "placed at the starting target on creation";
  camera_->StartCameraZoom(Zoom::View_MainMenu, runtime::Tween::Ease::Linear, 0.5f);
  EXPECT_FALSE(camera_->CameraIsZooming());
  EXPECT_EQ(Lines("Camera zoom target is same as current target - new zoom command ignored"), 1);

  camera_->StartCameraZoom(Zoom::View_Game, runtime::Tween::Ease::Linear, 0.5f);
  EXPECT_TRUE(camera_->CameraIsZooming());
  MoveTarget({3, 2});  // the root follows while the zoom runs; the zoom stays on the viewing axis
  // Ten steps fall inside the half-second zoom, so the distance lies strictly between -12 and -10.
  // The further twenty below carry it past its end.
  Step(10);
  EXPECT_GT(camera_->ZoomDistance(), -12);
  EXPECT_LT(camera_->ZoomDistance(), -10);
  const runtime::Vec3 zoomLocal = Engine().Find("CameraController/Zoom")->GetTransform().LocalPosition();
  EXPECT_EQ(zoomLocal.x, 0);
  EXPECT_EQ(zoomLocal.y, 0);
  camera_->StartCameraZoom(Zoom::View_GameStart, runtime::Tween::Ease::Linear, 0.5f);
  EXPECT_EQ(Lines("Camera is currently zooming - new zoom command ignored"), 1);
  Step(20);
  EXPECT_FALSE(camera_->CameraIsZooming());
  EXPECT_EQ(camera_->CurrentZoomTarget(), Zoom::View_Game);
  EXPECT_FLOAT_EQ(camera_->ZoomDistance(), -10);

  // The jump to -11 lands while a tween is heading for -12. Sixty more steps outlast that
  // one-second tween, so if it were still alive it would pull the distance away from -11. The last
  // request shows that the jump also frees the camera to zoom again.
  camera_->StartCameraZoom(Zoom::View_MainMenu, runtime::Tween::Ease::Linear, 1);
  Step(10);
  camera_->SetCameraZoom(Zoom::View_GameStart);
  EXPECT_FALSE(camera_->CameraIsZooming());
  EXPECT_FLOAT_EQ(camera_->ZoomDistance(), -11);
  Step(60);
  EXPECT_FLOAT_EQ(camera_->ZoomDistance(), -11) << "the stopped tween does not come back";
  camera_->StartCameraZoom(Zoom::View_Game, runtime::Tween::Ease::Linear, 0.2f);
  EXPECT_TRUE(camera_->CameraIsZooming());
}

TEST_F(CameraRig, CameraRig_UnknownZoomTargetsAndAMissingZoomTransformChangeNothing) {
  Load();
  // View_GameOver is a named target without an entry in the scene's dictionary, and 9 is logged as
  // a bare number. Five calls for two distinct targets give two lines, whichever of the two zoom
  // methods asks.
  camera_->StartCameraZoom(Zoom::View_GameOver, runtime::Tween::Ease::Linear, 0.5f);
  camera_->SetCameraZoom(Zoom::View_GameOver);
  camera_->StartCameraZoom(Zoom::View_GameOver, runtime::Tween::Ease::Linear, 0.5f);
  camera_->SetCameraZoom(static_cast<Zoom>(9));
  camera_->SetCameraZoom(static_cast<Zoom>(9));
  EXPECT_EQ(Lines("CameraController: View_GameOver does not exist in the Camera Zoom Target Dictionary."), 1);
  EXPECT_EQ(Lines("does not exist in the Camera Zoom Target Dictionary."), 2) << "each unknown target once";
  EXPECT_EQ(Lines("9 does not exist"), 1);
  EXPECT_EQ(camera_->CurrentZoomTarget(), Zoom::View_MainMenu);
  EXPECT_FLOAT_EQ(camera_->ZoomDistance(), -12);

  Restart();
  // The lines of the first scene would otherwise count towards the checks on the second. There
  // both the jump and the tweened zoom lack a transform, and together they log it once.
  lines_.clear();
  RigOptions noZoom;
  noZoom.zoomTransform = false;
  Load(noZoom);
  camera_->SetCameraZoom(Zoom::View_Game);
  camera_->StartCameraZoom(Zoom::View_GameStart, runtime::Tween::Ease::Linear, 0.5f);
  EXPECT_EQ(Lines("no zoom transform"), 1);
  EXPECT_FALSE(camera_->CameraIsZooming());
}

TEST_F(CameraRig, CameraRig_ShakesAreDroppedOrRestartedAndEndAtRest) {
  Load();
  // Taken before any shake, as the exact position that both a finished and a killed shake must
  // restore.
  const runtime::Vec3 rest = ShakeLocal();
  camera_->ShakeCamera(0.4f, 0.5f, false);
  EXPECT_TRUE(camera_->CameraIsShaking());
  Step(3);
  EXPECT_NE(ShakeLocal(), rest);
  camera_->ShakeCamera(1, 0.5f, false);
  EXPECT_EQ(Lines("Camera is currently shaking"), 1);
  Step(25);  // past the first shake's end
  EXPECT_FALSE(camera_->CameraIsShaking()) << "the dropped request did not extend the shake";
  EXPECT_EQ(ShakeLocal(), rest);

  camera_->ShakeCamera(0.4f, 0.5f, false);
  // Ten and fifteen steps together outlast one shake, but fifteen alone do not, so a camera still
  // shaking here proves that the timer began again. KillShake is then tested in the middle of a
  // shake, with the child off its rest position.
  Step(10);
  camera_->ShakeCamera(0.4f, 0.5f, true);
  Step(15);  // the first one would have ended by now
  EXPECT_TRUE(camera_->CameraIsShaking()) << "overwriting restarts the shake";
  camera_->KillShake();
  EXPECT_FALSE(camera_->CameraIsShaking());
  EXPECT_EQ(ShakeLocal(), rest);
}

TEST_F(CameraRig, CameraRig_GlowValueIsClampedAndColouredFromTheGradient) {
  Load();
  auto* glow = Engine().Find("Glow")->GetComponent<runtime::Image>();
  EXPECT_FALSE(glow->Enabled()) << "hidden from the start";
  camera_->ActivateScreenGlow();
  EXPECT_TRUE(glow->Enabled());
  // Values beyond the gradient's ends are pulled to the nearest one: 1.5 becomes 1 and gives the
  // red key, -1 becomes 0 and gives the black one.
  camera_->SetScreenGlowValue(1.5f);
  EXPECT_FLOAT_EQ(camera_->ScreenGlowValue(), 1);
  EXPECT_EQ(glow->GetColor(), (runtime::Color{1, 0, 0, 1}));
  camera_->SetScreenGlowValue(-1);
  EXPECT_EQ(glow->GetColor(), (runtime::Color{0, 0, 0, 1}));
}

TEST_F(CameraRig, CameraRig_FeaturesSwitchedOffDoNothing) {
  // Only the flags are emptied; zoomTransform keeps its default of true, so the refused zoom is
  // down to the flag and not to a missing transform. The target moves to (4, 4), inside the
  // bounds, where a following camera would visibly go.
  Load({"", "[]"});
  MoveTarget({4, 4});
  Step(5);
  EXPECT_EQ(Root(), runtime::Vec3{});
  camera_->SetCameraZoom(Zoom::View_Game);
  camera_->ShakeCamera(1, 1, false);
  camera_->SetScreenGlowValue(0.5f);
  EXPECT_EQ(camera_->CurrentZoomTarget(), Zoom::View_MainMenu);
  EXPECT_FALSE(camera_->CameraIsShaking());
  EXPECT_EQ(camera_->ScreenGlowValue(), 0);
}

}  // namespace
}  // namespace game::testing
