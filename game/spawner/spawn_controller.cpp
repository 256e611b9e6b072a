// The spawner's round: choosing patterns, launching and collecting their timers, manual spawning and the capped
// spawning of entities.
#include "game/spawner/spawn_controller.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/core/game_controller.h"
#include "game/core/game_density.h"
#include "game/core/save_game_controller.h"
#include "game/core/world_controller.h"
#include "game/pool/pool_controller.h"
#include "game/pool/pooled_object.h"
#include "game/spawner/pattern_spawn_timer.h"
#include "game/util/asset_controller.h"
#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/time.h"
#include "runtime/core/transform.h"
#include "runtime/core/type_builder.h"

namespace game {
namespace {

using Problem = SpawnReports::Problem;
using DefaultType = PoolCollection::DefaultType;

// Hands out shared ownership, so the asset outlives the caller's use of it: Update holds it for
// the frame, and LaunchTimer passes it on to the timer, which reads pattern records over many
// frames. Null without an AssetController.
std::shared_ptr<const PatternAsset> SharedPatternAsset() {
  AssetController* assets = AssetController::Instance();
  return assets != nullptr ? assets->PatternAssetShared() : nullptr;
}

}  // namespace

// Each limit follows the field it bounds. A history count of 0 is allowed here, which is why Awake
// and RememberPattern raise it to at least 1 before they use it.
void SpawnController::Describe(runtime::TypeBuilder<SpawnController>& type) {
  type.Field("_spawnPointDataList", &SpawnController::_spawnPointDataList)
      .Field("_useSpawnPointArea", &SpawnController::_useSpawnPointArea)
      .Field("_useCircle", &SpawnController::_useCircle)
      .Field("_useRectangle", &SpawnController::_useRectangle)
      .Field("_useBounds", &SpawnController::_useBounds)
      .Field("_spawnPointAreaCircleList", &SpawnController::_spawnPointAreaCircleList)
      .Field("_spawnPointAreaRectangleList", &SpawnController::_spawnPointAreaRectangleList)
      .Field("_spawnPointAreaBoundsList", &SpawnController::_spawnPointAreaBoundsList)
      .Field("_basePatternSpawnRate", &SpawnController::_basePatternSpawnRate)
      .Min(0)
      .Field("_numberOfPatternNotToOverlap", &SpawnController::_numberOfPatternNotToOverlap)
      .Max(SpawnTypes::kPatternTypeCount)
      .Field("_allowPatternSpawnWhenGameNotPlaying", &SpawnController::_allowPatternSpawnWhenGameNotPlaying)
      .Field("_patternHistoryMaxCount", &SpawnController::_patternHistoryMaxCount)
      .Range(0, 1000)
      .Field("_difficultyType", &SpawnController::_difficultyType)
      .Field("_currentScore", &SpawnController::_currentScore)
      .Field("_currentLevel", &SpawnController::_currentLevel)
      .Field("_scoreDifficultyDataList", &SpawnController::_scoreDifficultyDataList)
      .Field("_levelDifficultyDataList", &SpawnController::_levelDifficultyDataList)
      .Field("_timeDifficultyDataList", &SpawnController::_timeDifficultyDataList)
      .Property("SpawnedGolfBallCount", &SpawnController::SpawnedGolfBallCount)
      .Property("SpawnPointCount", &SpawnController::SpawnPointCount)
      .Property("CanSpawnPattern", &SpawnController::CanSpawnPattern)
      .Property("CurrentPattern", &SpawnController::CurrentPattern)
      .Property("PreviousPattern", &SpawnController::PreviousPattern)
      .Property("NextPattern", &SpawnController::NextPattern)
      .Property("RunningTimerCount", &SpawnController::RunningTimerCount)
      .Property("PatternHistory", &SpawnController::PatternHistory)
      .Property("CurrentDifficultyRow", &SpawnController::CurrentDifficultyRow)
      .Operation("SetManualScore", &SpawnController::SetManualScore)
      .Operation("SpawnPattern", &SpawnController::SpawnPattern)
      .Operation("StopSpawningPattern", &SpawnController::StopSpawningPattern)
      .Operation("Reset", &SpawnController::Reset)
      .Operation("AddSpawnpoint", &SpawnController::AddSpawnpointAt);
}

void SpawnController::Awake() {
  // A component that cannot claim the instance stops here, before it asks for the Update phase or
  // reads the density.
  if (!ClaimInstance(this)) return;
  UsePhases(PhaseFlags::Update);
  density_ = GameDensity::Read();
  _patternSpawnTimerList.reserve(32);
  _patternHistoryList.reserve(static_cast<size_t>(std::max(_patternHistoryMaxCount, 1)) + 1);
  // RememberPattern adds to the active history before trimming it, so the list peaks one above
  // what it keeps. With a history count of 20 and an overlap setting of 3 it peaks at 21, within
  // the 24 reserved.
  _activePatternHistoryList.reserve(static_cast<size_t>(std::max(_patternHistoryMaxCount, 1)) +
                                    _numberOfPatternNotToOverlap + 1);
  overlaps_.reserve(16);
}

void SpawnController::Start() {
  runtime::Engine& engine = runtime::Engine::Current();
  runtime::GameObject* entities = engine.CreateObject("Spawned Entity Container", &Object());
  runtime::GameObject* timers = engine.CreateObject("Pattern Spawn Timer Container", &Object());
  // Entities and timers move in and out all round; room for a full field keeps that from allocating.
  entities->ReserveChildren(kEntityContainerRoom);
  timers->ReserveChildren(kTimerContainerRoom);
  // Kept as handles and resolved at each use, rather than as raw pointers to objects the engine
  // created.
  _spawnedEntityContainer = entities->Handle();
  _patternSpawnTimerContainer = timers->Handle();
}

void SpawnController::OnDestroy() { ReleaseInstance(this); }

const PatternAsset* SpawnController::GetPatternAsset() const {
  AssetController* assets = AssetController::Instance();
  return assets != nullptr ? assets->GetPatternAsset() : nullptr;
}

// The tables are spans over this controller's own lists, so the result must not be kept past a
// change to them. Callers build it anew for each query.
PatternChooser::Tables SpawnController::Tables() const {
  return {_difficultyType, _scoreDifficultyDataList, _levelDifficultyDataList, _timeDifficultyDataList};
}

// Without a save controller the score counts as 0, so difficulty starts from the lowest row
// instead of failing.
int32_t SpawnController::CurrentScore() const {
  SaveGameController* save = SaveGameController::Instance();
  return save != nullptr ? save->SaveGameData().Score : 0;
}

float SpawnController::SecondsPlayed() const {
  const WorldController* world = WorldController::Instance();
  return world != nullptr ? world->SecondsPlayed() : 0.0f;
}

int32_t SpawnController::CurrentDifficultyRow() const {
  return PatternChooser::Row(Tables(), CurrentScore(), SecondsPlayed());
}

DifficultyScaling SpawnController::CurrentScaling() const {
  return PatternChooser::Scaling(Tables(), CurrentScore(), SecondsPlayed());
}

// ---- the round --------------------------------------------------------------------------------------------------

void SpawnController::Update() {
  const std::shared_ptr<const PatternAsset> asset = SharedPatternAsset();
  // Without patterns the whole frame is skipped, including the return of timers and the countdown.
  if (asset == nullptr || asset->PatternDictionary.empty()) return;
  // Runs before the playing check, so finished timers go back to the pool even while no game is in
  // progress.
  ReturnTimers();
  WorldController* world = WorldController::Instance();
  if (_allowPatternSpawnWhenGameNotPlaying || (world != nullptr && world->GamePlaying())) {
    // Automatic spawning takes precedence: once it is allowed, it ends a manual run and returns
    // that run's timers before counting down.
    StopSpawningPattern();
    // AutomaticSpawn sets a fresh interval instead of adding to the remainder, so an overshoot is
    // not carried over: 0.01 left minus a frame of 0.02 spawns now, and the next wait is still the
    // full interval.
    _patternSpawnTimer -= runtime::Time::DeltaTime();
    // At most one pattern a frame, whatever the interval: an interval of 0 spawns one every frame.
    if (_patternSpawnTimer <= 0) AutomaticSpawn(*asset);
  }
}

void SpawnController::ReturnTimers() {
  PoolController* pool = PoolController::Instance();
  std::erase_if(_patternSpawnTimerList, [&](const runtime::Handle<PatternSpawnTimer>& handle) {
    PatternSpawnTimer* timer = handle.Get();
    // The timer behind the handle no longer exists, so there is nothing to return and the entry is
    // dropped.
    if (timer == nullptr) return true;
    runtime::GameObject& object = timer->Object();
    // A clearing that deactivated it returned it already; one switched off elsewhere still goes home.
    const bool stopped = !object.ActiveSelf();
    if (!stopped && !timer->PatternSpawnFinished()) return false;
    // A timer must not enter the pool twice. An active, finished timer is returned; an inactive
    // one is returned only if the pool does not already list it as free. The entry leaves the list
    // in either case.
    if (pool != nullptr && !(stopped && pool->IsFree(DefaultType::PatternSpawnTimer, &object))) {
      pool->ReturnPooledObject(DefaultType::PatternSpawnTimer, &object);
    }
    return true;
  });
}

SpawnController::PatternType SpawnController::ChoosePattern() {
  const PatternAsset* asset = GetPatternAsset();
  // Choose takes the asset by reference, so a missing one is replaced by an empty one. No pattern
  // is found in it, every weight is 0, and the answer is Pattern1.
  static const PatternAsset kNoPatterns;
  PatternChooser::Situation situation;
  situation.score = CurrentScore();
  situation.seconds = SecondsPlayed();
  // On the first spawn both the current and the next pattern are chosen without the compatibility
  // filter, since the flag is cleared only after both draws.
  situation.current = _isFirstPatternSpawn ? nullptr : _currentPatternData;
  situation.history = _activePatternHistoryList;
  situation.notToOverlap = _numberOfPatternNotToOverlap;
  return chooser_.Choose(Tables(), asset != nullptr ? *asset : kNoPatterns, situation, reports_);
}

// Works one pattern ahead: the pattern launched now was drawn at the previous spawn, and this call
// draws the one after it. Only the first spawn of a run has to draw two. Knowing the next pattern
// early lets its buffer delay count towards the wait before it.
void SpawnController::AutomaticSpawn(const PatternAsset& asset) {
  if (_isFirstPatternSpawn) {
    _currentPattern = ChoosePattern();
    _currentPatternData = asset.Find(_currentPattern);
    // Recorded before the second draw, so the history filter already sees the current pattern and
    // leaves it out of the choice for the next one.
    _activePatternHistoryList.push_back(_currentPattern);
    if (_numberOfPatternNotToOverlap > 0) {
      for (int32_t i = 0; i < MaxLoopCount; ++i) {
        _nextPattern = ChoosePattern();
        if (_nextPattern != _currentPattern) break;
      }
      // The filter has excluded the current pattern, so a match arises when Choose falls back to
      // Pattern1 and Pattern1 is also current, for example when it is the only pattern in the row.
      if (_nextPattern == _currentPattern) {
        reports_.Error(Problem::PatternsOverlap, 0, "Create more patterns to prevent patterns from overlapping");
      }
    } else {
      _nextPattern = ChoosePattern();
    }
    _nextPatternData = asset.Find(_nextPattern);
    _isFirstPatternSpawn = false;
  } else {
    _previousPattern = _currentPattern;
    _previousPatternData = _currentPatternData;
    _currentPattern = _nextPattern;
    // Must be set before ChoosePattern, which reads it as the current pattern: the compatibility
    // list of the pattern launched now decides what may follow it. The pattern itself is already
    // the newest entry in the active history.
    _currentPatternData = asset.Find(_currentPattern);
    _nextPattern = ChoosePattern();
    _nextPatternData = asset.Find(_nextPattern);
  }

  LaunchTimer(_currentPattern, _currentPatternData, SharedPatternAsset());
  // The buffer delay is the next pattern's, because this wait comes before it. A base rate of 2, a
  // row delay of 1 and a buffer of 0.5 give 3.5 seconds at density 1 and 1.75 at density 2. The
  // wait is set even if LaunchTimer skipped the pattern.
  _patternSpawnTimer = (_basePatternSpawnRate +
                        PatternChooser::GlobalPatternSpawnDelay(Tables(), CurrentScore(), SecondsPlayed(), reports_) +
                        (_nextPatternData != nullptr ? _nextPatternData->GlobalSpawnBufferDelay : 0.0f)) /
                       density_;
  // Comes after the draw, since it records the pending pattern that the next draw has to avoid.
  RememberPattern();
}

void SpawnController::RememberPattern() {
  // Both lists keep only what they can use; the pending next pattern is always the newest active entry.
  const size_t keep = static_cast<size_t>(std::max(_patternHistoryMaxCount, 1));
  // Makes room before adding: with a limit of 3 and three entries, one is dropped from the front
  // and the new one brings the size back to 3.
  if (_patternHistoryList.size() >= keep) {
    _patternHistoryList.erase(
        _patternHistoryList.begin(),
        _patternHistoryList.begin() + static_cast<std::ptrdiff_t>(_patternHistoryList.size() - keep + 1));
  }
  _patternHistoryList.push_back(_currentPattern);
  _activePatternHistoryList.push_back(_nextPattern);
  // The active history never keeps fewer entries than the overlap filter asks for. With a history
  // limit of 1 and an overlap setting of 3, three are kept.
  const size_t keepActive = std::max<size_t>(keep, _numberOfPatternNotToOverlap);
  if (_activePatternHistoryList.size() > keepActive) {
    _activePatternHistoryList.erase(
        _activePatternHistoryList.begin(),
        _activePatternHistoryList.begin() + static_cast<std::ptrdiff_t>(_activePatternHistoryList.size() - keepActive));
  }
}

// Both the automatic round and the manual routine launch through here. A missing pattern or timer
// skips the launch and leaves the caller's schedule running.
void SpawnController::LaunchTimer(PatternType pattern, const PatternData* data,
                                  const std::shared_ptr<const PatternAsset>& asset) {
  if (data == nullptr) {
    if (reports_.First(Problem::MissingPattern, static_cast<int32_t>(pattern))) {
      Debug::LogError(
          fmt::format("SpawnController: {} is not in the Pattern Asset and is skipped", runtime::EnumName(pattern)));
    }
    return;
  }
  PoolController* pool = PoolController::Instance();
  runtime::GameObject* object = pool != nullptr ? pool->GetPooledObject(DefaultType::PatternSpawnTimer) : nullptr;
  PatternSpawnTimer* timer = object != nullptr ? object->GetComponent<PatternSpawnTimer>() : nullptr;
  if (timer == nullptr) {
    reports_.Error(Problem::NoTimer, 0,
                   "SpawnController: the PatternSpawnTimer pool gave no timer; the pattern is skipped");
    return;
  }
  object->SetParent(_patternSpawnTimerContainer.Get());
  // The timer gets its pattern while still inactive, so its first update already has records to
  // work on.
  timer->Setup(pattern, data, asset);
  object->SetActive(true);
  const runtime::Handle<PatternSpawnTimer> handle(timer);
  // A pooled timer can come back while its old handle is still listed. A second entry would make
  // ReturnTimers handle the same object twice.
  if (std::find(_patternSpawnTimerList.begin(), _patternSpawnTimerList.end(), handle) == _patternSpawnTimerList.end()) {
    _patternSpawnTimerList.push_back(handle);
  }
}

void SpawnController::SetManualScore() {
  if (GameController* game = GameController::Instance()) {
    // The difficulty type decides which of the two fields is handed on; the other is ignored.
    game->AddScore(_difficultyType == DifficultyType::Level ? _currentLevel : _currentScore, 0);
  }
}

// ---- manual control ---------------------------------------------------------------------------------------------

void SpawnController::SpawnPattern(int32_t patternNumber) {
  // Numbers count from 1 while the enum counts from 0, so 3 becomes the value 2. An invalid number
  // returns before the stop below and leaves a running manual pattern alone.
  if (patternNumber < 1 || patternNumber > SpawnTypes::kPatternTypeCount) return;
  StopSpawningPattern();
  _manualPatternSpawnCoroutine = StartRoutine(ManualPatternSpawn(static_cast<PatternType>(patternNumber - 1)));
}

// Launches at once and then repeats until StopSpawningPattern ends the routine. It passes by the
// chooser and the histories, so difficulty, compatibility and overlap rules play no part.
runtime::Routine SpawnController::ManualPatternSpawn(PatternType pattern) {
  while (true) {
    // Fetched anew on each pass, so a change of asset takes effect at the next launch.
    const std::shared_ptr<const PatternAsset> asset = SharedPatternAsset();
    LaunchTimer(pattern, asset != nullptr ? asset->Find(pattern) : nullptr, asset);
    // Waits the bare base rate: no row delay, no buffer delay and no division by density.
    co_await runtime::WaitSeconds{_basePatternSpawnRate};
  }
}

void SpawnController::StopSpawningPattern() {
  // Without a manual run nothing is touched. Update relies on this, as it calls here each frame
  // that automatic spawning is allowed and must not lose its own timers.
  if (!_manualPatternSpawnCoroutine) return;
  StopRoutine(_manualPatternSpawnCoroutine);
  PoolController* pool = PoolController::Instance();
  // The list does not tell manual timers from automatic ones, so stopping a manual run returns
  // every listed timer, finished or not.
  for (const auto& handle : _patternSpawnTimerList) {
    if (PatternSpawnTimer* timer = handle.Get(); timer != nullptr && pool != nullptr) {
      pool->ReturnPooledObject(DefaultType::PatternSpawnTimer, &timer->Object());
    }
  }
  _patternSpawnTimerList.clear();
}

void SpawnController::Reset() {
  // When patterns may spawn outside play, the round goes on and a reset changes nothing.
  if (_allowPatternSpawnWhenGameNotPlaying) return;
  _isFirstPatternSpawn = true;
  // Only the history used for choosing is emptied, so the new run's first draw is not held back by
  // the old one. _patternHistoryList keeps its entries.
  _activePatternHistoryList.clear();
  PoolController* pool = PoolController::Instance();
  for (const auto& handle : _patternSpawnTimerList) {
    if (PatternSpawnTimer* timer = handle.Get(); timer != nullptr && pool != nullptr) {
      pool->ReturnPooledObject(DefaultType::PatternSpawnTimer, &timer->Object());
    }
  }
  _patternSpawnTimerList.clear();
  _currentPattern = _previousPattern = _nextPattern = PatternType::Pattern1;
  // The records belong to the asset, so the pointers are only let go here. The first-spawn flag
  // makes the next AutomaticSpawn fill the current and next ones again.
  _currentPatternData = _previousPatternData = _nextPatternData = nullptr;
}

// ---- entities ---------------------------------------------------------------------------------------------------

runtime::GameObject* SpawnController::GetEntityGameObject(EditorEntityType entityType) {
  // Any stands for no particular entity and has no pool to draw from, so callers must settle on a
  // concrete type first.
  if (entityType == EditorEntityType::Any) return nullptr;
  AssetController* assets = AssetController::Instance();
  const EntityAsset* entities = assets != nullptr ? assets->GetEntityAsset() : nullptr;
  const EntityData* entry = nullptr;
  if (entities != nullptr) {
    auto found = entities->EntityDataDictionary.find(entityType);
    if (found != entities->EntityDataDictionary.end()) entry = &found->second;
  }
  if (entry == nullptr) {
    if (reports_.First(Problem::NoEntityEntry, static_cast<int32_t>(entityType))) {
      Debug::LogError(fmt::format("SpawnController: the Entity Asset has no entry for {}; it is not spawned",
                                  runtime::EnumName(entityType)));
    }
    return nullptr;
  }
  PoolController* pool = PoolController::Instance();
  // The object comes straight from the pool; parenting, placing and activating it are left to the
  // caller. Null without a pool controller.
  return pool != nullptr ? pool->GetPooledObject(entry->ObjectType) : nullptr;
}

void SpawnController::SpawnEntityGameObject(EditorEntityType entityType, runtime::Vec3 position) {
  WorldController* world = WorldController::Instance();
  if (world != nullptr) {
    // Above the cap, not at it: the cap is the last count that still lets one more ball in.
    if (world->GameTutorial() && spawnedGolfBallCount_ > GameDensity::Scale(kTutorialBallCap, density_)) return;
    // Above the cap every entity type is refused, not only balls. With a scaled cap of 10, a count
    // of 10 still passes and may become 11, and then nothing more spawns until the count falls.
    // Outside both tutorial and play no cap applies.
    if (world->GamePlaying() && spawnedGolfBallCount_ > GameDensity::Scale(kPlayingBallCap, density_)) return;
  }
  runtime::GameObject* entity = GetEntityGameObject(entityType);
  if (entity == nullptr) return;
  entity->SetParent(_spawnedEntityContainer.Get());
  // Parent and position are set before activation, so whatever runs on activation finds the entity
  // in its final place rather than where it was last used.
  entity->GetTransform().SetPosition(position);
  entity->SetActive(true);
  // Only a ball lowers the count on its way out, so only a ball raises it.
  const auto* pooled = entity->GetComponent<PooledObject>();
  // Counted only once the spawn has gone through, so a refused or failed one leaves the count as
  // it was.
  if (pooled != nullptr && pooled->GetObjectType() == PoolCollection::ObjectType::GolfBall) ++spawnedGolfBallCount_;
}

// The destination is not used. Going through SpawnEntityGameObject keeps the cap and the ball
// count in force for this entry point too.
void SpawnController::SpawnEntityGameObjectWithTransform(EditorEntityType entityType, runtime::Vec3 position,
                                                         runtime::GameObject* /*destinationTransform*/) {
  SpawnEntityGameObject(entityType, position);
}

// Takes the same path, with the destination given as a position and likewise unused.
void SpawnController::SpawnEntityGameObjectWithDestination(EditorEntityType entityType, runtime::Vec3 position,
                                                           runtime::Vec3 /*destinationPosition*/) {
  SpawnEntityGameObject(entityType, position);
}

FAIRWAY_REGISTER_COMPONENT(SpawnController);

}  // namespace game
