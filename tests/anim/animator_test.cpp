// The animator: clip timing, transitions with triggers and exit times, clip events, activation and time.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "runtime/anim/animator.h"
#include "runtime/anim/animator_system.h"
#include "runtime/core/engine.h"
#include "runtime/core/event.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/core/type_builder.h"
#include "runtime/render/sprite_renderer.h"

namespace runtime::testing {

// Stands in for the game components that clip events reach.
class AnimationTarget : public runtime::Component {
 public:
  // These strings are the names that clip events and the bound-event JSON in the tests use, so
  // they must match exactly.
  static void Describe(runtime::TypeBuilder<AnimationTarget>& type) {
    type.Operation("ShootPlayerAttack", &AnimationTarget::ShootPlayerAttack)
        .Operation("Explode", &AnimationTarget::Explode);
  }
  // The object's name goes into the entry so that a test can tell which of two targets was called.
  void ShootPlayerAttack() { calls.push_back(Object().Name() + ".ShootPlayerAttack"); }
  void Explode() {
    calls.push_back(Object().Name() + ".Explode");
    // Deactivates the object from inside its own clip event, while the animator is still working
    // through that tick.
    if (returnToPoolOnExplode) Object().SetActive(false);
  }
  std::vector<std::string> calls;
  bool returnToPoolOnExplode = false;
};

FAIRWAY_REGISTER_COMPONENT(AnimationTarget);

namespace {

using runtime::AnimationClipData;
using runtime::AnimatorController;
using runtime::AnimatorParameterData;
using runtime::AnimatorStateData;
using runtime::AnimatorTransitionData;

// Builds a clip whose frames carry paths but null sprites, since the tests compare paths and
// indices only. Clip("idle", 4, 8, true) yields sprites/idle_0.svg to sprites/idle_3.svg and lasts
// 4 / 8 = 0.5 s a pass.
AnimationClipData Clip(const std::string& name, int32_t frames, float frameRate, bool loop) {
  AnimationClipData clip;
  for (int32_t i = 0; i < frames; ++i)
    clip.frames.push_back({"sprites/" + name + "_" + std::to_string(i) + ".svg", nullptr});
  clip.frameRate = frameRate;
  clip.loop = loop;
  return clip;
}

// With the defaults a transition depends on its conditions alone. An exitTime of 1 stands for one
// whole pass of the clip, not one second.
AnimatorTransitionData To(const std::string& state, std::vector<runtime::AnimatorConditionData> conditions,
                          bool hasExitTime = false, float exitTime = 1) {
  AnimatorTransitionData transition;
  transition.to = state;
  transition.conditions = std::move(conditions);
  transition.hasExitTime = hasExitTime;
  transition.exitTime = exitTime;
  return transition;
}

// The golfer's animator as the scene would have it: 4 idle frames, walking on "Move", a one-pass swing on
// "Attack" whose event launches the projectile, "Hit" and "Die" from any state.
std::shared_ptr<AnimatorController> PlayerController() {
  auto controller = std::make_shared<AnimatorController>();
  controller->parameters = {{"Move", AnimatorParameterData::Kind::Bool, false},
                            {"Attack", AnimatorParameterData::Kind::Trigger, false},
                            {"Hit", AnimatorParameterData::Kind::Trigger, false},
                            {"Die", AnimatorParameterData::Kind::Trigger, false}};
  // The order of states matters to the tests: idle is listed first and is the state they expect
  // after activation, as no default is named here.
  AnimatorStateData idle{"Player_Idle", Clip("idle", 4, 8, true), 1, {}};
  idle.transitions = {To("Player_Walk", {{"Move", true}}), To("Player_Attack", {{"Attack", true}})};
  AnimatorStateData walk{"Player_Walk", Clip("walk", 4, 10, true), 1, {}};
  walk.transitions = {To("Player_Idle", {{"Move", false}}), To("Player_Attack", {{"Attack", true}})};
  AnimatorStateData attack{"Player_Attack", Clip("swing", 6, 25, false), 1, {}};  // 0.24 s
  attack.clip.events = {{0.1f, "ShootPlayerAttack"}};
  // No conditions, so the end of the pass is all it waits for: 6 frames at 25 a second, 0.24 s.
  attack.transitions = {To("Player_Idle", {}, true, 1)};
  AnimatorStateData hit{"Player_Hit", Clip("hit", 2, 10, false), 1, {}};
  hit.transitions = {To("Player_Idle", {}, true, 1)};
  // Has no transitions of its own; only the any-state ones below can apply here.
  AnimatorStateData die{"Player_Die", Clip("die", 3, 10, false), 1, {}};
  controller->states = {idle, walk, attack, hit, die};
  controller->anyStateTransitions = {To("Player_Die", {{"Die", true}}), To("Player_Hit", {{"Hit", true}})};
  // Index 0 is the Die transition in the list above, so keep the two in step. Hit keeps the
  // default and may enter itself again.
  controller->anyStateTransitions[0].canTransitionToSelf = false;
  return controller;
}

// Gives each test a fresh engine with one active player that runs the controller above. Tests
// advance time through Frames and then look at the animator, at the calls recorded by the target,
// or at the frame paths in shown.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.AddSystem(std::make_unique<runtime::AnimatorSystem>());
    // Created inactive so that the components, controller and frame sink are all in place before
    // activation starts the default state.
    player = engine.CreateObject("Player", nullptr, false);
    target = player->AddComponent<AnimationTarget>();
    animator = player->AddComponent<runtime::Animator>();
    animator->SetController(PlayerController(), "animators/Player.json");
    // Collects frame paths in place of a sprite renderer, which the player does not have.
    animator->SetFrameSink(
        [this](const runtime::AssetRef<runtime::Sprite>& frame, int32_t) { shown.push_back(frame.path); });
    player->SetActive(true);
  }

  // The default step is 20000 microseconds, so 5 frames make 0.1 s. The times in the tests below
  // rest on this step.
  void Frames(int32_t count, int64_t micros = 20000) {
    for (int32_t i = 0; i < count; ++i) engine.Frame(micros);
  }

  runtime::Engine engine;
  // These three point at objects made through the engine; the fixture does not delete them.
  runtime::GameObject* player = nullptr;
  AnimationTarget* target = nullptr;
  runtime::Animator* animator = nullptr;
  std::vector<std::string> shown;
};

TEST_F(AnimatorTest, Animator_ClipFramesFollowTheFrameRateAndLoopOrHold) {
  struct Case {
    const char* state;
    int32_t frames;  // of 20 ms
    int32_t expectedIndex;
  };
  const std::array<Case, 7> cases{{
      {"Player_Idle", 0, 0},
      {"Player_Idle", 6, 0},   // 0.12 s at 8 fps
      {"Player_Idle", 7, 1},   // 0.14 s
      {"Player_Idle", 25, 0},  // 0.5 s: four frames passed, looped
      {"Player_Idle", 29, 0},  // 0.58 s
      {"Player_Die", 7, 1},    // 0.14 s at 10 fps
      {"Player_Die", 60, 2},   // a clip that does not loop holds its last frame
  }};
  for (const Case& each : cases) {
    SCOPED_TRACE(std::string(each.state) + " after " + std::to_string(each.frames) + " frames");
    // Play has to restart the state even when it is already current, because the idle cases run
    // back to back. Without a restart the third case would stand at 6 + 7 = 13 frames, or 0.26 s,
    // and show index 2 instead of 1.
    animator->Play(each.state);
    Frames(each.frames);
    EXPECT_EQ(animator->CurrentStateName(), each.state);
    EXPECT_EQ(animator->FrameIndex(), each.expectedIndex);
  }
}

// The steps share one animator, so each starts in the state the step before it left; reordering
// them changes what is expected.
TEST_F(AnimatorTest, Animator_TransitionsFollowParametersTriggersAndExitTimes) {
  struct Step {
    const char* action;  // "move", "stop", "attack", "hit", "die", "wait N"
    const char* expectedState;
  };
  const std::array<Step, 12> steps{{
      {"wait 1", "Player_Idle"},
      {"move", "Player_Walk"},
      {"stop", "Player_Idle"},
      {"attack", "Player_Attack"},
      {"wait 11", "Player_Attack"},  // 0.22 s of a 0.24 s swing
      {"wait 1", "Player_Idle"},     // exit time reached
      {"hit", "Player_Hit"},
      {"hit", "Player_Hit"},  // may restart itself
      {"wait 10", "Player_Idle"},
      {"die", "Player_Die"},
      {"die", "Player_Die"},
      {"wait 50", "Player_Die"},  // no way out of death
  }};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.action);
    const std::string action = step.action;
    if (action == "move") animator->SetBool("Move", true);
    if (action == "stop") animator->SetBool("Move", false);
    if (action == "attack") animator->SetTrigger("Attack");
    if (action == "hit") animator->SetTrigger("Hit");
    if (action == "die") animator->SetTrigger("Die");
    // rfind with position 0 is a prefix test. "wait 11" runs 11 frames, while other actions run
    // the single frame in which the animator takes the transition. That frame adds no time to the
    // new state, which is why 11 more frames reach 0.22 s and not 0.24 s.
    Frames(action.rfind("wait ", 0) == 0 ? std::stoi(action.substr(5)) : 1);
    EXPECT_EQ(animator->CurrentStateName(), step.expectedState);
  }
}

TEST_F(AnimatorTest, Animator_TriggerWaitsUntilATransitionUsesItAndResetClearsIt) {
  animator->Play("Player_Die");  // nothing leaves this state, so the trigger stays set
  animator->SetTrigger("Attack");
  Frames(3);
  // GetBool on a trigger tells whether it is still pending.
  EXPECT_TRUE(animator->GetBool("Attack"));
  // Changing state by Play leaves the pending trigger alone, so the idle state's Attack transition
  // takes it on the next frame.
  animator->Play("Player_Idle");
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Player_Attack");
  EXPECT_FALSE(animator->GetBool("Attack"));  // used up

  animator->Play("Player_Idle");
  animator->SetTrigger("Attack");
  // Set and reset happen with no frame between them, so no transition can use the trigger up.
  animator->ResetTrigger("Attack");  // the golfer stopped moving before the swing
  Frames(2);
  EXPECT_EQ(animator->CurrentStateName(), "Player_Idle");
}

TEST_F(AnimatorTest, Animator_ClipEventCallsTheOperationOnceAtItsTime) {
  animator->SetTrigger("Attack");
  Frames(1);  // enters the swing
  ASSERT_EQ(animator->CurrentStateName(), "Player_Attack");
  // One frame short of the event at 0.1 s, to show that it does not fire early.
  Frames(4);  // 0.08 s into the swing
  EXPECT_TRUE(target->calls.empty());
  Frames(1);  // 0.1 s passed
  EXPECT_EQ(target->calls, std::vector<std::string>{"Player.ShootPlayerAttack"});
  // Brings the total to 25 frames, or 0.5 s. The swing ended after 0.24 s, and neither its
  // remaining time nor the return to idle may repeat the call.
  Frames(20);
  EXPECT_EQ(target->calls.size(), 1u);
}

// Counts calls at the edges of a pass: 1 after 0.02 s, still 1 after 24 frames (0.48 s), 2 after
// 25 (0.5 s) and 3 after 50 (1 s).
TEST_F(AnimatorTest, Animator_LoopingClipRaisesItsEventEveryPass) {
  auto controller = std::make_shared<AnimatorController>();
  AnimatorStateData fuse{"Egg_Fuse", Clip("egg", 5, 10, true), 1, {}};  // 0.5 s a pass
  fuse.clip.events = {{0.0f, "Explode"}};
  controller->states = {fuse};
  // Replaces the fixture's controller while the object is active, so the new controller's state
  // starts without another activation.
  animator->SetController(controller, "animators/Egg.json");
  Frames(1);
  EXPECT_EQ(target->calls.size(), 1u);  // at time 0, as the state starts
  Frames(23);
  EXPECT_EQ(target->calls.size(), 1u);
  Frames(1);  // 0.5 s: the second pass begins
  EXPECT_EQ(target->calls.size(), 2u);
  Frames(25);
  EXPECT_EQ(target->calls.size(), 3u);
}

TEST_F(AnimatorTest, Animator_BoundEventReachesOtherObjectsAndWinsOverTheOperationName) {
  runtime::GameObject* world = engine.CreateObject("World");
  auto* other = world->AddComponent<AnimationTarget>();
  // The key is the clip event's name. The operation differs from it on purpose, so the recorded
  // call shows which route was taken.
  const std::string scene =
      R"({"ShootPlayerAttack": [{"target": "World", "type": "AnimationTarget", "operation": "Explode"}]})";
  // The component's field is filled as the scene loader fills it.
  const runtime::FieldInfo* field = animator->Type()->FindField("events");
  ASSERT_NE(field, nullptr);
  runtime::LoadContext fieldContext("scenes/Test.json", &engine);
  ASSERT_EQ(field->read(static_cast<runtime::Component*>(animator), runtime::Json::parse(scene), fieldContext).error,
            "");
  // Completes the load after the field is read. Both steps come before the trigger, so the binding
  // is ready when the swing raises its event.
  ASSERT_EQ(fieldContext.RunFixups().error, "");

  animator->SetTrigger("Attack");
  // One frame enters the swing and six more bring it to 0.12 s, past the event at 0.1 s.
  Frames(7);
  EXPECT_EQ(other->calls, std::vector<std::string>{"World.Explode"});
  // The player has an operation with the event's own name, yet it is not called: a binding
  // replaces the lookup by name.
  EXPECT_TRUE(target->calls.empty());
}

TEST_F(AnimatorTest, Animator_EventWithNoReceiverWarnsOnce) {
  auto controller = std::make_shared<AnimatorController>();
  AnimatorStateData state{"Loop", Clip("x", 2, 10, true), 1, {}};
  state.clip.events = {{0.05f, "Nobody"}};
  controller->states = {state};
  animator->SetController(controller, "animators/Odd.json");
  std::vector<std::string> warnings;
  // The listener ignores the level, so any other message logged during these frames would also
  // break the count. It holds a reference to the local vector and is removed by its token before
  // the checks.
  const int32_t token = runtime::Log::AddListener(
      [&](const std::string& text, const std::string&, runtime::Log::Level) { warnings.push_back(text); });
  // 0.6 s is three passes of a 0.2 s clip, so the event comes due at 0.05, 0.25 and 0.45 s but may
  // warn only once.
  Frames(30);
  runtime::Log::RemoveListener(token);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("\"Nobody\""), std::string::npos);
  EXPECT_NE(warnings[0].find("animators/Odd.json"), std::string::npos);
}

TEST_F(AnimatorTest, Animator_EventThatSendsTheObjectAwayEndsItsTick) {
  auto controller = std::make_shared<AnimatorController>();
  AnimatorStateData fuse{"Egg_Fuse", Clip("egg", 3, 10, false), 1, {}};
  // Two events at the same time, in a fixed order: the first deactivates the object, so the second
  // must not be called even though it is due in the same tick.
  fuse.clip.events = {{0.1f, "Explode"}, {0.1f, "ShootPlayerAttack"}};
  controller->states = {fuse};
  animator->SetController(controller, "animators/Egg.json");
  target->returnToPoolOnExplode = true;
  Frames(10);
  EXPECT_EQ(target->calls, std::vector<std::string>{"Player.Explode"});
  EXPECT_FALSE(player->ActiveSelf());

  // Taken from the pool again: the fuse starts over.
  target->returnToPoolOnExplode = false;
  target->calls.clear();
  player->SetActive(true);
  // Checked before any frame runs, so the reset comes from activation itself and not from the next
  // tick.
  EXPECT_EQ(animator->StateTime(), 0);
  // 5 frames reach 0.1 s. With the object staying active this time, both events arrive, in the
  // order they are listed.
  Frames(5);
  EXPECT_EQ(target->calls, (std::vector<std::string>{"Player.Explode", "Player.ShootPlayerAttack"}));
}

TEST_F(AnimatorTest, Animator_ActivationRestartsTheDefaultStateWithDefaultParameters) {
  animator->SetBool("Move", true);
  Frames(5);
  ASSERT_EQ(animator->CurrentStateName(), "Player_Walk");
  player->SetActive(false);
  player->SetActive(true);
  EXPECT_EQ(animator->CurrentStateName(), "Player_Idle");
  EXPECT_FALSE(animator->GetBool("Move"));
  // No frame has run since activation, so the first idle picture is sent at once and the last walk
  // picture does not linger.
  EXPECT_EQ(shown.back(), "sprites/idle_0.svg");
}

// StateTime adds up over the test: 0 while game time stands still, 10 x 0.02 = 0.2 s on unscaled
// time, then 5 x 0.02 x 2 = 0.2 s more at double speed. The total of 0.4 s stays inside the 0.5 s
// idle clip.
TEST_F(AnimatorTest, Animator_RunsOnGameTimeUnlessToldOtherwise) {
  engine.Clock().timeScale = 0;
  Frames(10);
  EXPECT_EQ(animator->StateTime(), 0);
  animator->SetUpdateMode(runtime::Animator::UpdateMode::UnscaledTime);
  Frames(10);
  EXPECT_NEAR(animator->StateTime(), 0.2f, 1e-5);
  engine.Clock().timeScale = 1;
  animator->SetUpdateMode(runtime::Animator::UpdateMode::Normal);
  animator->SetSpeed(2);
  Frames(5);
  EXPECT_NEAR(animator->StateTime(), 0.4f, 1e-5);
}

TEST_F(AnimatorTest, Animator_FramesGoToTheSpriteRendererOnlyWhenTheyChange) {
  runtime::GameObject* goose = engine.CreateObject("Goose", nullptr, false);
  // No frame sink is set on this animator, so its frames go to the renderer on the same object.
  auto* renderer = goose->AddComponent<runtime::SpriteRenderer>();
  auto* gooseAnimator = goose->AddComponent<runtime::Animator>();
  gooseAnimator->SetController(PlayerController(), "animators/Goose.json");
  goose->SetActive(true);
  EXPECT_EQ(renderer->SpriteRef().path, "sprites/idle_0.svg");
  // 7 frames are 0.14 s, and 0.14 x 8 = 1.12 gives index 1.
  Frames(7);
  EXPECT_EQ(renderer->SpriteRef().path, "sprites/idle_1.svg");
  gooseAnimator->SetBool("Move", true);
  Frames(1);
  EXPECT_EQ(renderer->SpriteRef().path, "sprites/walk_0.svg");
}

// Covers two kinds of bad data. A wrong name still reads without error and is reported once an
// animator receives the controller, while a value of the wrong type makes the read itself fail.
TEST(AnimatorData, AnimatorData_ReadsFromJsonAndNamesBadReferences) {
  runtime::Engine engine;
  // Goose_Idle is the default although it is listed second, which shows that the name decides and
  // not the position. Its first two transitions name an undefined state and an undefined
  // parameter; the third is good. A condition with no "value" expects true.
  const char* text = R"({
    "parameters": [{"name": "Move", "kind": "Bool"}, {"name": "Hit", "kind": "Trigger"}],
    "defaultState": "Goose_Idle",
    "states": [
      {"name": "Goose_Walk", "clip": {"frameRate": 6},
       "transitions": [{"to": "Goose_Idle", "conditions": [{"parameter": "Move", "value": false}]}]},
      {"name": "Goose_Idle", "clip": {"loop": true, "events": [{"time": 0.5, "name": "Honk"}]},
       "transitions": [{"to": "Goose_Run", "conditions": [{"parameter": "Move"}]},
                       {"to": "Goose_Walk", "conditions": [{"parameter": "Moving"}]},
                       {"to": "Goose_Walk", "conditions": [{"parameter": "Move"}]}]}
    ]})";
  runtime::AnimatorController controller;
  runtime::LoadContext context("animators/Goose.json", &engine);
  ASSERT_EQ(
      runtime::FieldCodec<runtime::AnimatorController>::Read(runtime::Json::parse(text), controller, context).error,
      "");
  ASSERT_EQ(controller.states.size(), 2u);
  EXPECT_EQ(controller.states[1].clip.events[0].name, "Honk");
  EXPECT_EQ(controller.parameters[1].kind, AnimatorParameterData::Kind::Trigger);

  std::vector<std::string> errors;
  const int32_t token =
      runtime::Log::AddListener([&](const std::string& message, const std::string&, runtime::Log::Level level) {
        // Keeps errors only, so messages of other levels do not disturb the count of two.
        if (level == runtime::Log::Level::Error) errors.push_back(message);
      });
  engine.AddSystem(std::make_unique<runtime::AnimatorSystem>());
  runtime::GameObject* goose = engine.CreateObject("Goose");
  auto* animator = goose->AddComponent<runtime::Animator>();
  // The object is already active, so the controller is checked and its default state started
  // during this call, while the listener is still attached.
  animator->SetController(std::make_shared<AnimatorController>(controller), "animators/Goose.json");
  runtime::Log::RemoveListener(token);
  ASSERT_EQ(errors.size(), 2u);
  // states[1] is Goose_Idle by its place in the JSON, so the message leads straight to the faulty
  // entry.
  EXPECT_NE(errors[0].find("animators/Goose.json: states[1].transitions[0]"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("\"Goose_Run\""), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("\"Moving\""), std::string::npos) << errors[1];
  // The good transition still works.
  EXPECT_EQ(animator->CurrentStateName(), "Goose_Idle");
  animator->SetBool("Move", true);
  // Ticks the animator directly, with no engine frame. Neither clip has frames, and the transition
  // is still taken.
  animator->Tick(0.02f);
  EXPECT_EQ(animator->CurrentStateName(), "Goose_Walk");

  runtime::LoadContext badContext("animators/Bad.json", &engine);
  runtime::AnimatorController bad;
  // The text "fast" stands where a number belongs. The failure comes back as a message that names
  // both the file and the field.
  const std::string error =
      runtime::FieldCodec<runtime::AnimatorController>::Read(
          runtime::Json::parse(R"({"states": [{"name": "A", "clip": {"frameRate": "fast"}}]})"), bad, badContext)
          .error;
  EXPECT_NE(error.find("animators/Bad.json"), std::string::npos) << error;
  EXPECT_NE(error.find("frameRate"), std::string::npos) << error;
}

}  // namespace
}  // namespace runtime::testing
