// The containers the world places things in are walked child by child, so a frame's reading makes no list.
#include "game/autoplay/autoplay_field_reader.h"

#include <cmath>

#include "game/core/world_controller.h"
#include "game/entities/bush.h"
#include "game/entities/coin.h"
#include "game/entities/crocodile.h"
#include "game/entities/egg.h"
#include "game/entities/flag.h"
#include "game/entities/golf_ball.h"
#include "game/entities/goose.h"
#include "game/player/item.h"
#include "game/player/player_controller.h"
#include "game/spawner/spawn_controller.h"
#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/transform.h"
#include "runtime/physics/rigidbody_2d.h"

namespace game {
namespace {

// A ball still rolling in from the edge is not ready to be lined up.
constexpr float kRestingSpeed = 0.05f;

runtime::Vec2 PositionOf(const runtime::GameObject& object) { return object.GetTransform().Position().XY(); }

// Files one container child under the first component it matches, in the order ball, coin, item,
// bush, goose, crocodile, egg. Inactive objects and children with none of these add nothing to the
// field.
void Classify(const runtime::GameObject& child, AutoplayField& field) {
  if (!child.ActiveInHierarchy()) return;
  const runtime::Vec2 position = PositionOf(child);
  if (const GolfBall* ball = child.GetComponent<GolfBall>()) {
    const runtime::Rigidbody2D* body = ball->Rigidbody2D();
    // A ball without a rigidbody has no speed to read and counts as still.
    const bool still = body == nullptr || body->Velocity().Length() < kRestingSpeed;
    if (!ball->IsShooting() && still && std::fabs(position.x) <= GolfBall::kFieldHalfWidth &&
        std::fabs(position.y) <= GolfBall::kFieldHalfHeight) {
      field.RestingBalls.push_back(position);
    }
    // A ball that failed the test is dropped here too, so a rolling one goes into no other list.
    return;
  }
  if (const Coin* coin = child.GetComponent<Coin>()) {
    if (!coin->IsPopping()) field.Pickups.push_back(position);
    return;
  }
  if (child.GetComponent<Item>() != nullptr) {
    field.Pickups.push_back(position);
    return;
  }
  if (child.GetComponent<Bush>() != nullptr) {
    field.Bushes.push_back(position);
    return;
  }
  AutoplayField::Threat threat;
  threat.Position = position;
  if (const Goose* goose = child.GetComponent<Goose>()) {
    // Leaving before the push at the end keeps a dead goose from steering the golfer away.
    if (goose->IsDead()) return;
    threat.Kind = AutoplayField::ThreatKind::Goose;
  } else if (const Crocodile* crocodile = child.GetComponent<Crocodile>()) {
    if (crocodile->IsDead()) return;
    threat.Kind =
        crocodile->IsDashing() ? AutoplayField::ThreatKind::DashingCrocodile : AutoplayField::ThreatKind::Crocodile;
    // Filled for every living crocodile, but the pilot reads it only when the kind is
    // DashingCrocodile.
    threat.DashEnd = crocodile->Destination();
  } else if (child.GetComponent<Egg>() != nullptr) {
    threat.Kind = AutoplayField::ThreatKind::Egg;
  } else {
    return;
  }
  field.Threats.push_back(threat);
}

}  // namespace

// Keeps handles instead of pointers, so later reads can skip a flag that no longer resolves. A
// flag added afterwards goes unseen until the next call.
void AutoplayFieldReader::Refresh() {
  flags_.clear();
  for (Flag* flag : runtime::Engine::Current().FindObjectsOfType<Flag>()) flags_.emplace_back(flag);
  // Cleared first, so without a player or an AttackPoint child no handle from an earlier round
  // remains.
  attackPoint_ = {};
  if (PlayerController* player = PlayerController::Instance()) {
    if (runtime::GameObject* point = player->Object().FindChild("AttackPoint")) attackPoint_ = point->Handle();
  }
}

// Sums over the flags found by the last Refresh; one that no longer resolves drops out with its
// count, so the total can fall.
int32_t AutoplayFieldReader::SunkBalls() const {
  int32_t sunk = 0;
  for (const auto& handle : flags_) {
    if (const Flag* flag = handle.Get()) sunk += flag->SunkBalls();
  }
  return sunk;
}

// The lists are emptied before the checks, so a false return leaves them empty while golfer,
// facing and bounds keep their earlier values.
bool AutoplayFieldReader::Read(AutoplayField& field) const {
  field.Clear();
  PlayerController* player = PlayerController::Instance();
  WorldController* world = WorldController::Instance();
  if (player == nullptr || world == nullptr) return false;
  const runtime::Transform& golfer = player->Transform();
  field.Golfer = golfer.Position().XY();
  field.Facing = golfer.LocalScale().x < 0 ? -1.0f : 1.0f;
  // If the point does not resolve, the field keeps the offset it already had, at first its
  // default.
  if (const runtime::GameObject* point = runtime::Engine::Current().Resolve(attackPoint_)) {
    const runtime::Vec2 offset = PositionOf(*point) - field.Golfer;
    // Stored as if facing right: facing left with the point 0.6 to the left, -0.6 * -1 gives 0.6,
    // which the pilot mirrors again for its walking direction.
    field.AttackOffset = {offset.x * field.Facing, offset.y};
  }
  // Each bound pair holds its minimum in x and its maximum in y.
  field.BoundsMin = {player->MovementBoundWidth().x, player->MovementBoundHeight().x};
  field.BoundsMax = {player->MovementBoundWidth().y, player->MovementBoundHeight().y};

  for (const auto& handle : flags_) {
    if (const Flag* flag = handle.Get()) field.Flags.push_back(PositionOf(flag->Object()));
  }
  // The world places its things in its two containers, the pattern spawner in its own.
  const SpawnController* spawner = SpawnController::Instance();
  // The spawner is optional, and a null container is skipped. Only direct children are classified,
  // not anything nested deeper.
  for (const runtime::GameObject* container : {world->ItemContainer(), world->EnemyContainer(),
                                               spawner != nullptr ? spawner->SpawnedEntityContainer() : nullptr}) {
    if (container == nullptr) continue;
    for (size_t i = 0; i < container->ChildCount(); ++i) {
      if (const runtime::GameObject* child = container->Child(i)) Classify(*child, field);
    }
  }
  return true;
}

}  // namespace game
