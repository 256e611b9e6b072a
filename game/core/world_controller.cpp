// State changes, entry transitions and the gating flags of the world.
#include "game/core/world_controller.h"

#include "game/core/game_controller.h"
#include "game/core/game_density.h"
#include "game/entities/flag.h"
#include "game/spawner/spawn_controller.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_pause.h"
#include "runtime/core/engine.h"
#include "runtime/core/event_codec.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/time.h"

namespace game {
namespace {

// Null when there is no UI controller, or when it has no pause screen to give; the entry
// transition then runs without touching the pause.
UIPause* PauseScreen() {
  UIController* ui = UIController::Instance();
  return ui != nullptr ? ui->GetUIPause() : nullptr;
}

// False without a UI controller, so GamePlaying and GameTutorial both read false until one exists.
bool ActiveUIIs(UIController::UIType type) {
  UIController* ui = UIController::Instance();
  return ui != nullptr && ui->ActiveUI() == type;
}

}  // namespace

// Each Min(0) applies to the field named just before it, so a new field must not be put between a
// field and its Min.
void WorldController::Describe(runtime::TypeBuilder<WorldController>& type) {
  type.Field("_worldTransform", &WorldController::_worldTransform)
      .Field("_worldCanvasRectTransform", &WorldController::_worldCanvasRectTransform)
      .Field("_oneTimeSetupEvent", &WorldController::_oneTimeSetupEvent)
      .Field("_gameNotPlayingConfiguration", &WorldController::_gameNotPlayingConfiguration)
      .Field("_gamePlayingConfiguration", &WorldController::_gamePlayingConfiguration)
      .Field("_gameOverConfiguration", &WorldController::_gameOverConfiguration)
      .Field("_playerAttackContainer", &WorldController::_playerAttackContainer)
      .Field("_enemyContainer", &WorldController::_enemyContainer)
      .Field("_itemContainer", &WorldController::_itemContainer)
      .Field("_worldWidth", &WorldController::_worldWidth)
      .Field("_worldHeight", &WorldController::_worldHeight)
      .Field("_hideObjectArray", &WorldController::_hideObjectArray)
      .Field("_maxGooseCount", &WorldController::_maxGooseCount)
      .Min(0)
      .Field("_gooseSpawnRate", &WorldController::_gooseSpawnRate)
      .Min(0)
      .Field("_maxCrocodileCount", &WorldController::_maxCrocodileCount)
      .Min(0)
      .Field("_crocodileSpawnRate", &WorldController::_crocodileSpawnRate)
      .Min(0)
      .Field("_maxItemCount", &WorldController::_maxItemCount)
      .Min(0)
      .Field("_itemSpawnRate", &WorldController::_itemSpawnRate)
      .Min(0)
      .Field("_maxBushCount", &WorldController::_maxBushCount)
      .Min(0)
      .Field("_bushSpawnRate", &WorldController::_bushSpawnRate)
      .Min(0)
      .Property("CurrentGameState", &WorldController::CurrentGameState)
      .Property("PreviousGameState", &WorldController::PreviousGameState)
      .Property("GamePlaying", &WorldController::GamePlaying)
      .Property("GameTutorial", &WorldController::GameTutorial)
      .Property("IsUIAnimating", &WorldController::IsUIAnimating)
      .Property("CurrentItemCount", &WorldController::CurrentItemCount)
      .Property("CurrentGooseCount", &WorldController::CurrentGooseCount)
      .Property("CurrentCrocodileCount", &WorldController::CurrentCrocodileCount)
      .Property("CurrentBushCount", &WorldController::CurrentBushCount)
      .Property("FlagCount", &WorldController::FlagCount)
      .Property("SecondsPlayed", &WorldController::SecondsPlayed)
      .Property("GooseCap", &WorldController::GooseCap)
      .Property("CrocodileCap", &WorldController::CrocodileCap)
      .Property("ItemCap", &WorldController::ItemCap)
      .Property("BushCap", &WorldController::BushCap)
      .Property("WorldWidth", &WorldController::WorldWidth)
      .Property("WorldHeight", &WorldController::WorldHeight)
      .Operation("StartGame", &WorldController::StartGame)
      .Operation("GameOver", &WorldController::GameOver)
      .Operation("ClearGame", &WorldController::ClearGame)
      .Operation("AnimationFinished", &WorldController::AnimationFinished)
      .Operation("ResetWorld", &WorldController::ResetWorld)
      .Operation("RemoveGoose", &WorldController::RemoveGoose)
      .Operation("RemoveCrocodile", &WorldController::RemoveCrocodile)
      .Operation("RemoveItem", &WorldController::RemoveItem)
      .Operation("RemoveBush", &WorldController::RemoveBush)
      .Operation("SpawnStartingGolfBalls", &WorldController::SpawnStartingGolfBalls)
      .Operation("SpawnStartingEnemies", &WorldController::SpawnStartingEnemies)
      .Operation("SpawnItemsForTutorial", &WorldController::SpawnItemsForTutorial)
      .Operation("SpawnGolfBallForTutorial", &WorldController::SpawnGolfBallForTutorial)
      .Operation("SpawnBushForTutorial", &WorldController::SpawnBushForTutorial)
      .Operation("RemoveItemsForTutorial", &WorldController::RemoveItemsForTutorial)
      .Operation("ShowFlagIndicator", &WorldController::ShowFlagIndicator)
      .Operation("HideObjects", &WorldController::HideObjects);
}

// A second controller that cannot claim the instance stops at the first line and sets nothing up.
// Without a world canvas the rest still works, but the canvas and label container handles stay
// empty.
void WorldController::Awake() {
  if (!ClaimInstance(this)) return;
  density_ = GameDensity::Read();
  _itemArray = {ObjectType::GolfClubItem, ObjectType::GolfBagItem, ObjectType::BombItem};
  for (Flag* flag : runtime::Engine::Current().FindObjectsOfType<Flag>(true)) _flagArray.emplace_back(flag);
  if (runtime::RectTransform* canvasRect = _worldCanvasRectTransform.Get()) {
    runtime::GameObject& canvas = canvasRect->Object();
    _worldCanvas = runtime::Handle<runtime::Canvas>(canvas.GetComponent<runtime::Canvas>());
    runtime::GameObject* container = runtime::Engine::Current().CreateObject("Pool World UI Container", &canvas);
    auto* rect = container->AddComponent<runtime::RectTransform>();
    rect->SetSizeDelta({1, 1});
    container->SetAsLastSibling();
    _poolWorldUIContainerRectTransform = runtime::Handle<runtime::RectTransform>(rect);
  }
}

void WorldController::Start() {
  // The first change leaves GameNotPlaying and enters it again, so its exit step runs once before its entry.
  SetGameState({GameStateType::GameNotPlaying, true});
  // Raised after the first change has run up to its first wait, so listeners find the not-playing
  // state's exit and entry events already done, while its running event is still to come.
  _oneTimeSetupEvent.Invoke();
}

void WorldController::OnDestroy() { ReleaseInstance(this); }

void WorldController::StartGame() { SetGameState({GameStateType::GamePlaying, false}); }

void WorldController::GameOver() { SetGameState({GameStateType::GameOver, false}); }

void WorldController::ClearGame() { SetGameState({GameStateType::GameNotPlaying, true}); }

// Only leaves a mark, which the waiting entry polls. ChangeState wipes it between the exit and the
// entry: a call from an exit event is lost, one from the entry event counts.
void WorldController::AnimationFinished() { _animationTriggerReceived = true; }

// Resets the numbers only; no object is removed here. The field itself is emptied by the clearing
// flags of the state configurations.
void WorldController::ResetWorld() {
  _currentGooseCount = 0;
  _currentCrocodileCount = 0;
  _gooseSpawnTimer = 0;
  _crocodileSpawnTimer = 0;
  _currentItemCount = 0;
  _itemSpawnTimer = 0;
  _currentBushCount = 0;
  _bushSpawnTimer = 0;
  secondsPlayed_ = 0;
  if (SpawnController* spawner = SpawnController::Instance()) spawner->SetSpawnedGolfBallCount(0);
}

// Stays false through the whole entry, because _isUIAnimating is set before the entry event and
// cleared just before the running event.
bool WorldController::GamePlaying() const {
  return ActiveUIIs(UIController::UIType::Game) && _currentGameState == GameStateType::GamePlaying && !_isUIAnimating;
}

bool WorldController::GameTutorial() const {
  return ActiveUIIs(UIController::UIType::Tutorial) && _currentGameState == GameStateType::GamePlaying;
}

StateConfiguration& WorldController::Configuration(GameStateType state) {
  switch (state) {
    case GameStateType::GamePlaying:
      return _gamePlayingConfiguration;
    case GameStateType::GameOver:
      return _gameOverConfiguration;
    case GameStateType::GameNotPlaying:
      break;
  }
  // Shared by GameNotPlaying and any value outside the enum, so the caller gets a valid
  // configuration in every case.
  return _gameNotPlayingConfiguration;
}

void WorldController::SetGameState(Request request) {
  // Asked for from a state event or an entry step: carried out once the change in progress is over, so two
  // entry transitions never overlap.
  pending_.push_back(request);
  // A change is under way further up the call stack. Its loop in RunPendingChanges, or the end of
  // the entry transition, picks the request up.
  if (changeDepth_ > 0) return;
  RunPendingChanges();
}

void WorldController::RunPendingChanges() {
  while (!pending_.empty() && changeDepth_ == 0) {
    // Copied and taken off the queue first: the events ChangeState raises may push new requests,
    // which can move the vector's storage.
    const Request request = pending_.front();
    pending_.erase(pending_.begin());
    // Compared when the request's turn comes, not when it was made. Two GameOver calls queued
    // during a round change the state once: the second finds GameOver already there and is
    // dropped. ClearGame sets evenWhenThere and so passes.
    if (!request.evenWhenThere && _currentGameState == request.next) continue;
    ++changeDepth_;
    ChangeState(request.next);
    --changeDepth_;
  }
}

void WorldController::ChangeState(GameStateType next) {
  // Must come first: an entry still waiting would otherwise wake during the next state, clear
  // _isUIAnimating too early and raise the old state's running event.
  StopRoutine(_currentStateCoroutine);
  _previousGameState = _currentGameState;
  // Runs before _currentGameState moves on, so exit listeners see the state being left as both
  // current and previous.
  Configuration(_currentGameState).ExitState();
  _animationTriggerReceived = false;
  _currentGameState = next;
  // A new round's score, time and counters are zeroed before the entry event, so whatever its
  // listeners add to them is kept.
  if (next == GameStateType::GamePlaying) {
    if (GameController* gameController = GameController::Instance()) {
      gameController->SetScore(0, 0);
      gameController->SetGamePlayTime(0);
    }
    if (SpawnController* spawner = SpawnController::Instance()) spawner->SetManualScore();
    ResetWorld();
  }
  // Runs at once up to its first wait: the entry clearing and event are done when this returns.
  _currentStateCoroutine = StartRoutine(EnterStateTransition(next));
  // With another change queued the ball waits, since that change may clear the field again. If the
  // entry event asked for GameOver, the wish survives this pass and is dropped when GameOver is
  // entered.
  if (tutorialBallWanted_ && next == GameStateType::GamePlaying && pending_.empty()) {
    tutorialBallWanted_ = false;
    SpawnGolfBallForTutorial();
  } else if (next != GameStateType::GamePlaying) {
    tutorialBallWanted_ = false;
  }
}

runtime::Routine WorldController::EnterStateTransition(GameStateType state) {
  StateConfiguration& configuration = Configuration(state);
  if (UIPause* pause = PauseScreen()) pause->SetPause(false);
  // Set before the entry event, so its listeners already find GamePlaying false.
  _isUIAnimating = true;
  configuration.EnterState();

  const GameStateAnimationType animation = configuration.AnimationType();
  if (animation == GameStateAnimationType::TimedAnimation) {
    const double duration = configuration.AnimationDuration();
    co_await runtime::WaitSeconds{duration};
    // Even an entry of 0 s waits for game time to run again.
    while (runtime::Time::TimeScale() <= 0) {
      co_await runtime::NextFrame{};
    }
  } else if (animation == GameStateAnimationType::WaitForCall) {
    // Polls after waits as long as the last frame. If the entry event already called
    // AnimationFinished, the loop is skipped.
    while (!_animationTriggerReceived) {
      const double lastFrame = runtime::Time::DeltaTime();
      co_await runtime::WaitSeconds{lastFrame};
    }
  }
  // Even an entry without animation gives up control here, so StartRoutine returns and
  // _currentStateCoroutine is stored before the running event can lead to another change.
  co_await runtime::NextFrame{};

  _isUIAnimating = false;
  if (UIPause* pause = PauseScreen()) pause->SetPause(true);
  // Holds back a change asked for by a running listener until the event is over; otherwise the
  // state would be exited in the middle of its own running step.
  ++changeDepth_;
  configuration.RunningState();
  --changeDepth_;
  // Carries out what was held back, as SetGameState only queued it. Keep this last: a change
  // started here begins by stopping this very routine.
  RunPendingChanges();
}

FAIRWAY_REGISTER_COMPONENT(WorldController);

}  // namespace game
