// One pattern's run: the entities' delays, their warning indicators, their places and their spawns.
#include "game/spawner/pattern_spawn_timer.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

#include "game/player/player_controller.h"
#include "game/pool/pool_controller.h"
#include "game/spawner/spawn_controller.h"
#include "game/util/random_extension.h"
#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/time.h"
#include "runtime/core/transform.h"
#include "runtime/core/type_builder.h"

namespace game {
namespace {

using Problem = SpawnReports::Problem;
using EditorSpawnPointType = SpawnTypes::EditorSpawnPointType;
using EditorEntityType = SpawnTypes::EditorEntityType;

// The index drawn by roulette, taken out of the weights; none when no weight is left.
int32_t DrawAndTake(std::span<float> weights) {
  // An empty span also sums to 0, so callers get -1 both when no weights were given and when every
  // weight has been used up or excluded. The check must come before the draw, because the result
  // is used as an index straight away.
  if (std::accumulate(weights.begin(), weights.end(), 0.0f) <= 0) return -1;
  const int32_t drawn = RandomExtension::FitnessProportionateSelection(weights);
  // Zeroing the pick in the caller's own array is what makes the next draw from it give something
  // else.
  weights[static_cast<size_t>(drawn)] = 0;
  return drawn;
}

// Without a player the place falls back to a default Vec3, so a pattern aimed at the player still
// runs.
runtime::Vec3 GolferPosition() {
  PlayerController* golfer = PlayerController::Instance();
  return golfer != nullptr ? golfer->GetTransform().Position() : runtime::Vec3{};
}

}  // namespace

void PatternSpawnTimer::Describe(runtime::TypeBuilder<PatternSpawnTimer>& type) {
  type.Base<PooledObject>()
      .Property("PatternType", &PatternSpawnTimer::GetPatternType)
      .Property("PatternSpawnFinished", &PatternSpawnTimer::PatternSpawnFinished)
      .Property("ActiveIndicatorCount", &PatternSpawnTimer::ActiveIndicatorCount);
}

PatternSpawnTimer::PatternSpawnTimer() {
  UsePhases(PhaseFlags::Update);
  _activePatternSpawnPointDataList.reserve(kPointRoom);
  entityRuns_.reserve(kEntityRoom);
}

// Turns the pattern's nested records into flat run state: one PointRun for each place, and a slice
// of entityRuns_ for its entities. With null patternData nothing is added, remainingPoints_ stays
// 0 and the timer counts as finished at once.
void PatternSpawnTimer::Setup(PatternType patternType, const PatternData* patternData,
                              std::shared_ptr<const PatternAsset> asset) {
  // The last run must be cleared before asset_ is replaced, since Clear still reads that run's
  // records to give its indicators back.
  Clear();
  _patternType = patternType;
  asset_ = std::move(asset);
  if (patternData == nullptr) return;
  for (const PatternSpawnPointData& point : patternData->SpawnPointDataList) {
    PointRun run;
    run.data = &point;
    // The slice is kept as an index, not a pointer, because entityRuns_ may reallocate while it is
    // being filled. If the first place has 3 entities, the second starts at 3 and its entity 1 is
    // in slot 4.
    run.first = entityRuns_.size();
    run.count = point.PatternEntityDataList.size();
    run.remaining = static_cast<int32_t>(run.count);
    for (const PatternEntityData& entity : point.PatternEntityDataList) {
      EntityRun& entityRun = entityRuns_.emplace_back();
      // The indicator shows EntityDelay before the entity's own delay starts counting.
      entityRun.indicatorTimer = -entity.EntityDelay;
    }
    // A place without entities is stored but not counted. Nothing would ever count it down, and
    // the pattern could never finish.
    if (run.remaining > 0) ++remainingPoints_;
    _activePatternSpawnPointDataList.push_back(run);
  }
}

int32_t PatternSpawnTimer::ActiveIndicatorCount() const {
  int32_t count = 0;
  for (const EntityRun& run : entityRuns_) {
    const runtime::GameObject* indicator = run.indicator.Get();
    // The object may have gone back to the pool and been activated again for another user. The
    // serial noted by PlaceIndicator tells that use from this one.
    if (indicator != nullptr && indicator->ActiveSelf() && indicator->ActivationSerial() == run.indicatorActivation) {
      ++count;
    }
  }
  return count;
}

// Gives each unfinished entity one step per frame and keeps the two counters that decide when the
// pattern is finished. Without a spawn controller no clock moves, so the run pauses rather than
// skipping ahead.
void PatternSpawnTimer::Update() {
  if (PatternSpawnFinished()) return;
  SpawnController* spawner = SpawnController::Instance();
  if (spawner == nullptr) return;
  const float deltaTime = runtime::Time::DeltaTime();

  // The clamp keeps the count within the fixed arrays. Only this many weights are refilled and
  // offered to the draws, so points beyond the controller's count cannot be drawn.
  spawnPointWeightCount_ =
      static_cast<size_t>(std::clamp(spawner->SpawnPointCount(), 0, SpawnTypes::kSpawnPointTypeCount));
  // The refill happens once per frame, before the first entity, and the weights are then shared by
  // all places of this timer. With 3 spawn points, three entities due in one frame can each draw a
  // different one, while a fourth finds none left until the next frame.
  std::fill_n(spawnPointWeights_.begin(), spawnPointWeightCount_, 1.0f);
  std::fill_n(destinationWeights_.begin(), spawnPointWeightCount_, 1.0f);
  entityTypeWeights_.fill(1.0f);

  // Every record is handled once per frame, in order, whatever finished before it in the same frame.
  for (PointRun& point : _activePatternSpawnPointDataList) {
    // Passes over empty and finished places. Without it the check after the inner loop would lower
    // remainingPoints_ for the same place again on every frame.
    if (point.remaining == 0) continue;
    const auto& entities = point.data->PatternEntityDataList;
    for (size_t j = 0; j < point.count; ++j) {
      EntityRun& run = entityRuns_[point.first + j];
      if (run.done) continue;
      // Done means that nothing is left to do for this entity, not that it was spawned: one whose
      // place could not be found ends here too.
      if (Advance(*spawner, *point.data, entities[j], run, deltaTime) == Step::Done) {
        run.done = true;
        --point.remaining;
      }
    }
    if (point.remaining == 0) --remainingPoints_;
  }
}

// Moves one entity through its stages: wait, show the indicator, wait again, spawn, take the
// indicator back. With EntityDelay 2 and IndicatorDelay 1, the indicator clock starts at -2, so
// the indicator appears after about 2 seconds. The entity's own clock starts at about 3 and the
// spawn comes at about 5. Without an indicator the spawn comes after about 2.
PatternSpawnTimer::Step PatternSpawnTimer::Advance(SpawnController& spawner, const PatternSpawnPointData& point,
                                                   const PatternEntityData& entity, EntityRun& run, float deltaTime) {
  if (entity.UseIndicator && !run.indicatorFinished) {
    run.indicatorTimer += deltaTime;
    if (run.indicatorTimer >= 0 && !run.indicatorPlaced) {
      // The place is chosen once, when the indicator is due, and reused for the spawn. The entity
      // therefore appears where the warning stood, even if the player or target has moved since.
      const std::optional<runtime::Vec3> place = FindPlace(spawner, point);
      // Ending here drops the entity together with its indicator.
      if (!place) return Step::Done;
      run.indicatorPlace = *place;
      // Set even if the pool then gives no indicator, so neither the place nor the indicator is
      // asked for again on later frames.
      run.indicatorPlaced = true;
      PlaceIndicator(spawner, entity, run);
    }
    if (run.indicatorTimer < entity.IndicatorDelay) return Step::Waiting;
    // From here on the indicator's remaining time and the entity's delay run side by side, so
    // either may end first. With IndicatorDelay 1 and IndicatorDelayAfterSpawn 0.5, the indicator
    // goes once its clock reaches 1.5.
    if (run.indicatorTimer - entity.IndicatorDelay >= entity.IndicatorDelayAfterSpawn) {
      RemoveIndicator(entity, run);
      run.indicatorFinished = true;
    }
  }

  run.entityDelayTimer += deltaTime;
  if (run.entityDelayTimer < entity.EntityDelay) return Step::Waiting;

  if (!run.spawnedEntity) {
    // Whatever happens below, the entity counts as spawned: a refused or broken spawn is not retried.
    run.spawnedEntity = true;
    std::optional<runtime::Vec3> place;
    if (entity.UseIndicator) {
      place = run.indicatorPlace;
    } else {
      place = FindPlace(spawner, point);
    }
    std::optional<EditorEntityType> type = entity.EntityType;
    if (entity.EntityType == EditorEntityType::Any) {
      // A missing list and an empty one differ: an empty list excludes nothing and the draw goes
      // ahead, while a missing one is reported and leaves the type unset, so nothing is spawned.
      if (!entity.ExcludingEntityList) {
        if (spawner.Reports().First(Problem::NoExcludingEntityList, Detail())) {
          Debug::LogError(
              fmt::format("{}: Create Excluding Entity List in Pattern Asset even if you are not "
                          "excluding anything",
                          runtime::EnumName(_patternType)));
        }
        type.reset();
      } else {
        type = DrawEntityType(*entity.ExcludingEntityList);
      }
    }
    std::optional<EditorSpawnPointType> destination = entity.DestinationType;
    if (entity.DestinationType == EditorSpawnPointType::AnySpawnPoint) {
      if (!entity.ExcludingDestinationList) {
        if (spawner.Reports().First(Problem::NoExcludingDestinationList, Detail())) {
          Debug::LogError(
              fmt::format("{}: Create Excluding Destination List in Pattern Asset even if you are "
                          "not excluding anything",
                          runtime::EnumName(_patternType)));
        }
        destination.reset();
      } else {
        destination = DrawSpawnPoint(std::span(destinationWeights_.data(), spawnPointWeightCount_),
                                     *entity.ExcludingDestinationList);
      }
    }
    // A destination that could not be drawn blocks only an entity that uses one. A missing place
    // or type blocks any entity.
    if (place && type && (!entity.UseDestination || destination)) {
      Spawn(spawner, entity, *place + runtime::Vec3{entity.EntityPosition}, *type);
    }
  }
  // An entity with an indicator stays Waiting after its spawn until the indicator has been
  // removed, otherwise nobody would count down the indicator's remaining time.
  return !entity.UseIndicator || run.indicatorFinished ? Step::Done : Step::Waiting;
}

void PatternSpawnTimer::Spawn(SpawnController& spawner, const PatternEntityData& entity, runtime::Vec3 position,
                              EditorEntityType type) {
  if (!entity.UseDestination) {
    spawner.SpawnEntityGameObject(type, position);
  } else if (entity.DestinationType == EditorSpawnPointType::Player) {
    PlayerController* golfer = PlayerController::Instance();
    spawner.SpawnEntityGameObjectWithTransform(type, position, golfer != nullptr ? &golfer->Object() : nullptr);
  } else {
    // The controller places every entity the same way, so the destination's place is not worked out here.
    spawner.SpawnEntityGameObjectWithDestination(type, position, entity.DestinationPosition);
  }
}

// Works out the place for one entity, and is called separately for each, so entities of one
// AnySpawnPoint record can land on different points. An empty result makes the caller skip the
// entity. The area branch returns the controller's answer without adding SpawnPointOffset.
std::optional<runtime::Vec3> PatternSpawnTimer::FindPlace(SpawnController& spawner,
                                                          const PatternSpawnPointData& point) {
  if (point.PatternSpawnPointType == SpawnTypes::PatternSpawnPointType::SpawnPointArea) {
    return point.ExcludeSpawnPointArea
               ? spawner.GetSpawnPositionFromAreaWithExclusion(point.SpawnPointArea, point.ExcludingSpawnPointArea)
               : spawner.GetSpawnPositionFromArea(point.SpawnPointArea);
  }
  runtime::Vec3 place;
  switch (point.SpawnPointType) {
    case EditorSpawnPointType::Player:
      place = GolferPosition();
      break;
    case EditorSpawnPointType::Transform: {
      runtime::GameObject* target =
          point.TargetTransform.empty() ? nullptr : runtime::Engine::Current().Find(point.TargetTransform);
      if (target == nullptr) {
        if (spawner.Reports().First(Problem::NoTarget, Detail())) {
          Debug::LogError(fmt::format("{}: the target transform \"{}\" is not in the scene; the entity is skipped",
                                      runtime::EnumName(_patternType), point.TargetTransform));
        }
        return std::nullopt;
      }
      place = target->GetTransform().Position();
      break;
    }
    case EditorSpawnPointType::AnySpawnPoint: {
      if (!point.ExcludingSpawnPointList) {
        if (spawner.Reports().First(Problem::NoExcludingSpawnPointList, Detail())) {
          Debug::LogError(
              fmt::format("{}: Create Excluding Spawn Point List in Pattern Asset even if you are not "
                          "excluding anything",
                          runtime::EnumName(_patternType)));
        }
        return std::nullopt;
      }
      // Draws from the weights for places, which are separate from those for destinations, so a
      // point taken as a place can still be drawn as a destination in the same frame.
      const std::optional<EditorSpawnPointType> drawn =
          DrawSpawnPoint(std::span(spawnPointWeights_.data(), spawnPointWeightCount_), *point.ExcludingSpawnPointList);
      if (!drawn) {
        if (spawner.Reports().First(Problem::NoSpawnPointDraw, Detail())) {
          Debug::LogError(fmt::format("{}: no spawn point is left to draw this frame; the entity is skipped",
                                      runtime::EnumName(_patternType)));
        }
        return std::nullopt;
      }
      place = spawner.GetSpawnPosition(*drawn);
      break;
    }
    case EditorSpawnPointType::Position:
      place = runtime::Vec3{point.DestinationPosition};
      break;
    default:
      // A fixed spawn point neither reads nor lowers the weights, so it may coincide with one
      // drawn in the same frame.
      place = spawner.GetSpawnPosition(point.SpawnPointType);
      break;
  }
  return place + runtime::Vec3{point.SpawnPointOffset};
}

// The exclusions are written into the shared weights, so an excluded point also stays out of later
// draws from the same array until Update refills it.
std::optional<EditorSpawnPointType> PatternSpawnTimer::DrawSpawnPoint(
    std::span<float> weights, const std::vector<EditorSpawnPointType>& excluding) const {
  // Only spawn points have weights: Player, Transform, Position and points this controller lacks are passed over.
  for (EditorSpawnPointType place : excluding) {
    const int32_t index = SpawnTypes::SpawnPointIndex(place);
    if (index >= 0 && static_cast<size_t>(index) < weights.size()) weights[static_cast<size_t>(index)] = 0;
  }
  const int32_t drawn = DrawAndTake(weights);
  if (drawn < 0) return std::nullopt;
  return static_cast<EditorSpawnPointType>(drawn + SpawnTypes::kFirstSpawnPoint);
}

// Weight slot i stands for the enum value i + 1: excluding the type with value 3 clears slot 2,
// and drawing slot 2 returns value 3. A value of 0 gives index -1 and is ignored.
std::optional<EditorEntityType> PatternSpawnTimer::DrawEntityType(const std::vector<EditorEntityType>& excluding) {
  for (EditorEntityType type : excluding) {
    const int32_t index = static_cast<int32_t>(type) - 1;
    if (index >= 0 && index < SpawnTypes::kEntityTypeCount) entityTypeWeights_[static_cast<size_t>(index)] = 0;
  }
  const int32_t drawn = DrawAndTake(entityTypeWeights_);
  if (drawn < 0) {
    SpawnController* spawner = SpawnController::Instance();
    if (spawner != nullptr && spawner->Reports().First(Problem::NoEntityDraw, Detail())) {
      Debug::LogError(
          fmt::format("{}: every entity type is excluded or already drawn this frame; the entity is "
                      "skipped",
                      runtime::EnumName(_patternType)));
    }
    return std::nullopt;
  }
  return static_cast<EditorEntityType>(drawn + 1);
}

void PatternSpawnTimer::PlaceIndicator(SpawnController& spawner, const PatternEntityData& entity, EntityRun& run) {
  PoolController* pool = PoolController::Instance();
  runtime::GameObject* indicator = pool != nullptr ? pool->GetPooledObject(entity.IndicatorObjectType) : nullptr;
  if (indicator == nullptr) {
    // The pool logs a missing catalogue entry itself; an empty pool that may not grow is noted here.
    if (spawner.Reports().First(Problem::NoIndicator, Detail())) {
      Debug::LogWarning(fmt::format("{}: no warning indicator from the {} pool; the entity spawns without one",
                                    runtime::EnumName(_patternType), runtime::EnumName(entity.IndicatorObjectType)));
    }
    return;
  }
  indicator->SetParent(spawner.SpawnedEntityContainer());
  indicator->GetTransform().SetPosition(run.indicatorPlace);
  indicator->SetActive(true);
  run.indicator = indicator->Handle();
  // Read after SetActive, so that it is the serial of this activation and not of an earlier use.
  run.indicatorActivation = indicator->ActivationSerial();
}

void PatternSpawnTimer::RemoveIndicator(const PatternEntityData& entity, EntityRun& run) {
  runtime::GameObject* indicator = run.indicator.Get();
  // Dropping the handle first makes a second call for the same run do nothing.
  run.indicator = {};
  // A clearing may have taken it back and someone else may have it now: only this run's activation is returned.
  if (indicator == nullptr || !indicator->ActiveSelf() || indicator->ActivationSerial() != run.indicatorActivation) {
    return;
  }
  if (PoolController* pool = PoolController::Instance()) {
    pool->ReturnPooledObject(entity.IndicatorObjectType, indicator);
  } else {
    indicator->SetActive(false);
  }
}

void PatternSpawnTimer::OnDisable() { Clear(); }

// Ends a run at any stage, for a new Setup or when the timer is disabled. Indicators go first,
// because returning them needs both the entity runs and the records that asset_ keeps alive. The
// vectors keep their capacity for the next run.
void PatternSpawnTimer::Clear() {
  for (const PointRun& point : _activePatternSpawnPointDataList) {
    for (size_t j = 0; j < point.count; ++j) {
      EntityRun& run = entityRuns_[point.first + j];
      if (run.indicator) RemoveIndicator(point.data->PatternEntityDataList[j], run);
    }
  }
  _activePatternSpawnPointDataList.clear();
  entityRuns_.clear();
  remainingPoints_ = 0;
  asset_.reset();
}

FAIRWAY_REGISTER_COMPONENT(PatternSpawnTimer);

}  // namespace game
