// The world's game state (no round, a round, a finished round) with its entry transitions, the two flags
// that gate everything that moves (GamePlaying and GameTutorial), and the population of the field.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/state_configuration.h"
#include "game/pool/pool_collection.h"
#include "runtime/core/component.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/event.h"
#include "runtime/core/math_types.h"
#include "runtime/core/object_handle.h"
#include "runtime/core/routine.h"
#include "runtime/core/singleton.h"
#include "runtime/core/type_builder.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"

namespace runtime {
class Collider2D;
}

namespace game {

class Flag;

class WorldController : public runtime::Component, public runtime::Singleton<WorldController> {
 public:
  using ObjectType = PoolCollection::ObjectType;

  WorldController() { UsePhases(PhaseFlags::Update); }
  FAIRWAY_ENUM(GameStateType, GameNotPlaying = 0, GamePlaying = 1, GameOver = 2);
  using StatePhaseType = StateConfiguration::StatePhaseType;
  using GameStateClearingFlags = StateConfiguration::GameStateClearingFlags;
  using GameStateAnimationType = StateConfiguration::GameStateAnimationType;

  static void Describe(runtime::TypeBuilder<WorldController>& type);

  // Starts a round unless one is being played.
  void StartGame();
  // Ends the round unless it has ended already.
  void GameOver();
  // Back to no round, always: also from no round, with a full exit and entry.
  void ClearGame();
  // Ends a WaitForCall entry; a call before that state is entered is forgotten when it is entered.
  void AnimationFinished();
  // The population counters and timers become 0 and so does the spawner's live ball count.
  void ResetWorld();
  // Population (world_population.cpp). A kind's count falls when one of it dies, breaks or is picked up,
  // whoever placed it, and never below 0.
  void RemoveGoose();
  void RemoveCrocodile();
  void RemoveItem();
  void RemoveBush();
  // A uniform point of the field, at z = 0: where enemies wander to.
  runtime::Vec3 GetRandomPosition() const;
  void SpawnStartingGolfBalls();
  void SpawnStartingEnemies();
  void SpawnItemsForTutorial();
  // The first page's lesson: a ball a short walk from the golfer on the way to the nearest flag, so walking at
  // the flag drives the ball into it.
  void SpawnGolfBallForTutorial();
  void SpawnBushForTutorial();
  void RemoveItemsForTutorial();
  void ShowFlagIndicator(bool active);
  void HideObjects(bool hide);

  GameStateType CurrentGameState() const { return _currentGameState; }
  GameStateType PreviousGameState() const { return _previousGameState; }
  // The game screen is on top, a round is in progress and its entry is over.
  bool GamePlaying() const;
  // The tutorial is on top of a round; entry transitions do not matter here.
  bool GameTutorial() const;
  bool IsUIAnimating() const { return _isUIAnimating; }
  int32_t CurrentItemCount() const { return _currentItemCount; }
  int32_t CurrentGooseCount() const { return _currentGooseCount; }
  int32_t CurrentCrocodileCount() const { return _currentCrocodileCount; }
  int32_t CurrentBushCount() const { return _currentBushCount; }
  int32_t FlagCount() const { return static_cast<int32_t>(_flagArray.size()); }
  // Seconds of this round played so far (not the tutorial, a pause or the entry); ResetWorld starts it at 0.
  float SecondsPlayed() const { return secondsPlayed_; }
  // The caps the timers fill up to now: the designer's, scaled by the density and the difficulty row.
  int32_t GooseCap() const;
  int32_t CrocodileCap() const;
  int32_t ItemCap() const;
  int32_t BushCap() const;
  const std::vector<ObjectType>& ItemArray() const { return _itemArray; }

  StateConfiguration& Configuration(GameStateType state);
  runtime::GameObject* WorldTransform() const { return _worldTransform.Get(); }
  runtime::RectTransform* WorldCanvasRectTransform() const { return _worldCanvasRectTransform.Get(); }
  runtime::Canvas* WorldCanvas() const { return _worldCanvas.Get(); }
  // The container of pooled world-space labels, made at creation as the world canvas's last child.
  runtime::RectTransform* PoolWorldUIContainerRectTransform() const { return _poolWorldUIContainerRectTransform.Get(); }
  runtime::GameObject* PlayerAttackContainer() const { return _playerAttackContainer.Get(); }
  runtime::GameObject* EnemyContainer() const { return _enemyContainer.Get(); }
  runtime::GameObject* ItemContainer() const { return _itemContainer.Get(); }
  runtime::Vec2 WorldWidth() const { return _worldWidth; }
  runtime::Vec2 WorldHeight() const { return _worldHeight; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Request {
    GameStateType next;
    bool evenWhenThere;
  };

  // The one place where the state changes; a change asked for while another is being carried out waits for it.
  void SetGameState(Request request);
  void ChangeState(GameStateType next);
  void RunPendingChanges();
  runtime::Routine EnterStateTransition(GameStateType state);

  // Population helpers (world_population.cpp).
  void UpdateTimedSpawns(float deltaTime);
  int32_t Cap(int32_t designed) const;
  void SpawnGoose();
  void SpawnCrocodile();
  void SpawnItem();
  void SpawnBush();
  // Takes one object of the kind, places it under the container and activates it; null when the pool is empty.
  runtime::GameObject* Place(ObjectType type, runtime::GameObject* container, runtime::Vec3 position);
  // The golfer's position; false (logged once) without a golfer.
  bool GolferPosition(runtime::Vec2& position) const;
  runtime::Vec2 RandomFieldPoint() const;
  bool AnyColliderNear(runtime::Vec2 point, int32_t layerMask) const;
  // The zero point when every try failed.
  runtime::Vec3 FindEnemyPosition() const;
  runtime::Vec3 FindPropPosition() const;
  void SpawnItemNearPlayer(int32_t index);
  void SpawnBushNearPlayer();

  runtime::RoutineHandle _currentStateCoroutine;
  runtime::ObjectHandle _worldTransform;
  runtime::Handle<runtime::RectTransform> _worldCanvasRectTransform;
  runtime::Handle<runtime::Canvas> _worldCanvas;
  runtime::Handle<runtime::RectTransform> _poolWorldUIContainerRectTransform;
  GameStateType _previousGameState = GameStateType::GameNotPlaying;
  GameStateType _currentGameState = GameStateType::GameNotPlaying;
  bool _animationTriggerReceived = false;
  runtime::Event _oneTimeSetupEvent;
  StateConfiguration _gameNotPlayingConfiguration;
  StateConfiguration _gamePlayingConfiguration;
  StateConfiguration _gameOverConfiguration;
  runtime::ObjectHandle _playerAttackContainer;
  runtime::ObjectHandle _enemyContainer;
  runtime::ObjectHandle _itemContainer;
  runtime::Vec2 _worldWidth;
  runtime::Vec2 _worldHeight;
  std::vector<runtime::ObjectHandle> _hideObjectArray;
  int32_t _maxGooseCount = 0;
  float _gooseSpawnRate = 0;
  int32_t _maxCrocodileCount = 0;
  float _crocodileSpawnRate = 0;
  int32_t _maxItemCount = 0;
  int32_t _itemSpawnRate = 0;
  int32_t _maxBushCount = 0;
  float _bushSpawnRate = 0;
  int32_t _currentGooseCount = 0;
  int32_t _currentCrocodileCount = 0;
  float _gooseSpawnTimer = 0;
  float _crocodileSpawnTimer = 0;
  int32_t _currentItemCount = 0;
  float _itemSpawnTimer = 0;
  int32_t _currentBushCount = 0;
  float _bushSpawnTimer = 0;
  std::vector<ObjectType> _itemArray;
  std::vector<runtime::Handle<Flag>> _flagArray;
  bool _isUIAnimating = false;

  int32_t changeDepth_ = 0;
  float density_ = 1;  // scales the four caps ("game.density")
  float secondsPlayed_ = 0;
  // The tutorial's first page asks for its ball as it opens, just before the round's entry clears the field: the
  // ball is laid out once that clearing is over.
  bool tutorialBallWanted_ = false;
  std::vector<Request> pending_;
  // Kept so the overlap tests of the position searches allocate nothing once grown.
  mutable std::vector<runtime::Collider2D*> overlaps_;
  mutable bool reportedNoGolfer_ = false;
  bool reportedEmptyHiddenObject_ = false;
};

}  // namespace game
