// The population half of the world: timed and starting spawns, the tutorial's placements near the golfer, the
// live counts and the flags' markers.
#include <algorithm>
#include <cmath>

#include "game/core/game_density.h"
#include "game/core/world_controller.h"
#include "game/diagnostics/debug.h"
#include "game/entities/flag.h"
#include "game/entities/golf_ball.h"
#include "game/player/input_controller.h"
#include "game/player/player_controller.h"
#include "game/pool/pool_controller.h"
#include "game/spawner/spawn_controller.h"
#include "game/util/random_extension.h"
#include "runtime/core/game_object.h"
#include "runtime/core/time.h"
#include "runtime/core/transform.h"
#include "runtime/physics/physics_2d.h"

namespace game {
namespace {

// Upper bound on the random draws of one search, so a crowded or small field cannot hold up the
// frame. What happens once the draws run out differs: the enemy and prop searches give up, while
// the two placements beside the golfer fall back on their last draw.
constexpr int32_t kTries = 100;
constexpr float kSpawnDistanceFromGolfer = 12;
constexpr float kFreeRadius = 0.5f;
constexpr float kItemNearGolferDistance = 3;
constexpr float kBushNearGolferDistance = 5.5f;
constexpr float kStartingBallRadius = 12;
constexpr float kZeroPoint = 1e-5f;
constexpr int32_t kStartingGeese = 4;
constexpr int32_t kTutorialBushes = 4;
constexpr float kTutorialBallDistance = 1.6f;

// The position searches return the origin to say that nothing was found, and this is how their
// callers recognise it. A drawn point within 1e-5 of the origin on all axes therefore counts as
// nothing found too.
bool IsZeroPoint(runtime::Vec3 point) {
  return std::abs(point.x) < kZeroPoint && std::abs(point.y) < kZeroPoint && std::abs(point.z) < kZeroPoint;
}

// A uniform point of the unit disc.
runtime::Vec2 InsideUnitCircle() {
  const float angle = Random::Value() * 2 * 3.14159265358979f;
  // The area inside a radius grows with its square, so the root keeps the points evenly spread;
  // without it they would crowd the centre. A draw of 0.25 gives the distance 0.5, and a quarter
  // of the disc's area lies within that.
  const float distance = std::sqrt(Random::Value());
  return {std::cos(angle) * distance, std::sin(angle) * distance};
}

// How the difficulty row in force bends the timers; unchanged without a spawner.
DifficultyScaling CurrentScaling() {
  const SpawnController* spawner = SpawnController::Instance();
  return spawner != nullptr ? spawner->CurrentScaling() : DifficultyScaling{};
}

}  // namespace

// Both the played time and the spawn timers advance only while GamePlaying() holds. Outside play
// the timers keep what they had left and go on from there.
void WorldController::Update() {
  if (!GamePlaying()) return;
  const float deltaTime = runtime::Time::DeltaTime();
  secondsPlayed_ += deltaTime;
  UpdateTimedSpawns(deltaTime);
}

void WorldController::UpdateTimedSpawns(float deltaTime) {
  // Each kind tries once when its timer runs out; a round starts with all four at 0, so the first playing frame
  // tries every kind. The difficulty row shortens the next interval as the round goes on.
  const float rate = CurrentScaling().TimedSpawnRateMultiplier;
  // The timer restarts whether or not anything was placed, so a kind at its cap or without a free
  // spot waits a whole interval before the next try. Time past zero is dropped: one long frame
  // gives one try, not several to catch up. A spawn rate of 5 with a multiplier of 0.8 gives the
  // next try 4 seconds later.
  _gooseSpawnTimer -= deltaTime;
  if (_gooseSpawnTimer <= 0) {
    SpawnGoose();
    _gooseSpawnTimer = _gooseSpawnRate * rate;
  }
  _crocodileSpawnTimer -= deltaTime;
  if (_crocodileSpawnTimer <= 0) {
    SpawnCrocodile();
    _crocodileSpawnTimer = _crocodileSpawnRate * rate;
  }
  _itemSpawnTimer -= deltaTime;
  if (_itemSpawnTimer <= 0) {
    SpawnItem();
    _itemSpawnTimer = static_cast<float>(_itemSpawnRate) * rate;
  }
  _bushSpawnTimer -= deltaTime;
  if (_bushSpawnTimer <= 0) {
    SpawnBush();
    _bushSpawnTimer = _bushSpawnRate * rate;
  }
}

// Turns a designed maximum into the one in force: first the difficulty multiplier, then the
// density. A designed 5 with a multiplier of 1.5 is 7.5, which lround takes to 8, and 8 is what
// GameDensity::Scale receives.
int32_t WorldController::Cap(int32_t designed) const {
  const float multiplier = CurrentScaling().TimedSpawnCapMultiplier;
  // Rounded like the density's scaling; a kind the designer switched off stays off.
  const auto scaled = static_cast<int32_t>(std::lround(static_cast<float>(designed) * multiplier));
  // A designed count of 0 or less enters the density scaling as 0, and so does a product that came
  // out negative.
  return GameDensity::Scale(designed > 0 ? std::max(scaled, 0) : 0, density_);
}

// The caps are worked out anew at each request, so a change of difficulty or density counts from
// the next spawn attempt. A cap that drops below the live count removes nothing; it only holds
// back new spawns until enough have gone.
int32_t WorldController::GooseCap() const { return Cap(_maxGooseCount); }
int32_t WorldController::CrocodileCap() const { return Cap(_maxCrocodileCount); }
int32_t WorldController::ItemCap() const { return Cap(_maxItemCount); }
int32_t WorldController::BushCap() const { return Cap(_maxBushCount); }

// The counterpart of the increment in SpawnGoose. The floor at 0 matters: a surplus call would
// otherwise make the count negative and let SpawnGoose place more than its cap.
void WorldController::RemoveGoose() {
  if (_currentGooseCount > 0) --_currentGooseCount;
}

void WorldController::RemoveCrocodile() {
  if (_currentCrocodileCount > 0) --_currentCrocodileCount;
}

void WorldController::RemoveItem() {
  if (_currentItemCount > 0) --_currentItemCount;
}

void WorldController::RemoveBush() {
  if (_currentBushCount > 0) --_currentBushCount;
}

// In both range vectors x is the lower end and y the upper one, so _worldWidth.y is the right edge
// of the field and not a height.
runtime::Vec2 WorldController::RandomFieldPoint() const {
  return {Random::Range(_worldWidth.x, _worldWidth.y), Random::Range(_worldHeight.x, _worldHeight.y)};
}

runtime::Vec3 WorldController::GetRandomPosition() const { return RandomFieldPoint(); }

// Writes position only when it returns true. The spawn attempts come back here again and again, so
// the missing golfer is reported once and then stays silent.
bool WorldController::GolferPosition(runtime::Vec2& position) const {
  PlayerController* player = PlayerController::Instance();
  if (player == nullptr) {
    if (!reportedNoGolfer_) {
      reportedNoGolfer_ = true;
      Debug::LogWarning("WorldController: there is no golfer; nothing is placed around it");
    }
    return false;
  }
  position = player->Transform().Position().XY();
  return true;
}

// Only the number of hits matters. overlaps_ is a member reused by each query, so its contents
// mean nothing after the call.
bool WorldController::AnyColliderNear(runtime::Vec2 point, int32_t layerMask) const {
  return runtime::Physics2D::OverlapCircleNonAlloc(point, kFreeRadius, overlaps_, layerMask) > 0;
}

// Returns null when there is no pool or the pool hands out nothing. The live counts are left to
// the callers, which raise theirs only on a non-null result.
runtime::GameObject* WorldController::Place(ObjectType type, runtime::GameObject* container, runtime::Vec3 position) {
  PoolController* pool = PoolController::Instance();
  runtime::GameObject* object = pool != nullptr ? pool->GetPooledObject(type) : nullptr;
  if (object == nullptr) return nullptr;
  // Placed before it wakes, so it never reports a contact where it last lay.
  object->SetParent(container);
  object->GetTransform().SetPosition(position);
  object->SetActive(true);
  return object;
}

// Draws field points until one lies more than 12 from the golfer, and does not look at colliders.
// With the golfer at (0, 0), the point (8, 8) is about 11.3 away and rejected, while (9, 9) is
// about 12.7 away and taken. A missing golfer and 100 failed draws both give the origin.
runtime::Vec3 WorldController::FindEnemyPosition() const {
  runtime::Vec2 golfer;
  if (!GolferPosition(golfer)) return {};
  for (int32_t i = 0; i < kTries; ++i) {
    const runtime::Vec2 point = RandomFieldPoint();
    if ((point - golfer).Length() > kSpawnDistanceFromGolfer) return point;
  }
  return {};
}

// Works like FindEnemyPosition, but the point must also have no collider of the Prop layer within
// 0.5, which keeps bushes from growing into each other or into other props on that layer.
runtime::Vec3 WorldController::FindPropPosition() const {
  runtime::Vec2 golfer;
  if (!GolferPosition(golfer)) return {};
  const int32_t props = runtime::Physics2D::GetMask({"Prop"});
  for (int32_t i = 0; i < kTries; ++i) {
    const runtime::Vec2 point = RandomFieldPoint();
    if (!AnyColliderNear(point, props) && (point - golfer).Length() > kSpawnDistanceFromGolfer) return point;
  }
  return {};
}

// The cap is tested first, so a full field costs no search. The count rises only once an object
// has really been placed; raising it earlier would use up the cap with geese that do not exist.
void WorldController::SpawnGoose() {
  if (_currentGooseCount >= GooseCap()) return;
  const runtime::Vec3 position = FindEnemyPosition();
  if (IsZeroPoint(position)) return;
  if (Place(ObjectType::Goose, _enemyContainer.Get(), position) != nullptr) ++_currentGooseCount;
}

void WorldController::SpawnCrocodile() {
  if (_currentCrocodileCount >= CrocodileCap()) return;
  const runtime::Vec3 position = FindEnemyPosition();
  if (IsZeroPoint(position)) return;
  if (Place(ObjectType::Crocodile, _enemyContainer.Get(), position) != nullptr) ++_currentCrocodileCount;
}

void WorldController::SpawnItem() {
  // The test for an empty list has to come before the draw below, which would have no valid index
  // to pick. Items are placed at any field point, with no distance to the golfer and no free space
  // required.
  if (_currentItemCount >= ItemCap() || _itemArray.empty()) return;
  const ObjectType type = _itemArray[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(_itemArray.size())))];
  if (Place(type, _itemContainer.Get(), RandomFieldPoint()) != nullptr) ++_currentItemCount;
}

void WorldController::SpawnBush() {
  if (_currentBushCount >= BushCap()) return;
  const runtime::Vec3 position = FindPropPosition();
  if (IsZeroPoint(position)) return;
  if (Place(ObjectType::Bush, _itemContainer.Get(), position) != nullptr) ++_currentBushCount;
}

// The balls are scattered around the world's origin, not around the golfer. The first one the pool
// cannot supply ends the loop.
void WorldController::SpawnStartingGolfBalls() {
  const int32_t count = Random::Range(5, 10);
  for (int32_t i = 0; i < count; ++i) {
    const runtime::Vec2 point = InsideUnitCircle() * kStartingBallRadius;
    runtime::GameObject* object = Place(ObjectType::GolfBall, _itemContainer.Get(), point);
    if (object == nullptr) return;
    // Not the spawner's: its way out must leave the spawner's live count alone.
    if (GolfBall* ball = object->GetComponent<GolfBall>()) ball->SetCounted(false);
  }
}

// These go through the same caps and counts as the timed spawns. With a goose cap of 3 the fourth
// call returns at once, and the timers later find the starting enemies already counted.
void WorldController::SpawnStartingEnemies() {
  for (int32_t i = 0; i < kStartingGeese; ++i) SpawnGoose();
  SpawnCrocodile();
}

// Places one item for each entry of _itemArray, in list order, where SpawnItem would pick entries
// at random.
void WorldController::SpawnItemsForTutorial() {
  for (size_t i = 0; i < _itemArray.size(); ++i) SpawnItemNearPlayer(static_cast<int32_t>(i));
}

void WorldController::SpawnGolfBallForTutorial() {
  // Outside play, or while pending_ still holds something, the wish is only noted. It is a flag
  // and not a counter, so several early calls leave a single wish.
  if (_currentGameState != GameStateType::GamePlaying || !pending_.empty()) {
    tutorialBallWanted_ = true;
    return;
  }
  runtime::Vec2 golfer;
  if (!GolferPosition(golfer)) return;
  const Flag* nearest = nullptr;
  float nearestDistance = 0;
  for (const auto& handle : _flagArray) {
    const Flag* flag = handle.Get();
    if (flag == nullptr || !flag->Object().ActiveInHierarchy()) continue;
    const float distance = (flag->Object().GetTransform().Position().XY() - golfer).Length();
    // The first usable flag has to be taken without comparing, because nearestDistance starts at 0
    // and no distance is less than that.
    if (nearest == nullptr || distance < nearestDistance) {
      nearest = flag;
      nearestDistance = distance;
    }
  }
  // Without a flag the ball still lies beside the golfer, above him.
  runtime::Vec2 direction{0, 1};
  // Dividing by the distance gives a direction of length 1. A golfer standing on the flag would
  // make that a division by zero, so the upward direction stays in force.
  if (nearest != nullptr && nearestDistance > kZeroPoint) {
    direction = (nearest->Object().GetTransform().Position().XY() - golfer) / nearestDistance;
  }
  // At most half the way, so the ball lies between the golfer and the flag and not on or past it.
  // A flag 10 away gives 1.6, a flag 2 away gives 1.
  const float along =
      nearest != nullptr ? std::min(kTutorialBallDistance, nearestDistance * 0.5f) : kTutorialBallDistance;
  runtime::GameObject* object = Place(ObjectType::GolfBall, _itemContainer.Get(), golfer + direction * along);
  // Not the spawner's: its way out must leave the spawner's live count alone.
  if (GolfBall* ball = object != nullptr ? object->GetComponent<GolfBall>() : nullptr) ball->SetCounted(false);
}

void WorldController::SpawnBushForTutorial() {
  for (int32_t i = 0; i < kTutorialBushes; ++i) SpawnBushNearPlayer();
}

// Places the item without raising _currentItemCount or asking ItemCap, so a full field does not
// stop the tutorial.
void WorldController::SpawnItemNearPlayer(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= _itemArray.size()) return;
  runtime::Vec2 golfer;
  if (!GolferPosition(golfer)) return;
  InputController* input = InputController::Instance();
  const runtime::Vec2 axes = input != nullptr ? runtime::Vec2{input->GetXAxis(0), input->GetYAxis(0)} : runtime::Vec2{};
  const int32_t blockers = runtime::Physics2D::GetMask({"Item", "Player"});
  // Declared outside the loop on purpose: when no draw passes, the last one stays here and the
  // item is still placed, though perhaps not near the golfer.
  runtime::Vec2 point;
  for (int32_t i = 0; i < kTries; ++i) {
    point = RandomFieldPoint();
    const runtime::Vec2 offset = point - golfer;
    // Behind the steering direction: more than 90 degrees from it. A released joystick counts as 0 degrees.
    const bool behind = axes.SqrLength() > 0 && offset.x * axes.x + offset.y * axes.y < 0;
    // Steering (1, 0) with the offset (-2, 1) gives a product of -2 and a length of about 2.24, so
    // that point is behind and near enough. The collider query comes last and runs only for points
    // that pass both.
    if (offset.Length() <= kItemNearGolferDistance && behind && !AnyColliderNear(point, blockers)) break;
  }
  if (IsZeroPoint(point)) return;
  Place(_itemArray[static_cast<size_t>(index)], _itemContainer.Get(), point);
}

// Tries points on a circle of exactly 5.5 around the golfer. Like the tutorial's items, these
// bushes are neither counted nor held to a cap.
void WorldController::SpawnBushNearPlayer() {
  PlayerController* player = PlayerController::Instance();
  runtime::Vec2 golfer;
  if (!GolferPosition(golfer)) return;
  // The player may be used without a null test only because GolferPosition has just returned true,
  // which it does only when the instance exists. Keep this order.
  const float z = player->Transform().Position().z;
  const int32_t blockers = runtime::Physics2D::GetMask({"Prop", "Player", "Item"});
  runtime::Vec3 candidate;
  for (int32_t i = 0; i < kTries; ++i) {
    const runtime::Vec2 random = InsideUnitCircle();
    const float length = random.Length();
    // A draw this close to the centre has no usable direction and would divide by almost zero.
    // Skipping it still uses up a try.
    if (length < kZeroPoint) continue;
    // With the golfer at (2, 1), the draw (0.3, 0.4) has length 0.5 and direction (0.6, 0.8),
    // which gives the point (5.3, 5.4).
    const runtime::Vec2 point = golfer + random / length * kBushNearGolferDistance;
    candidate = {point.x, point.y, z};
    const bool inside =
        point.x > _worldWidth.x && point.x < _worldWidth.y && point.y > _worldHeight.x && point.y < _worldHeight.y;
    if (inside && !AnyColliderNear(point, blockers)) break;
  }
  if (IsZeroPoint(candidate)) return;
  Place(ObjectType::Bush, _itemContainer.Get(), candidate);
}

// The pool is told only the type, so timed items go along with the tutorial's. The three types are
// named here by hand and not read from _itemArray; a new item type needs its own call.
void WorldController::RemoveItemsForTutorial() {
  PoolController* pool = PoolController::Instance();
  if (pool == nullptr) return;
  pool->ReturnAllPooledObjects(ObjectType::GolfBagItem);
  pool->ReturnAllPooledObjects(ObjectType::GolfClubItem);
  pool->ReturnAllPooledObjects(ObjectType::BombItem);
}

void WorldController::ShowFlagIndicator(bool active) {
  for (const auto& handle : _flagArray) {
    if (Flag* flag = handle.Get()) flag->ShowIndicator(active);
  }
}

// Sets the same state on each listed object and remembers no earlier one, so HideObjects(false)
// also activates an object that was inactive before the hiding.
void WorldController::HideObjects(bool hide) {
  for (const auto& handle : _hideObjectArray) {
    runtime::GameObject* object = handle.Get();
    if (object != nullptr) {
      object->SetActive(!hide);
      continue;
    }
    // An entry the designer left empty, or an object destroyed since, is skipped.
    if (!reportedEmptyHiddenObject_) {
      reportedEmptyHiddenObject_ = true;
      Debug::LogWarning("WorldController: an entry of _hideObjectArray names no object; it is skipped");
    }
  }
}

}  // namespace game
