// The world's game state (no round, a round, a finished round) with its entry transitions, and the two flags
// that gate everything that moves: GamePlaying and GameTutorial.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/state_configuration.h"
#include "runtime/core/component.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/event.h"
#include "runtime/core/math_types.h"
#include "runtime/core/object_handle.h"
#include "runtime/core/routine.h"
#include "runtime/core/singleton.h"
#include "runtime/core/type_builder.h"

namespace game {

class WorldController : public runtime::Component, public runtime::Singleton<WorldController> {
 public:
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
  // A picked-up item leaves the field; the count never goes below 0.
  void RemoveItem();

  GameStateType CurrentGameState() const { return _currentGameState; }
  GameStateType PreviousGameState() const { return _previousGameState; }
  // The game screen is on top, a round is in progress and its entry is over.
  bool GamePlaying() const;
  // The tutorial is on top of a round; entry transitions do not matter here.
  bool GameTutorial() const;
  bool IsUIAnimating() const { return _isUIAnimating; }
  int32_t CurrentItemCount() const { return _currentItemCount; }

  StateConfiguration& Configuration(GameStateType state);
  runtime::GameObject* WorldTransform() const { return _worldTransform.Get(); }
  runtime::GameObject* WorldCanvasRectTransform() const { return _worldCanvasRectTransform.Get(); }
  runtime::GameObject* PoolWorldUIContainerRectTransform() const { return _poolWorldUIContainerRectTransform.Get(); }
  runtime::GameObject* PlayerAttackContainer() const { return _playerAttackContainer.Get(); }
  runtime::GameObject* EnemyContainer() const { return _enemyContainer.Get(); }
  runtime::GameObject* ItemContainer() const { return _itemContainer.Get(); }
  runtime::Vec2 WorldWidth() const { return _worldWidth; }
  runtime::Vec2 WorldHeight() const { return _worldHeight; }

 protected:
  void Awake() override;
  void Start() override;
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

  runtime::RoutineHandle _currentStateCoroutine;
  runtime::ObjectHandle _worldTransform;
  runtime::ObjectHandle _worldCanvasRectTransform;
  runtime::ObjectHandle _poolWorldUIContainerRectTransform;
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
  int32_t _currentGooseCount = 0;
  int32_t _currentCrocodileCount = 0;
  float _gooseSpawnTimer = 0;
  float _crocodileSpawnTimer = 0;
  int32_t _currentItemCount = 0;
  float _itemSpawnTimer = 0;
  int32_t _currentBushCount = 0;
  float _bushSpawnTimer = 0;
  bool _isUIAnimating = false;

  int32_t changeDepth_ = 0;
  std::vector<Request> pending_;
};

}  // namespace game
