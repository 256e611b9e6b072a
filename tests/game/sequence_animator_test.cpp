// The sequence animators in the headless host: when each kind hands over, a chain of punch, rotation and way-points,
// the world animator's start delays, stop and start from the recorded pose, pauses and broken entries.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/animation/rect_transform_sequence_animator.h"
#include "game/animation/transform_sequence_animator.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/core/time.h"
#include "runtime/core/transform.h"
#include "runtime/host/host.h"
#include "runtime/host/launch_options.h"
#include "runtime/ui/rect_transform.h"

namespace game::testing {
namespace {

// Builds the JSON of one child object. Flags and entries are pasted in as raw JSON, so flags must
// be a whole array, "[]" at the least, while entries may be empty and then give an empty sequence.
std::string Animated(const std::string& name, const std::string& flags, const std::string& entries) {
  return R"({"name": ")" + name +
         R"(", "components": [{"type": "RectTransform"}, {"type": "RectTransformSequenceAnimator",
    "_configurationFlags": )" +
         flags + R"(, "_animatorSequence": [)" + entries + "]}]}";
}

// All animated objects are children of Canvas, next to the two way-point targets P1 at (100, 0)
// and P2 at (100, 50), which the entries name by path. The delays and durations written here are
// what the expected times in the tests are worked out from, so a change to one needs a change to
// the other.
const std::string kScene =
    R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
  "children": [
    {"name": "P1", "components": [{"type": "RectTransform", "anchoredPosition": [100, 0]}]},
    {"name": "P2", "components": [{"type": "RectTransform", "anchoredPosition": [100, 50]}]},
    )" +
    Animated("Single", "[]", R"({"kind": "RectTransformSingleScaleSequence"})") + ",\n" +
    Animated("Double", "[]", R"({"kind": "RectTransformDoubleScaleSequence"})") + ",\n" +
    Animated("Punch", "[]", R"({"kind": "RectTransformPunchScaleSequence"})") + ",\n" +
    Animated("Spin", "[]", R"({"kind": "RectTransformFullRotationSequence"})") + ",\n" +
    Animated("Waypoints", "[]", R"({"kind": "RectTransformAnchoredPositionSequence",
      "_anchoredPositionData": [{"Position": "Canvas/P1", "DelayUntilStart": 0.5}, {"Position": "Canvas/P2", "DelayUntilStart": 0.5},
                                {"Position": "Canvas/P1", "DelayUntilStart": 0.5}]})") +
    ",\n" + Animated("Chain", R"(["RepeatAnimation"])", R"(
      {"kind": "RectTransformPunchScaleSequence", "_startDelay": 0.5},
      {"kind": "RectTransformPulseRotationSequence"},
      {"kind": "RectTransformAnchoredPositionSequence", "_anchoredPositionData": [
        {"Position": "Canvas/P1", "Duration": 0.5}, {"Position": "Canvas/P2", "DelayUntilStart": 0.25, "Duration": 0.25}]})") +
    ",\n" + Animated("Paused", R"(["AnimateWhilePaused"])", R"({"kind": "RectTransformSingleScaleSequence"})") + ",\n" +
    Animated("Tilted", "[]", R"({"kind": "RectTransformPulseRotationSequence", "_animationRotation": [10, 0, 35]})") +
    ",\n" + Animated("Empty", R"(["RepeatAnimation"])", R"({"kind": "RectTransformAnchoredPositionSequence"},
      {"kind": "RectTransformAnchoredPositionSequence"})") +
    ",\n" + Animated("Bare", "[]", "") + R"(,
    {"name": "World", "components": [{"type": "TransformSequenceAnimator", "_configurationFlags": ["RepeatAnimation"],
      "_animatorSequence": [{"kind": "TransformPunchScaleSequence", "_startDelay": 0.5},
                            {"kind": "TransformSingleScaleSequence", "_startDelay": 0.5}]}]}
  ]}]})";

// Each test gets its own headless host with the scene freshly loaded. A test starts an animator
// with Begin, moves time on with StepTo and then reads the pose or the entry index; warnings and
// errors are collected along the way for Logged.
class SequenceAnimators : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder.
    folder_ = std::filesystem::temp_directory_path() / ("fairway_sequences_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the host reads it.
    std::ofstream(folder_ / "Sequences.json") << kScene;
    runtime::LaunchOptions options;
    options.headless = true;
    options.sceneFile = (folder_ / "Sequences.json").string();
    options.dataDir = folder_.string();
    host_ = std::make_unique<runtime::Host>(options);
    ASSERT_TRUE(host_->Start());
    // Added before the scene is loaded, so warnings from loading are collected too. Info lines are
    // dropped.
    token_ = runtime::Log::AddListener([this](const std::string& text, const std::string&, runtime::Log::Level level) {
      if (level != runtime::Log::Level::Info) logged_.push_back(text);
    });
    const runtime::Result loaded = host_->LoadFirstScene();
    ASSERT_TRUE(loaded) << loaded.error;
    host_->StepFrame();
  }
  void TearDown() override {
    // The listener holds a pointer to this fixture, so it has to go before the fixture does.
    runtime::Log::RemoveListener(token_);
    // The time scale is set through static calls and is not tied to one host. A test that ended
    // while the clock was stopped would otherwise leave it stopped for the next.
    runtime::Time::SetTimeScale(1);
    // The host goes before the folder, which is its data directory.
    host_.reset();
    std::filesystem::remove_all(folder_);
  }

  // The result is dereferenced unchecked, so the name must be that of a child of Canvas in the
  // scene text.
  runtime::GameObject& Find(const std::string& name) { return *host_->GetEngine().Find("Canvas/" + name); }
  RectTransformSequenceAnimator& Animator(const std::string& name) {
    return *Find(name).GetComponent<RectTransformSequenceAnimator>();
  }
  // Sets the count back to zero so that the times given to StepTo are measured from this start.
  void Begin(const std::string& name) {
    elapsed_ = 0;
    Animator(name).StartAnimation();
  }
  // Takes a time since Begin, not a length, so the calls in a test must go upwards; a time already
  // passed steps nothing. One frame counts as 0.02 s. The small margin absorbs rounding in the
  // sum: StepTo(0.4) from zero is 20 frames, not a 21st because the sum fell just short.
  void StepTo(float seconds) {
    while (elapsed_ + 0.0001f < seconds) {
      host_->StepFrame();
      elapsed_ += 0.02f;
    }
  }
  runtime::Vec2 Anchored(const std::string& name) {
    return Find(name).GetComponent<runtime::RectTransform>()->AnchoredPosition();
  }
  // Counts lines, not matches: a line that holds the part twice counts once. The lines go back to
  // the loading of the scene.
  int Logged(const std::string& part) const {
    int count = 0;
    for (const std::string& line : logged_) count += line.find(part) != std::string::npos ? 1 : 0;
    return count;
  }

  std::filesystem::path folder_;
  std::unique_ptr<runtime::Host> host_;
  std::vector<std::string> logged_;
  int32_t token_ = 0;
  // Seconds stepped through StepTo since the last Begin. Frames stepped directly on the host are
  // not counted.
  float elapsed_ = 0;
};

TEST_F(SequenceAnimators, SequenceAnimator_EachKindHandsOverAfterItsCycle) {
  struct Case {
    const char* name;
    float handOver;  // seconds; a chain of one entry without repeat ends then
  };
  const std::array<Case, 5> cases{{
      {"Single", 1.8f},     // 0.4 up, 0.4 back, 1 s gap
      {"Double", 1.65f},    // 2 x 0.2 + 2 x 0.2 + 0.05 + 0.8
      {"Punch", 1.45f},     // 0.4 + 0.05 + 1
      {"Spin", 4.0f},       // 4 s turn, no gap
      {"Waypoints", 4.5f},  // three legs of 0.5 s wait and 1 s move
  }};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    Begin(each.name);
    if (std::string(each.name) == "Single") {
      StepTo(0.4f);
      EXPECT_NEAR(Find(each.name).GetTransform().LocalScale().x, 1.04f, 0.002f) << "up after 0.4 s";
    }
    // Two frames before the hand-over it must still run, and two frames after it must have ended.
    // For Single that means running at 1.76 s and done by 1.84 s.
    StepTo(each.handOver - 0.04f);
    EXPECT_TRUE(Animator(each.name).Animating());
    if (std::string(each.name) == "Spin") {
      // At 3.96 s of the 4 s an even turn would stand at -356.4, so the limit leaves some room.
      EXPECT_LT(Find(each.name).GetTransform().LocalRotation(), -340) << "one clockwise turn towards -360";
    }
    StepTo(each.handOver + 0.04f);
    EXPECT_FALSE(Animator(each.name).Animating());
  }
  // The angle is read back as -360 and not wrapped to 0.
  EXPECT_FLOAT_EQ(Find("Spin").GetTransform().LocalRotation(), -360);
  // The third leg goes back to P1, so y must be 0 again after the 50 of P2.
  EXPECT_FLOAT_EQ(Anchored("Waypoints").x, 100);
  EXPECT_FLOAT_EQ(Anchored("Waypoints").y, 0);
  EXPECT_FLOAT_EQ(Find("Single").GetTransform().LocalScale().x, 1);
}

TEST_F(SequenceAnimators, SequenceAnimator_AChainOfPunchRotationAndWayPointsRepeatsWithoutItsFirstDelay) {
  // The time since Begin, and the index of the entry that should be playing then.
  struct Moment {
    float at;
    int32_t entry;
  };
  // Punch after its 0.5 s delay (hands over at 1.95), rotation pulse (1.8 s, to 3.75), two way-points (1 s, to
  // 4.75), then the punch again without the delay (1.45 s, to 6.2).
  const std::array<Moment, 8> moments{
      {{1.9f, 0}, {2.0f, 1}, {3.7f, 1}, {3.8f, 2}, {4.7f, 2}, {4.8f, 0}, {6.14f, 0}, {6.26f, 1}}};
  RectTransformSequenceAnimator& chain = Animator("Chain");
  Begin("Chain");
  StepTo(0.5f);
  EXPECT_FLOAT_EQ(Find("Chain").GetTransform().LocalScale().x, 1) << "the first pass waits its start delay";
  StepTo(0.66f);
  EXPECT_NE(Find("Chain").GetTransform().LocalScale().x, 1) << "then punches";
  // The moments sit in pairs around each hand-over. The last pair shows that the delay is skipped:
  // with it, the second punch would run until 6.7 s and entry 0 would still be playing at 6.26 s.
  for (const Moment& moment : moments) {
    SCOPED_TRACE(moment.at);
    StepTo(moment.at);
    EXPECT_EQ(chain.AnimatorIndex(), moment.entry);
    // Comparing floats exactly works here because both sides come from the same literal. The extra
    // StepTo moves the clock past this moment, which is fine as long as it stays before the next
    // one at 3.7 s.
    if (moment.at == 2.0f) {
      StepTo(2.36f);
      EXPECT_NEAR(Find("Chain").GetTransform().LocalRotation(), 35, 0.5f) << "the pulse's turn after 0.4 s";
    }
    // The punch is playing again by now and leaves the position alone, so the object still stands
    // at P2.
    if (moment.at == 4.8f) {
      EXPECT_FLOAT_EQ(Anchored("Chain").x, 100);
      EXPECT_FLOAT_EQ(Anchored("Chain").y, 50) << "at the last way-point";
    }
  }
  EXPECT_TRUE(chain.Animating());
}

TEST_F(SequenceAnimators, SequenceAnimator_AWorldChainWaitsItsStartDelaysOnEveryPass) {
  struct Moment {
    float at;
    int32_t entry;
  };
  // 0.5 + 1.45 to 1.95, 0.5 + 1.8 to 4.25, 0.5 + 1.45 to 6.2.
  const std::array<Moment, 6> moments{{{1.9f, 0}, {2.0f, 1}, {4.2f, 1}, {4.3f, 0}, {6.14f, 0}, {6.26f, 1}}};
  TransformSequenceAnimator& world =
      *host_->GetEngine().Find("Canvas/World")->GetComponent<TransformSequenceAnimator>();
  // Done by hand because Begin only handles the RectTransform kind of animator.
  elapsed_ = 0;
  world.StartAnimation();
  // Entry 0 at 6.14 s shows that the delay is waited on the second pass as well: without it the
  // punch would hand over at 5.7 s.
  for (const Moment& moment : moments) {
    SCOPED_TRACE(moment.at);
    StepTo(moment.at);
    EXPECT_EQ(world.AnimatorIndex(), moment.entry);
  }
  // Switched off and on, it is stopped rather than stuck as running, so it starts again.
  Find("World").SetActive(false);
  Find("World").SetActive(true);
  EXPECT_FALSE(world.Animating());
  world.StartAnimation();
  EXPECT_TRUE(world.Animating());
}

TEST_F(SequenceAnimators, SequenceAnimator_StopThenStartBeginsFromTheRecordedPose) {
  RectTransformSequenceAnimator& chain = Animator("Chain");
  // Repeated so that a pose recorded anew at a stop, or an error that adds up, would show in a
  // later round.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    Begin("Chain");
    // The pulse starts at 1.95 s, so this is 0.25 s into it. That holds in each round only if a
    // start goes back to the first entry and waits its delay again.
    StepTo(2.2f);  // part-way through the rotation pulse
    EXPECT_GT(Find("Chain").GetTransform().LocalRotation(), 5);
    chain.StopAnimation();
    EXPECT_FALSE(chain.Animating());
    const float stoppedAt = Find("Chain").GetTransform().LocalRotation();
    // Ten frames are 0.2 s, enough for a tween that outlived the stop to move the rotation.
    host_->StepFrames(10);
    EXPECT_FLOAT_EQ(Find("Chain").GetTransform().LocalRotation(), stoppedAt) << "a stop leaves it where it was";
    chain.StartAnimation();
    // Read before another frame is stepped, so it is the start itself that puts the pose back.
    EXPECT_FLOAT_EQ(Find("Chain").GetTransform().LocalRotation(), 0) << "and a start turns it back first";
    EXPECT_FLOAT_EQ(Find("Chain").GetTransform().LocalScale().x, 1);
    chain.StopAnimation();
  }
  // A reset during a punch puts back the scale recorded at creation.
  Begin("Punch");
  StepTo(0.1f);
  EXPECT_NE(Find("Punch").GetTransform().LocalScale().x, 1);
  Animator("Punch").ResetAnimation();
  EXPECT_FLOAT_EQ(Find("Punch").GetTransform().LocalScale().x, 1);
  EXPECT_EQ(Animator("Punch").AnimatorIndex(), 0);
}

TEST_F(SequenceAnimators, SequenceAnimator_AStoppedGameClockFreezesTweensAndWaitsUnlessItAnimatesWhilePaused) {
  struct Case {
    const char* name;
    bool goesOn;
  };
  const std::array<Case, 2> cases{{{"Single", false}, {"Paused", true}}};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    Begin(each.name);
    StepTo(0.2f);
    runtime::Time::SetTimeScale(0);
    const float before = Find(each.name).GetTransform().LocalScale().x;
    // After 0.2 s of the 1.8 s cycle, 1.6 s are left, so these two seconds are enough to end the
    // one that animates while paused.
    host_->StepFrames(100);  // two seconds of real time
    EXPECT_EQ(Animator(each.name).Animating(), !each.goesOn) << "the 1.8 s cycle ran out only on real time";
    if (!each.goesOn) {
      // Exactly equal, because no tween may have moved at all.
      EXPECT_FLOAT_EQ(Find(each.name).GetTransform().LocalScale().x, before);
    }
    // Has to be back at 1 before the next case begins, whose first 0.2 s are meant to run on a
    // moving clock.
    runtime::Time::SetTimeScale(1);
    Animator(each.name).StopAnimation();
  }
}

TEST_F(SequenceAnimators, SequenceAnimator_BrokenEntriesWarnAndStillHandOver) {
  // An axis the runtime cannot turn about: told once, and the entry keeps its time.
  Begin("Tilted");
  // The rotation pulse takes 1.8 s, so this is two frames before its end and the next step two
  // frames after it.
  StepTo(1.76f);
  EXPECT_TRUE(Animator("Tilted").Animating());
  StepTo(1.84f);
  EXPECT_FALSE(Animator("Tilted").Animating());
  Begin("Tilted");
  StepTo(1.84f);
  // The count covers both runs, so the second one must not warn again.
  EXPECT_EQ(Logged("only the z part"), 1);

  // Empty way-point lists hand over once a frame instead of calling each other at once.
  RectTransformSequenceAnimator& empty = Animator("Empty");
  empty.StartAnimation();
  std::vector<int32_t> seen;
  // The index is read before the frame is stepped, so the first value is the entry set by the
  // start itself. After that each frame moves on by one, and the repeat flag brings 1 back to 0.
  for (int frame = 0; frame < 4; ++frame) {
    seen.push_back(empty.AnimatorIndex());
    host_->StepFrame();
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{0, 1, 0, 1}));
  empty.StopAnimation();
  EXPECT_FALSE(empty.Animating());

  // No entries: nothing starts. An unknown kind to add is logged and adds nothing.
  RectTransformSequenceAnimator& bare = Animator("Bare");
  bare.StartAnimation();
  EXPECT_FALSE(bare.Animating());
  bare.AddAnimatorToSequence(RectTransformSequenceAnimator::AnimatorTypes::Scale_Punch);
  bare.AddAnimatorToSequence(static_cast<RectTransformSequenceAnimator::AnimatorTypes>(42));
  // Only the punch counts; the value 42 left no empty entry behind.
  EXPECT_EQ(bare.EntryCount(), 1);
  EXPECT_EQ(Logged("unassigned reference"), 1);
  bare.StartAnimation();
  EXPECT_TRUE(bare.Animating()) << "the added punch plays";
}

}  // namespace
}  // namespace game::testing
