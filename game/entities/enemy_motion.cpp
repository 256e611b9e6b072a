// Stepping, facing and the health bar of the enemies.
#include "game/entities/enemy_motion.h"

#include "game/core/world_controller.h"
#include "game/ui/progress_bar.h"
#include "runtime/core/game_object.h"
#include "runtime/core/transform.h"
#include "runtime/physics/rigidbody_2d.h"

namespace game {
namespace {

// Stateless helpers that move an enemy's body one frame at a time, turn the enemy and refill its
// health bar. The caller repeats StepTowards each frame until Arrived holds; both rest on the same
// threshold, so they agree on when a walk is over. It is a squared distance: 1e-10 stands for 1e-5
// units.
constexpr float kArrivedSqrDistance = 1e-10f;

}  // namespace

bool EnemyMotion::Arrived(const runtime::Rigidbody2D& body, runtime::Vec2 destination) {
  return (destination - body.Position()).SqrLength() < kArrivedSqrDistance;
}

bool EnemyMotion::StepTowards(runtime::Rigidbody2D& body, runtime::Vec2 destination, float speed, float deltaTime) {
  const runtime::Vec2 at = body.Position();
  const runtime::Vec2 toDestination = destination - at;
  const float distance = toDestination.Length();
  const float step = speed * deltaTime;
  // The last step lands exactly on the destination: at speed 3 and a frame of 0.1 s the step is
  // 0.3, so 0.2 left snaps to the end, while 1.0 left covers 0.3 of the way.
  const runtime::Vec2 next = distance <= step || distance <= 0 ? destination : at + toDestination * (step / distance);
  body.MovePosition(next);
  // The position is set directly, so leftover velocity must not carry the body on.
  body.SetVelocity({});
  return Arrived(body, destination);
}

void EnemyMotion::Face(runtime::GameObject& enemy, runtime::GameObject* healthBar, float healthBarScale,
                       float destinationX) {
  const float sign = enemy.GetTransform().Position().x > destinationX ? -1.0f : 1.0f;
  enemy.GetTransform().SetLocalScale({sign, 1, 1});
  if (healthBar != nullptr) {
    // Under a mirrored parent the two signs cancel out: -1 times -1 is 1.
    healthBar->GetTransform().SetLocalScale({sign * healthBarScale, healthBarScale, healthBarScale});
  }
}

void EnemyMotion::ResetHealthBar(ProgressBar* bar, runtime::GameObject* healthBar, int32_t maxHealth) {
  // A template without health gets a bar of 1, as the bar needs a maximum above 0.
  const float full = maxHealth > 0 ? static_cast<float>(maxHealth) : 1.0f;
  if (bar != nullptr) bar->Setup(full, full);
  if (healthBar != nullptr) healthBar->SetActive(BarsVisible());
}

bool EnemyMotion::BarsVisible() {
  WorldController* world = WorldController::Instance();
  return world != nullptr && (world->GamePlaying() || world->GameTutorial());
}

}  // namespace game
