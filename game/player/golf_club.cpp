// Where the spinning club sends what it hits.
#include "game/player/golf_club.h"

#include "game/entities/bush.h"
#include "game/entities/golf_ball.h"
#include "game/entities/i_damageable.h"
#include "game/player/input_controller.h"
#include "game/player/player_controller.h"
#include "game/util/collider_extension.h"
#include "game/util/vector2_extension.h"
#include "runtime/core/game_object.h"
#include "runtime/core/transform.h"
#include "runtime/core/type_builder.h"
#include "runtime/physics/collider_2d.h"

namespace game {

// Sorts each trigger contact by what was hit and stops at the first match: a ball is shot, the
// player is ignored, a damageable takes 1 damage, a bush is destroyed. The order matters when one
// object fits several cases.
void GolfClub::Describe(runtime::TypeBuilder<GolfClub>& /*type*/) {}

void GolfClub::OnTriggerEnter2D(runtime::Collider2D& other) {
  if (GolfBall* ball = FindOnCollider<GolfBall>(other)) {
    // A held joystick aims the ball, whatever side the club met it on; otherwise it flies away from the golfer.
    InputController* input = InputController::Instance();
    // These are the curved axes of the first joystick. They read 0 when it is not held or rests in
    // its dead zone, and the ball then flies away from the golfer.
    const runtime::Vec2 axes =
        input != nullptr ? runtime::Vec2{input->GetXAxis(0), input->GetYAxis(0)} : runtime::Vec2{};
    runtime::Vec2 direction;
    if (axes.x != 0 || axes.y != 0) {
      // Only the angle counts, so a slight push aims just like a full one.
      direction = axes.Normalized();
    } else {
      PlayerController* player = PlayerController::Instance();
      const runtime::GameObject* center = player != nullptr ? player->CenterPoint() : nullptr;
      // Without a player or centre point, the club's own position is the origin.
      const runtime::Vec2 from =
          center != nullptr ? center->GetTransform().Position().XY() : Object().GetTransform().Position().XY();
      direction = Vector2Extension::DirectionOrZero(ball->Object().GetTransform().Position().XY() - from);
    }
    ball->Shoot(direction);
    return;
  }
  // Must come before the damage check, so that the club cannot hurt its own golfer.
  if (other.Object().CompareTag("Player")) return;
  if (IDamageable* damageable = IDamageable::Find(other)) {
    damageable->TakeDamage(1);
    return;
  }
  if (Bush* bush = FindOnCollider<Bush>(other)) bush->Destroy();
}

FAIRWAY_REGISTER_COMPONENT(GolfClub);

}  // namespace game
