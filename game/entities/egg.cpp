// The egg's explosion.
#include "game/entities/egg.h"

#include <algorithm>

#include "game/audio/audio_controller.h"
#include "game/camera/camera_controller.h"
#include "game/entities/golf_ball.h"
#include "game/player/player_controller.h"
#include "game/pool/pool_controller.h"
#include "game/util/collider_extension.h"
#include "runtime/core/game_object.h"
#include "runtime/core/transform.h"
#include "runtime/core/type_builder.h"
#include "runtime/physics/collider_2d.h"
#include "runtime/physics/physics_2d.h"

namespace game {
namespace {

constexpr int32_t kEggDamage = 2;
// Colliders an explosion may find at once: the golfer's and a crowd of balls.
constexpr size_t kExplosionRoom = 64;

// Tests and records in one call: the first time a thing is passed it is stored and the answer is
// false, after that true. A golfer found through two colliders gives false, then true, so the
// damage lands once.
bool Seen(std::vector<const void*>& seen, const void* thing) {
  if (std::find(seen.begin(), seen.end(), thing) != seen.end()) return true;
  seen.push_back(thing);
  return false;
}

}  // namespace

void Egg::Describe(runtime::TypeBuilder<Egg>& type) {
  type.Base<PooledObject>().Field("_explosionRange", &Egg::_explosionRange).Min(0).Operation("Explode", &Egg::Explode);
}

Egg::Egg() {
  // Both lists keep their storage between explosions, as clearing a vector does not free it.
  hits_.reserve(kExplosionRoom);
  seen_.reserve(kExplosionRoom);
}

void Egg::Explode() {
  if (!IsActiveAndEnabled()) return;
  if (AudioController* audio = AudioController::Instance()) {
    audio->PlaySoundEffect(AudioController::SoundEffectType::EggExplosion);
  }
  PoolController* pool = PoolController::Instance();
  const runtime::Vec3 at = GetTransform().Position();
  if (pool != nullptr) pool->PlayParticleSystemAtLocation(PoolController::EffectType::EggExplosion, at);
  if (CameraController* camera = CameraController::Instance()) camera->ShakeForBlast();
  runtime::Physics2D::OverlapCircleNonAlloc(at.XY(), _explosionRange, hits_,
                                            runtime::Physics2D::GetMask({"Ball", "Player"}));
  // The list is a member and still holds the last explosion's entries. Uncleared, an egg reused
  // from the pool would skip a golfer it had hurt before.
  seen_.clear();
  for (runtime::Collider2D* collider : hits_) {
    if (collider == nullptr) continue;
    if (PlayerController* player = FindOnCollider<PlayerController>(*collider)) {
      if (!Seen(seen_, player)) player->TakeDamage(kEggDamage);
      // Also taken when the golfer was already hurt, so a golfer's collider is not looked up as a
      // ball.
      continue;
    }
    // Only balls go back to the ball pool; anything else on these layers is left alone.
    GolfBall* ball = FindOnCollider<GolfBall>(*collider);
    if (ball != nullptr && !Seen(seen_, ball)) ball->ReturnToPool();
  }
  // Handed back only after the loop, which still reads this egg's own lists.
  if (pool != nullptr) pool->ReturnPooledObject(_objectType, &Object());
}

FAIRWAY_REGISTER_COMPONENT(Egg);

}  // namespace game
