// The world's states: clearings and events in order, entry transitions, and the gating of play.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game/core/game_controller.h"
#include "game/core/save_game_controller.h"
#include "game/core/world_controller.h"
#include "game/spawner/spawn_controller.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_pause.h"
#include "runtime/core/scene_loader.h"
#include "runtime/core/scene_manager.h"
#include "runtime/core/time.h"
#include "tests/game/game_fixture.h"
#include "tests/game/trace_probe.h"

namespace game::testing {
namespace {

using State = WorldController::GameStateType;
using Trace = std::vector<std::string>;

// Builds a JSON list with one listener that writes the label to the trace. A mark reads
// label@default/world/effects, the three numbers counting the clearings of each kind so far:
// "np.exit@0/1/0" means the world objects were cleared once and nothing else.
std::string Listener(const std::string& label) {
  return fmt::format(R"([{{"target": "Probe", "type": "TraceProbe", "operation": "Mark", "argument": "{}"}}])", label);
}

// Not playing: entry clears default objects, exit clears world objects. Playing: entry clears effects.
std::string Configuration(const std::string& name, int enter, int exit, const std::string& animation, float duration,
                          const std::string& runningExtra = "") {
  std::string running = Listener(name + ".run");
  // size() - 1 is the position of the closing bracket, so the extra entry lands inside the list
  // and after the mark. "[a]" becomes "[a, b]", and the trace shows the run mark before the extra
  // operation acts.
  if (!runningExtra.empty()) running.insert(running.size() - 1, ", " + runningExtra);
  return fmt::format(R"({{"_enterClearingFlags": {}, "_exitClearingFlags": {}, "_animationType": "{}",
      "_animationDuration": {}, "_stateEnterEvent": {}, "_stateRunningEvent": {}, "_stateExitEvent": {}}})",
                     enter, exit, animation, duration, Listener(name + ".enter"), running, Listener(name + ".exit"));
}

struct SceneOptions {
  // Sets the animation type of the game-over entry and keeps the other defaults.
  static SceneOptions Over(std::string animation) {
    SceneOptions options;
    options.overAnimation = std::move(animation);
    return options;
  }
  // Sets how long the playing state's entry lasts, in seconds.
  static SceneOptions PlayingFor(float seconds) {
    SceneOptions options;
    options.playingDuration = seconds;
    return options;
  }
  std::string playingAnimation = "TimedAnimation";
  float playingDuration = 0.5f;
  std::string overAnimation = "None";
  // One JSON listener object without brackets; Configuration puts it into the running event's
  // list. Empty means the mark alone.
  std::string playingRunningExtra;
};

// The placeholders are filled in order: setup, not playing, playing, game over. Game over has no
// clearing flags, so its marks repeat the numbers of the one before. The spawner's _currentScore
// of 3 is the score a new round is expected to start with.
std::string WorldScene(const SceneOptions& options) {
  return fmt::format(
      R"({{"objects": [
    {{"name": "SaveGameController", "components": [{{"type": "SaveGameController"}}]}},
    {{"name": "GameController", "components": [{{"type": "GameController"}}]}},
    {{"name": "PoolController", "components": [{{"type": "PoolController"}}]}},
    {{"name": "SpawnController", "components": [{{"type": "SpawnController", "_currentScore": 3}}]}},
    {{"name": "Probe", "components": [{{"type": "TraceProbe"}}]}},
    {{"name": "UIController", "components": [{{"type": "UIController", "_uiPause": "UIController/Pause"}}],
      "children": [{{"name": "Pause", "components": [{{"type": "UIPause"}}]}}]}},
    {{"name": "WorldController", "components": [{{"type": "WorldController", "_oneTimeSetupEvent": {},
      "_gameNotPlayingConfiguration": {}, "_gamePlayingConfiguration": {}, "_gameOverConfiguration": {}}}]}}
  ]}})",
      Listener("setup"), Configuration("np", 1, 2, "None", 0),
      Configuration("gp", 4, 0, options.playingAnimation, options.playingDuration, options.playingRunningExtra),
      Configuration("go", 0, 0, options.overAnimation, 0));
}

// Loads the small scene from WorldScene and compares the order of events in the static trace. Most
// tests begin with LoadSettled, whose first activation has already cleared twice, so their first
// mark starts from 1/1/0.
class WorldStateTest : public GameFixture {
 protected:
  void Load(const SceneOptions& options = {}) {
    // The trace is static and outlives the engine, so marks of an earlier load would otherwise
    // stay in it.
    TraceProbe::Trace().clear();
    auto result = runtime::SceneLoader::LoadText(Engine(), WorldScene(options), "scenes/WorldTest.json",
                                                 Engine().Scenes().Templates());
    ASSERT_TRUE(result) << result.error;
    // Looked up again on each load, because a restart leaves the pointers of the previous engine
    // dangling.
    world_ = WorldController::Instance();
    ui_ = UIController::Instance();
    pause_ = ui_->GetUIPause();
    ASSERT_NE(world_, nullptr);
    ASSERT_NE(pause_, nullptr);
  }
  // Settles the first activation and leaves the trace empty.
  void LoadSettled(const SceneOptions& options = {}) {
    Load(options);
    // The first frame leaves and enters the not-playing state and the second runs it, so after
    // three frames the state is running.
    Step(3);
    TraceProbe::Trace().clear();
  }
  // Reading also empties the trace, so each comparison sees just the marks since the one before.
  Trace TakeTrace() { return std::exchange(TraceProbe::Trace(), {}); }
  // Puts the game screen on top, as the main menu's play button does.
  void ShowGameScreen() { ui_->PushUI(UIController::UIType::Game); }

  WorldController* world_ = nullptr;
  UIController* ui_ = nullptr;
  UIPause* pause_ = nullptr;
};

// The exit comes first although no state was entered before it, so the world objects are cleared
// ahead of the default ones: 0/1/0, then 1/1/0.
TEST_F(WorldStateTest, WorldState_FirstActivationLeavesAndEntersNotPlayingThenSetsUpOnce) {
  Load();
  Step(1);
  EXPECT_EQ(TakeTrace(), (Trace{"np.exit@0/1/0", "np.enter@1/1/0", "setup@1/1/0"}));
  EXPECT_TRUE(world_->IsUIAnimating());
  EXPECT_FALSE(pause_->PauseEnabled());
  // Even an entry with the animation type "None" reaches running one frame later, not in the frame
  // that entered it.
  Step(1);
  EXPECT_EQ(TakeTrace(), (Trace{"np.run@1/1/0"}));
  EXPECT_FALSE(world_->IsUIAnimating());
  EXPECT_TRUE(pause_->PauseEnabled());
  // Many idle frames show that neither the setup nor the running event fires a second time.
  Step(50);
  EXPECT_TRUE(TakeTrace().empty());
  EXPECT_EQ(world_->CurrentGameState(), State::GameNotPlaying);
}

TEST_F(WorldStateTest, WorldState_ClearGameWhileNotPlayingRunsExitAndEntryAgain) {
  LoadSettled();
  world_->ClearGame();
  // No frame has run since ClearGame, so exit and entry happen inside the call itself. The exit
  // takes the world count from 1 to 2, and the entry does the same for the default count.
  EXPECT_EQ(TakeTrace(), (Trace{"np.exit@1/2/0", "np.enter@2/2/0"}));
  EXPECT_EQ(world_->Configuration(State::GameNotPlaying).CurrentStatePhase(),
            StateConfiguration::StatePhaseType::Start);
  Step(1);
  EXPECT_EQ(TakeTrace(), (Trace{"np.run@2/2/0"}));
  EXPECT_EQ(world_->Configuration(State::GameNotPlaying).CurrentStatePhase(),
            StateConfiguration::StatePhaseType::Running);
}

// The next start of the game (or the next test in this process) must not inherit the last engine's live balls.
TEST_F(WorldStateTest, SpawnController_LiveBallCountBelongsToItsEngine) {
  LoadSettled();
  SpawnController::Instance()->SetSpawnedGolfBallCount(5);
  // The new engine has no scene yet, so LoadSettled has to follow before the controllers can be
  // used again.
  Restart();
  LoadSettled();
  ASSERT_NE(SpawnController::Instance(), nullptr);
  EXPECT_EQ(SpawnController::Instance()->SpawnedGolfBallCount(), 0);
}

TEST_F(WorldStateTest, WorldState_StartGameResetsTheRoundOnceAndIgnoresRepeats) {
  LoadSettled();
  ShowGameScreen();
  ASSERT_NE(SpawnController::Instance(), nullptr);
  // Leftovers of an earlier round, 9 balls and a score of 40, which the start has to wipe out.
  SpawnController::Instance()->SetSpawnedGolfBallCount(9);
  SaveGameController::Instance()->SaveGameData().Score = 40;
  world_->StartGame();
  EXPECT_EQ(TakeTrace(), (Trace{"np.exit@1/2/0", "gp.enter@1/2/1"}));
  // The start score of the spawner is added while the previous entry is over and the new one not yet begun.
  EXPECT_EQ(SaveGameController::Instance()->SaveGameData().Score, 3);
  EXPECT_EQ(SpawnController::Instance()->SpawnedGolfBallCount(), 0);
  EXPECT_EQ(world_->PreviousGameState(), State::GameNotPlaying);
  // The state has already changed, but GamePlaying stays false until the entry is over and the
  // state runs.
  EXPECT_FALSE(world_->GamePlaying());

  Step(30);  // 0.5 s of entry, then one frame
  EXPECT_EQ(TakeTrace(), (Trace{"gp.run@1/2/1"}));
  EXPECT_TRUE(world_->GamePlaying());

  // A score that differs from the start score of 3, so a second reset by the repeated StartGame
  // would show.
  GameController::Instance()->SetScore(5, 0);
  world_->StartGame();
  Step(30);
  EXPECT_TRUE(TakeTrace().empty());
  EXPECT_EQ(SaveGameController::Instance()->SaveGameData().Score, 5);

  world_->GameOver();
  // The second call adds no marks: the trace below holds one exit and one entry.
  world_->GameOver();
  EXPECT_EQ(TakeTrace(), (Trace{"gp.exit@1/2/1", "go.enter@1/2/1"}));
  EXPECT_EQ(world_->CurrentGameState(), State::GameOver);
  EXPECT_EQ(world_->PreviousGameState(), State::GamePlaying);
  EXPECT_FALSE(world_->GamePlaying());
}

// Covers a round that ends while it is still being entered. The abandoned entry must not wake up
// later and mark its state as running.
TEST_F(WorldStateTest, WorldState_ChangeDuringEntryStopsItAndKeepsPauseOffUntilTheNewEntryEnds) {
  LoadSettled(SceneOptions::Over("WaitForCall"));
  ShowGameScreen();
  world_->StartGame();
  Step(10);  // inside the 0.5 s entry
  EXPECT_TRUE(world_->IsUIAnimating());
  world_->GameOver();
  EXPECT_EQ(TakeTrace(), (Trace{"np.exit@1/2/0", "gp.enter@1/2/1", "gp.exit@1/2/1", "go.enter@1/2/1"}));
  // Far longer than the 0.5 s entry, so a wait that had not been stopped would have ended by now.
  Step(100);
  EXPECT_TRUE(TakeTrace().empty()) << "the stopped entry never reaches running";
  EXPECT_NE(world_->Configuration(State::GamePlaying).CurrentStatePhase(), StateConfiguration::StatePhaseType::Running);
  // The game-over entry is now the one being waited for, so the interface still counts as
  // animating and pause stays off.
  EXPECT_TRUE(world_->IsUIAnimating());
  EXPECT_FALSE(pause_->PauseEnabled());

  // Ends the open wait; a few frames later the state runs and pause is allowed again.
  world_->AnimationFinished();
  Step(3);
  EXPECT_EQ(TakeTrace(), (Trace{"go.run@1/2/1"}));
  EXPECT_FALSE(world_->IsUIAnimating());
  EXPECT_TRUE(pause_->PauseEnabled());
}

TEST_F(WorldStateTest, WorldState_WaitForCallForgetsAnEarlyCallAndRunsOneFrameAfterTheNextTest) {
  LoadSettled(SceneOptions::Over("WaitForCall"));
  ShowGameScreen();
  world_->StartGame();
  Step(30);
  world_->AnimationFinished();  // before GameOver: cleared by the change
  world_->GameOver();
  // If the early call had been kept, game over would reach running within these frames, and
  // "go.run" would follow "go.enter" in the trace.
  Step(20);
  EXPECT_EQ(TakeTrace(), (Trace{"np.exit@1/2/0", "gp.enter@1/2/1", "gp.run@1/2/1", "gp.exit@1/2/1", "go.enter@1/2/1"}));

  world_->AnimationFinished();
  Step(1);
  EXPECT_TRUE(TakeTrace().empty()) << "the flag is only tested when the current wait ends";
  // Here the wait ends, finds the flag set, and the state runs.
  Step(2);
  EXPECT_EQ(TakeTrace(), (Trace{"go.run@1/2/1"}));
}

// A duration of 0 does not make the entry immediate: GamePlaying is still false right after
// StartGame, and the run mark comes from a later frame.
TEST_F(WorldStateTest, WorldState_TimedEntryOfZeroTakesAFrameAndWaitsForTimeToRun) {
  LoadSettled(SceneOptions::PlayingFor(0));
  ShowGameScreen();
  world_->StartGame();
  TakeTrace();
  EXPECT_FALSE(world_->GamePlaying());
  Step(2);
  EXPECT_EQ(TakeTrace(), (Trace{"gp.run@1/2/1"}));

  world_->ClearGame();
  // Paused before StartGame, so both the not-playing entry that ClearGame has just begun and the
  // playing entry after it meet a time scale of 0.
  GameController::Instance()->PauseGame();
  world_->StartGame();
  Step(50);
  // Reading the numbers: leaving play clears nothing (1/2/1), entering not-playing raises the
  // first, leaving it the second, and entering play the third, which gives 2/3/2.
  EXPECT_EQ(TakeTrace(), (Trace{"gp.exit@1/2/1", "np.enter@2/2/1", "np.exit@2/3/1", "gp.enter@2/3/2"}))
      << "neither entry ends while the time scale is 0";
  EXPECT_TRUE(world_->IsUIAnimating());
  GameController::Instance()->ResumeGame();
  // With time running again, the zero-length entry ends within a few frames. Not-playing has no
  // run mark, because StartGame replaced it first.
  Step(3);
  EXPECT_EQ(TakeTrace(), (Trace{"gp.run@2/3/2"}));
  EXPECT_TRUE(world_->GamePlaying());
}

TEST_F(WorldStateTest, WorldState_ChangeAskedFromAStateEventWaitsForTheChangeInProgress) {
  SceneOptions options;
  options.playingDuration = 0.1f;
  LoadSettled(options);
  ShowGameScreen();
  TraceProbe::Trace().clear();
  // Added beside the scene's own listener, which runs first, so "np.exit" stands before
  // "start-asked-in-exit" in the trace.
  world_->Configuration(State::GameNotPlaying)._stateExitEvent.AddListener([](const runtime::Argument&) {
    TraceProbe::Trace().push_back("start-asked-in-exit");
    WorldController::Instance()->StartGame();
  });
  // This one call carries out both changes before it returns: to not-playing, and then the waiting
  // request to playing. That is why all six marks are there without a frame in between.
  world_->ClearGame();
  // The request from the exit event runs only once the whole change to not-playing has entered.
  // The second exit asks again, but by then the round is under way and the request changes nothing.
  EXPECT_EQ(TakeTrace(), (Trace{"np.exit@1/2/0", "start-asked-in-exit", "np.enter@2/2/0", "np.exit@2/3/0",
                                "start-asked-in-exit", "gp.enter@2/3/1"}));
  EXPECT_EQ(world_->CurrentGameState(), State::GamePlaying);
  // Enough frames for the 0.1 s entry to end. The single run mark shows that just one entry was
  // still pending.
  Step(10);
  EXPECT_EQ(TakeTrace(), (Trace{"gp.run@2/3/1"})) << "one entry at a time; the stopped one never ran";
  EXPECT_TRUE(world_->GamePlaying());
}

TEST_F(WorldStateTest, WorldState_RunningEventThatEndsTheRoundEndsItAfterItsStep) {
  SceneOptions options;
  // Ends the round from inside the playing state's own running event, right after its mark.
  options.playingRunningExtra = R"({"target": "WorldController", "type": "WorldController", "operation": "GameOver"})";
  LoadSettled(options);
  ShowGameScreen();
  world_->StartGame();
  Step(30);
  EXPECT_EQ(TakeTrace(), (Trace{"np.exit@1/2/0", "gp.enter@1/2/1", "gp.run@1/2/1", "gp.exit@1/2/1", "go.enter@1/2/1",
                                "go.run@1/2/1"}));
  EXPECT_EQ(world_->CurrentGameState(), State::GameOver);
  // The phase must stay at End. Setting it to Running once the event returns would bring back a
  // state that has already been left.
  EXPECT_EQ(world_->Configuration(State::GamePlaying).CurrentStatePhase(), StateConfiguration::StatePhaseType::End);
  EXPECT_FALSE(world_->IsUIAnimating());
}

// GamePlaying and GameTutorial depend on the running state and on the top screen together, so they
// change with a push or pop while the state stays the same.
TEST_F(WorldStateTest, WorldState_GamingFlagsFollowTheScreenOnTop) {
  LoadSettled(SceneOptions::PlayingFor(0));
  // Started without ShowGameScreen on purpose, so the state runs while no game screen is on top.
  world_->StartGame();
  Step(3);
  EXPECT_FALSE(world_->GamePlaying()) << "no game screen on top";
  ui_->PushUI(UIController::UIType::Tutorial);
  EXPECT_TRUE(world_->GameTutorial());
  EXPECT_FALSE(world_->GamePlaying());
  // The tutorial screen is removed first, and then the game screen goes on top, which moves the
  // flag from GameTutorial to GamePlaying.
  ui_->PopUI();
  ShowGameScreen();
  EXPECT_TRUE(world_->GamePlaying());
  EXPECT_FALSE(world_->GameTutorial());
  ui_->PushUI(UIController::UIType::Pause);
  // The pause screen covers the game screen, which is enough to stop play without a change of
  // state.
  EXPECT_FALSE(world_->GamePlaying());
}

}  // namespace
}  // namespace game::testing
