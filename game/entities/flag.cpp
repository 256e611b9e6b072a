// Drawing a shot ball into the hole and scoring it.
#include "game/entities/flag.h"

#include <cmath>

#include "game/audio/audio_controller.h"
#include "game/core/game_controller.h"
#include "game/core/world_controller.h"
#include "game/entities/golf_ball.h"
#include "game/player/player_controller.h"
#include "game/tutorial/ui_tutorial.h"
#include "game/ui/ui_controller.h"
#include "game/util/collider_extension.h"
#include "game/util/vector2_extension.h"
#include "runtime/core/game_object.h"
#include "runtime/core/transform.h"
#include "runtime/core/type_builder.h"
#include "runtime/fx/particle_system.h"
#include "runtime/physics/collider_2d.h"
#include "runtime/physics/rigidbody_2d.h"

namespace game {
namespace {

constexpr float kDrawSpeed = 22;
// At 22 units a second and 30 frames a second the ball moves about 0.73 a frame, more than this
// circle's width of 0.6, so the radius alone could miss it.
constexpr float kHoleRadius = 0.3f;
constexpr int32_t kBallTutorialPage = 0;

}  // namespace

void Flag::Describe(runtime::TypeBuilder<Flag>& type) {
  type.Field("_holeTransform", &Flag::_holeTransform)
      .Field("_confettiParticleSystem", &Flag::_confettiParticleSystem)
      .Field("_indicatorGameObject", &Flag::_indicatorGameObject)
      .Property("SunkBalls", &Flag::SunkBalls)
      .Operation("ShowIndicator", &Flag::ShowIndicator);
}

void Flag::ShowIndicator(bool active) {
  if (runtime::GameObject* indicator = _indicatorGameObject.Get()) indicator->SetActive(active);
}

void Flag::OnTriggerEnter2D(runtime::Collider2D& other) {
  GolfBall* ball = FindOnCollider<GolfBall>(other);
  // A ball already on its way into a hole, here or at another flag, is not drawn twice.
  if (ball == nullptr || !ball->IsActiveAndEnabled() || !ball->IsShooting() || ball->IsDrawnIn()) return;
  // Marked before the draw starts, so a further contact is turned away by the test above. The ball
  // clears the mark when it is next enabled.
  ball->SetDrawnIn();
  // The handle alone cannot tell a reused ball from the one that was shot, so its activation count
  // goes along. If it was 4 here and the ball is placed again, it reads 5 and the draw ends.
  StartRoutine(HoleRoutine(runtime::Handle<GolfBall>(ball), ball->Activations()));
}

// Runs on the flag, not on the ball, so the ball stopping its own routines when disabled does not
// end it; the check in each pass has to.
runtime::Routine Flag::HoleRoutine(runtime::Handle<GolfBall> ball, uint32_t activation) {
  const runtime::GameObject* hole = _holeTransform.Get();
  const runtime::Vec2 target = (hole != nullptr ? *hole : Object()).GetTransform().Position().XY();
  GolfBall* drawn = ball.Get();
  if (drawn == nullptr) co_return;
  // Aimed once and kept for the whole draw; the passing test below relies on this fixed direction.
  const runtime::Vec2 direction = Vector2Extension::DirectionOrZero(target - drawn->Transform().Position().XY());
  // Its live time no longer runs: the hole decides where it ends.
  drawn->StopAllRoutines();
  if (runtime::Rigidbody2D* body = drawn->Rigidbody2D()) body->SetVelocity(direction * kDrawSpeed);
  for (;;) {
    drawn = ball.Get();
    // Repeated after each wait, since the ball may have been destroyed, returned or reused in
    // between.
    if (drawn == nullptr || !drawn->IsActiveAndEnabled() || drawn->Activations() != activation) co_return;
    const runtime::Vec2 at = drawn->Transform().Position().XY();
    const runtime::Vec2 left = target - at;
    // However far the ball went in one frame, passing the hole counts as reaching it.
    const bool passed = left.x * direction.x + left.y * direction.y <= 0;
    // With the hole at x = 10 and the ball flying right, x = 9.6 leaves 0.4 and the draw goes on.
    // The next frame at 10.33 is outside the radius too, but the product is -0.33, so the ball
    // counts as in. A ball starting exactly on the hole gives 0 and sinks at once.
    if (left.Length() <= kHoleRadius || passed) break;
    // A ball that leaves the field before reaching the hole goes back without a score.
    if (std::abs(at.x) > GolfBall::kFieldHalfWidth || std::abs(at.y) > GolfBall::kFieldHalfHeight) {
      drawn->ReturnToPool();
      co_return;
    }
    co_await runtime::NextFrame{};
  }
  Sink(*drawn);
}

// The count, sound and confetti come with any sunk ball; what it earns depends on whether a round
// or the tutorial is running.
void Flag::Sink(GolfBall& ball) {
  ++sunkBalls_;
  if (AudioController* audio = AudioController::Instance()) {
    audio->PlaySoundEffect(AudioController::SoundEffectType::Flag);
  }
  if (runtime::ParticleSystem* confetti = _confettiParticleSystem.Get()) confetti->Play();
  // Disabling the ball resets its shot, tint and velocity, so nothing after this reads it.
  ball.ReturnToPool();
  WorldController* world = WorldController::Instance();
  if (world == nullptr) return;
  if (world->GamePlaying()) {
    if (PlayerController* player = PlayerController::Instance()) player->AddFeverPoint();
    if (GameController* game = GameController::Instance()) {
      game->AddScore(1, 0);
      if (game->CoinsPerSunkBall() > 0) game->AddCoin(game->CoinsPerSunkBall(), 0);
    }
  } else if (world->GameTutorial()) {
    UIController* ui = UIController::Instance();
    UITutorial* tutorial = ui != nullptr ? ui->GetUITutorial() : nullptr;
    // Only the ball page counts a sunk ball towards its checkpoint; on other pages it adds
    // nothing.
    if (tutorial != nullptr && tutorial->CurrentTutorialPageIndex() == kBallTutorialPage) {
      tutorial->AddToCheckpointCondition("Golfball");
    }
  }
}

FAIRWAY_REGISTER_COMPONENT(Flag);

}  // namespace game
