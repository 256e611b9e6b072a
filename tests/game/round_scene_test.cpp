// A whole round in the shipped scene, from the main menu's play button to the game-over screen: the golfer
// appears with the round, sinks a ball, breaks a bush into a coin, is blown up by eggs, and the round is stored.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <fstream>
#include <iterator>
#include <string>

#include "game/audio/audio_controller.h"
#include "game/core/game_controller.h"
#include "game/core/save_game_controller.h"
#include "game/entities/bush.h"
#include "game/entities/egg.h"
#include "game/entities/flag.h"
#include "game/entities/golf_ball.h"
#include "game/player/player_controller.h"
#include "game/pool/pool_controller.h"
#include "game/ui/ui_controller.h"
#include "game/util/random_extension.h"
#include "runtime/audio/audio_source.h"
#include "runtime/core/game_object.h"
#include "runtime/core/transform.h"
#include "runtime/physics/rigidbody_2d.h"
#include "runtime/ui/label.h"
#include "tests/game/game_scene_fixture.h"

namespace game::testing {
namespace {

using T = PoolController::ObjectType;

// Every float draw says "drop a coin"; integer draws take the low end.
class GenerousDraws : public RandomSource {
 public:
  float Value() override { return 0.9f; }
  int32_t Range(int32_t min, int32_t /*max*/) override { return min; }
};

class RoundScene : public GameSceneFixture {
 protected:
  PlayerController& Player() { return *PlayerController::Instance(); }
  runtime::Vec2 GolferAt() { return Player().Object().GetTransform().Position().XY(); }
  void PutGolfer(runtime::Vec2 at) {
    Player().Object().GetTransform().SetPosition({at.x, at.y, 0});
    Player().Object().GetComponent<runtime::Rigidbody2D>()->SetVelocity({});
  }
  runtime::GameObject* Place(T type, runtime::Vec2 at) {
    runtime::GameObject* object = PoolController::Instance()->GetPooledObject(type);
    if (object == nullptr) return nullptr;
    object->SetParent(WorldController::Instance()->ItemContainer());
    object->GetTransform().SetPosition({at.x, at.y, 0});
    object->SetActive(true);
    return object;
  }
  std::string SaveFile() {
    std::ifstream in(SaveGameController::Instance()->FilePath());
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
};

TEST_F(RoundScene, Round_FromPlayToGameOverScoresPaysAndIsStored) {
  ASSERT_NE(PlayerController::Instance(), nullptr);
  EXPECT_FALSE(Player().Object().ActiveSelf()) << "no golfer over the main menu";
  const int32_t coinsBefore = SaveGameController::Instance()->SaveGameData().Coin;

  StartRound();
  EXPECT_TRUE(Player().Object().ActiveSelf()) << "the golfer comes with the round";
  WorldController* world = WorldController::Instance();
  EXPECT_GE(world->CurrentGooseCount(), 1) << "the round starts populated";
  EXPECT_GE(world->CurrentCrocodileCount(), 1);

  // Steer about for a while: the golfer walks and swings.
  Key("right", true);
  Step(40);
  Key("right", false);
  Key("up", true);
  Step(30);
  Key("up", false);
  Step(5);
  EXPECT_TRUE(Player().Object().ActiveSelf());

  // Clear the field around the flag and the bush, so nothing else takes part.
  PoolController::Instance()->ReturnAllPooledObjects(T::Goose);
  PoolController::Instance()->ReturnAllPooledObjects(T::Crocodile);
  PoolController::Instance()->ReturnAllPooledObjects(T::GolfBall);

  // A swing drives a resting ball into the hole of the first flag.
  const int32_t scoreBefore = SaveGameController::Instance()->SaveGameData().Score;
  const runtime::Vec2 hole = Engine().Find("Flag 1/Hole")->GetTransform().Position().XY();
  PutGolfer(hole + runtime::Vec2{-3.2f, -0.5f});
  Key("right", true);
  Step(2);
  Key("right", false);
  Step(3);
  PutGolfer(hole + runtime::Vec2{-3.2f, -0.5f});
  runtime::GameObject* ball = Place(T::GolfBall, hole + runtime::Vec2{-2.2f, 0});
  ball->GetComponent<GolfBall>()->StopAllRoutines();
  ball->GetComponent<runtime::Rigidbody2D>()->SetVelocity({});
  Player().ShootPlayerAttack();
  Step(50);
  EXPECT_FALSE(ball->ActiveSelf());
  EXPECT_EQ(Engine().Find("Flag 1")->GetComponent<Flag>()->SunkBalls(), 1);
  const int32_t score = SaveGameController::Instance()->SaveGameData().Score;
  EXPECT_EQ(score, scoreBefore + 1);
  EXPECT_GT(Player().FeverModeTimer(), 0) << "a fever point with the ball";
  EXPECT_EQ(SaveGameController::Instance()->SaveGameData().Coin, coinsBefore + 1) << "and a coin";

  // A swing breaks a bush; its coin arcs out, lands, and the golfer walks over it.
  PutGolfer({0, -4});
  runtime::GameObject* bush = Place(T::Bush, {1.6f, -4.2f});
  Step();
  {
    GenerousDraws draws;
    Random::Override generous(draws);
    Player().ShootPlayerAttack();
    Step(15);
  }
  EXPECT_FALSE(bush->ActiveSelf());
  runtime::GameObject* coin = nullptr;
  for (runtime::GameObject* object : PoolController::Instance()->PooledObjects(T::Coin)) {
    if (object->ActiveInHierarchy()) coin = object;
  }
  ASSERT_NE(coin, nullptr) << "the bush dropped a coin";
  Step(50);
  const runtime::Vec2 coinAt = coin->GetTransform().Position().XY();
  PutGolfer(coinAt + runtime::Vec2{-1.5f, -0.4f});
  Key("right", true);
  Step(25);
  Key("right", false);
  Step(2);
  EXPECT_FALSE(coin->ActiveSelf()) << "picked up";
  // The bush's two coins land side by side, and the walk takes both.
  EXPECT_EQ(SaveGameController::Instance()->SaveGameData().Coin, coinsBefore + 3);
  EXPECT_EQ(nlohmann::json::parse(SaveFile())["Coin"], coinsBefore + 3) << "saved in the frame it was picked up";

  // Eggs laid at the golfer's feet go off one after the other until it is knocked out.
  PutGolfer({4, -2});
  for (int i = 0; i < 7 && !Player().IsDead(); ++i) {
    Place(T::Egg, GolferAt());
    Step(30);
  }
  Step(200);
  ASSERT_TRUE(Player().IsDead());
  EXPECT_EQ(world->CurrentGameState(), WorldController::GameStateType::GameOver);
  EXPECT_EQ(UIController::Instance()->ActiveUI(), UIController::UIType::GameOver) << "the game-over screen is up";

  const std::string scoreText = Engine()
                                    .Find("UIController/Canvas/UIGameOver/Content/Frame/Card/ScoreText")
                                    ->GetComponent<runtime::Label>()
                                    ->Text();
  EXPECT_NE(scoreText.find(std::to_string(score)), std::string::npos) << scoreText;
  const nlohmann::json saved = nlohmann::json::parse(SaveFile());
  EXPECT_EQ(saved["HighScore"], score);
  ASSERT_FALSE(saved["GameOverScoreList"].empty());
  EXPECT_EQ(saved["GameOverScoreList"][0], score);
  EXPECT_EQ(saved["Coin"], coinsBefore + 3);

  // And once more: the next round starts whole, on a field filled anew.
  UIController::Instance()->DisplayUIGame();
  Step(60);
  ASSERT_TRUE(world->GamePlaying());
  EXPECT_FALSE(Player().IsDead());
  EXPECT_TRUE(Player().Object().ActiveSelf());
  EXPECT_EQ(SaveGameController::Instance()->SaveGameData().Score, 0);
  EXPECT_GE(world->CurrentGooseCount(), 1);
  int balls = 0;
  for (runtime::GameObject* object : PoolController::Instance()->PooledObjects(T::GolfBall)) {
    balls += object->ActiveInHierarchy() ? 1 : 0;
  }
  EXPECT_GE(balls, 5) << "the first balls of the new round";
}

// The shipped states: what each clears on the way in, how long it enters, and that none clears on the way out
// (an exit clearing would empty every pool the moment a round ends).
TEST_F(RoundScene, Round_TheSteeringHintGoesAtTheFirstMoveOfEveryRound) {
  runtime::GameObject* hint = Engine().Find("UIController/Canvas/UIGame/Content/IndicatorContainer");
  ASSERT_NE(hint, nullptr);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "the first round" : "the next round");
    StartRound();
    EXPECT_TRUE(hint->ActiveSelf()) << "shown as the round starts";
    host_->PushKey("right", true);
    Step(2);
    host_->PushKey("right", false);
    Step();
    EXPECT_FALSE(hint->ActiveSelf()) << "one steering move sends it away";
    Step(100);
    EXPECT_FALSE(hint->ActiveSelf()) << "and it stays away for the round";
    WorldController::Instance()->GameOver();
    Step(80);
    UIController::Instance()->DisplayUIMainMenu();
    Step(30);
  }
}

TEST_F(RoundScene, Round_TheMenuAndTheRoundEachHaveTheirOwnMusic) {
  const runtime::AudioSource* music = AudioController::Instance()->BackgroundMusicAudioSource();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->Clip().path, "sounds/menu_loop.wav");
  EXPECT_TRUE(music->IsPlaying());
  StartRound();
  EXPECT_EQ(music->Clip().path, "sounds/music_loop.wav");
  EXPECT_TRUE(music->IsPlaying());
  WorldController::Instance()->GameOver();
  Step(80);
  UIController::Instance()->DisplayUIMainMenu();
  Step(10);
  EXPECT_EQ(music->Clip().path, "sounds/menu_loop.wav");
  EXPECT_TRUE(music->IsPlaying());
}

TEST_F(RoundScene, Round_TheBarsSayWhatTheyAreTheFirstTimeTheyShow) {
  runtime::GameObject* captions = Engine().Find("PlayerController/Bars/Captions");
  ASSERT_NE(captions, nullptr);
  EXPECT_FALSE(captions->ActiveSelf()) << "not over the menu";
  StartRound();
  EXPECT_TRUE(captions->ActiveSelf()) << "HEALTH, FEVER and SKILL beside the bars";
  Step(300);
  EXPECT_FALSE(captions->ActiveSelf()) << "gone after a few seconds";
  WorldController::Instance()->GameOver();
  Step(80);
  UIController::Instance()->DisplayUIGame();
  Step(60);
  EXPECT_FALSE(captions->ActiveSelf()) << "once a run";
}

TEST_F(RoundScene, Round_StateConfigurationsClearOnlyOnTheWayIn) {
  using State = WorldController::GameStateType;
  using Flags = WorldController::GameStateClearingFlags;
  using Animation = WorldController::GameStateAnimationType;
  struct Case {
    State state;
    Flags enter;
    Animation animation;
    float duration;
  };
  const std::array<Case, 3> cases{{
      {State::GameNotPlaying, Flags::ReturnAllObjects, Animation::None, 0},
      {State::GamePlaying, Flags::ReturnAllObjects, Animation::TimedAnimation, 0.5f},
      {State::GameOver, Flags::ReturnAllPooledEffects, Animation::TimedAnimation, 1.2f},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(runtime::EnumName(c.state)));
    StateConfiguration& configuration = WorldController::Instance()->Configuration(c.state);
    EXPECT_EQ(configuration.EnterClearingFlags(), c.enter);
    EXPECT_EQ(configuration.AnimationType(), c.animation);
    EXPECT_FLOAT_EQ(configuration.AnimationDuration(), c.duration);
    EXPECT_EQ(configuration.ExitClearingFlags(), Flags::None);
  }
  // Ending a round leaves the field as it was for the game-over screen.
  StartRound();
  const int balls = static_cast<int>(PoolController::Instance()->PooledObjects(T::GolfBall).size());
  int before = 0;
  for (runtime::GameObject* object : PoolController::Instance()->PooledObjects(T::GolfBall)) {
    before += object->ActiveSelf() ? 1 : 0;
  }
  ASSERT_GT(before, 0);
  WorldController::Instance()->GameOver();
  Step();
  int after = 0;
  for (runtime::GameObject* object : PoolController::Instance()->PooledObjects(T::GolfBall)) {
    after += object->ActiveSelf() ? 1 : 0;
  }
  EXPECT_EQ(after, before) << "of " << balls;
}

}  // namespace
}  // namespace game::testing
