// Tweens and sequences stepped by the engine's frames: timing, eases, loops, kills, punch and shake.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/tween/tween_system.h"
#include "runtime/tween/tweens.h"

namespace runtime::testing {
namespace {

// Steps tweens through whole engine frames of fixed length and compares the transforms, callbacks
// and handles they leave behind with values worked out by hand. The fixture puts a TweenSystem
// into an Engine; a test starts tweens on an object through Tweens, advances time with Frames and
// then reads the result. Durations therefore translate into frame counts, 0.2 s being 10 frames.
// Tests that loop over cases share one engine, so each case removes its objects before the next.
// The ease and angle tests call pure functions and need no engine.
constexpr int64_t kFrame = 20000;  // 20 ms

// GoogleTest builds a new fixture for each test, so no tween or clock setting carries over from
// one test to another. The system is added in the constructor, before a test can create its first
// tween.
class TweenTest : public ::testing::Test {
 protected:
  TweenTest() { engine_.AddSystem(std::make_unique<TweenSystem>()); }
  // Engine::Frame takes microseconds. A tween moves on the first frame after its creation, so
  // after n calls it has played n times 0.02 s at normal time scale.
  void Frames(int32_t count) {
    for (int32_t i = 0; i < count; ++i) engine_.Frame(kFrame);
  }
  GameObject* Make(const char* name) { return engine_.CreateObject(name); }

  Engine engine_;
};

TEST(TweenEase, TweenEase_EveryEaseStartsAtZeroAndEndsAtOne) {
  // InOutBounce serves as the upper bound, so an ease declared after it in the enum would not be
  // covered here.
  for (int32_t i = 0; i <= static_cast<int32_t>(Tween::Ease::InOutBounce); ++i) {
    SCOPED_TRACE(i);
    const auto ease = static_cast<Tween::Ease>(i);
    EXPECT_NEAR(Tween::Evaluate(ease, 0), 0, 1e-5f);
    EXPECT_NEAR(Tween::Evaluate(ease, 1), 1, 1e-5f);
  }
}

TEST(TweenEase, TweenEase_KnownValues) {
  struct Case {
    Tween::Ease ease;
    float t;
    float expected;
  };
  // Worked from the usual formulas: InExpo at 0.5 is 2 to the power -5, or 0.03125. InBack dips
  // below 0 before it rises, and OutBack is its mirror image, so the two expected values add up to
  // 1.
  const std::array<Case, 9> cases{{
      {Tween::Ease::Linear, 0.25f, 0.25f},
      {Tween::Ease::InQuad, 0.5f, 0.25f},
      {Tween::Ease::OutQuad, 0.5f, 0.75f},
      {Tween::Ease::InOutCubic, 0.5f, 0.5f},
      {Tween::Ease::OutSine, 0.5f, 0.70710678f},
      {Tween::Ease::InExpo, 0.5f, 0.03125f},
      {Tween::Ease::OutBounce, 0.5f, 0.765625f},
      {Tween::Ease::InBack, 0.5f, -0.0876975f},
      {Tween::Ease::OutBack, 0.5f, 1.0876975f},  // overshoots, then settles
  }};
  for (const auto& each : cases) {
    SCOPED_TRACE(static_cast<int32_t>(each.ease));
    EXPECT_NEAR(Tween::Evaluate(each.ease, each.t), each.expected, 1e-4f);
  }
}

// Animators record a pose's angle this way, so a chain started after a few whole turns rests where the first did.
TEST(TweenAngles, TweenAngles_NormalizedDegreesStaysWithinOneTurn) {
  struct Case {
    float degrees;
    float expected;
  };
  // Whole turns drop out and negative angles wrap upwards: 725 less two turns is 5, and -90
  // becomes 270.
  const std::array<Case, 6> cases{{{0, 0}, {90, 90}, {360, 0}, {725, 5}, {-90, 270}, {-1080, 0}}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.degrees);
    EXPECT_FLOAT_EQ(Tweens::NormalizedDegrees(each.degrees), each.expected);
  }
}

TEST_F(TweenTest, Tween_GameTimeStopsAtTimeScaleZeroWhileRealTimeRuns) {
  struct Case {
    bool realTime;
    double timeScale;
    int32_t frames;
    float expectedX;
    bool active;
  };
  // A 0.4 s move from 0 to 10, linear; the first frame after creation counts.
  const std::array<Case, 5> cases{{
      {false, 1.0, 10, 5.0f, true},
      {false, 1.0, 20, 10.0f, false},
      {false, 0.0, 20, 0.0f, true},
      {true, 0.0, 10, 5.0f, true},
      {false, 0.5, 20, 5.0f, true},
  }};
  for (const auto& each : cases) {
    SCOPED_TRACE(::testing::Message() << "real " << each.realTime << " scale " << each.timeScale);
    GameObject* object = Make("Mover");
    engine_.Clock().timeScale = each.timeScale;
    Tween tween = Tweens::MoveLocal(*object, {10, 0, 0}, 0.4f).SetEase(Tween::Ease::Linear).SetUpdate(each.realTime);
    Frames(each.frames);
    EXPECT_NEAR(object->GetTransform().LocalPosition().x, each.expectedX, 1e-4f);
    EXPECT_EQ(tween.IsActive(), each.active);
    // The engine is shared by all cases, so the scale goes back to normal. Most cases also end
    // with the tween still running; destroying its object keeps it out of the next case.
    engine_.Clock().timeScale = 1;
    engine_.DestroyImmediate(object);
  }
}

TEST_F(TweenTest, Tween_DelayAndCompletionCallback) {
  GameObject* object = Make("Mover");
  int32_t completions = 0;
  // The delay takes 5 frames and the move 10, so completion falls on frame 15: not yet after 5 +
  // 9, but after one more.
  Tweens::MoveLocal(*object, {1, 0, 0}, 0.2f).SetDelay(0.1f).OnComplete([&] { ++completions; });
  Frames(5);
  EXPECT_EQ(object->GetTransform().LocalPosition().x, 0);  // still in its delay
  Frames(9);
  EXPECT_EQ(completions, 0);
  Frames(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(object->GetTransform().LocalPosition().x, 1);
}

TEST_F(TweenTest, Tween_SequenceTimeLine) {
  GameObject* object = Make("Mover");
  Transform& transform = object->GetTransform();
  std::vector<std::string> events;
  Sequence sequence = Tweens::NewSequence();
  // The resulting time line: move and scale together from 0 to 0.2, the first callback at 0.2, a
  // gap until 0.3, the second move until 0.5. Insert places its step at an absolute time, so the
  // rotation spans the whole 0 to 0.5 without lengthening it, and the callback at 0.25 fires in
  // time order although it was added last.
  sequence.Append(Tweens::MoveLocal(*object, {1, 0, 0}, 0.2f).SetEase(Tween::Ease::Linear))
      .Join(Tweens::Scale(*object, {2, 2, 1}, 0.2f).SetEase(Tween::Ease::Linear))
      .AppendCallback([&] { events.push_back("after first"); })
      .AppendInterval(0.1f)
      .Append(Tweens::MoveLocal(*object, {1, 3, 0}, 0.2f).SetEase(Tween::Ease::Linear))
      .Insert(0.0f, Tweens::RotateLocal(*object, 90, 0.5f).SetEase(Tween::Ease::Linear))
      .InsertCallback(0.25f, [&] { events.push_back("at 0.25"); });
  sequence.OnComplete([&] { events.push_back("done"); });
  EXPECT_NEAR(sequence.Duration(), 0.5f, 1e-6f);

  Frames(5);  // 0.1 s: both first steps half-way
  EXPECT_NEAR(transform.LocalPosition().x, 0.5f, 1e-4f);
  EXPECT_NEAR(transform.LocalScale().x, 1.5f, 1e-4f);
  Frames(5);  // 0.2 s
  EXPECT_EQ(events, std::vector<std::string>{"after first"});
  Frames(5);  // 0.3 s: the interval has passed, y has not moved yet
  EXPECT_EQ(events, (std::vector<std::string>{"after first", "at 0.25"}));
  EXPECT_NEAR(transform.LocalPosition().y, 0, 1e-4f);
  Frames(5);  // 0.4 s
  EXPECT_NEAR(transform.LocalPosition().y, 1.5f, 1e-4f);
  // The rotation is 0.4 s into its 0.5 s, and 90 times 0.8 is 72.
  EXPECT_NEAR(transform.LocalRotation(), 72, 1e-3f);
  Frames(5);
  EXPECT_NEAR(transform.LocalPosition().y, 3, 1e-4f);
  EXPECT_NEAR(transform.LocalRotation(), 90, 1e-4f);
  EXPECT_EQ(events.back(), "done");
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, Tween_SequenceEaseShapesTheWholeTimeLine) {
  GameObject* object = Make("Mover");
  Sequence sequence = Tweens::NewSequence();
  // Both steps are linear, so the sequence's own ease is the only thing that bends the motion.
  sequence.Append(Tweens::MoveLocal(*object, {1, 0, 0}, 0.2f).SetEase(Tween::Ease::Linear))
      .Append(Tweens::MoveLocal(*object, {2, 0, 0}, 0.2f).SetEase(Tween::Ease::Linear));
  sequence.SetEase(Tween::Ease::InQuad);
  // A quarter of the 0.4 s time line is 0.1 s, which is half-way through the first move, so x is
  // 0.5.
  Frames(10);  // half the time: a quarter of the time line (InQuad)
  EXPECT_NEAR(object->GetTransform().LocalPosition().x, 0.5f, 1e-3f);
}

TEST_F(TweenTest, Tween_LoopsRestartAndYoyo) {
  struct Case {
    Tween::LoopType type;
    int32_t frames;
    float expected;
  };
  // Two loops of 0.2 s from 0 to 1.
  const std::array<Case, 4> cases{{
      {Tween::LoopType::Restart, 15, 0.5f},
      {Tween::LoopType::Yoyo, 15, 0.5f},
      {Tween::LoopType::Yoyo, 12, 0.8f},
      {Tween::LoopType::Yoyo, 20, 0.0f},
  }};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.frames);
    GameObject* object = Make("Looper");
    Tweens::MoveLocal(*object, {1, 0, 0}, 0.2f).SetEase(Tween::Ease::Linear).SetLoops(2, each.type);
    Frames(each.frames);
    EXPECT_NEAR(object->GetTransform().LocalPosition().x, each.expected, 1e-4f);
    engine_.DestroyImmediate(object);
  }
}

TEST_F(TweenTest, Tween_InfiniteLoopsRunUntilKilled) {
  GameObject* object = Make("Looper");
  Tween tween = Tweens::MoveLocal(*object, {1, 0, 0}, 0.1f).SetLoops(-1, Tween::LoopType::Yoyo);
  // Two seconds, or twenty loops of 0.1 s.
  Frames(100);
  EXPECT_TRUE(tween.IsActive());
  tween.Kill();
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, Tween_KillWithAndWithoutCompletion) {
  struct Case {
    bool byTarget;
    bool complete;
  };
  const std::array<Case, 4> cases{{{false, false}, {false, true}, {true, false}, {true, true}}};
  for (const auto& each : cases) {
    SCOPED_TRACE(::testing::Message() << "target " << each.byTarget << " complete " << each.complete);
    GameObject* object = Make("Mover");
    GameObject* other = Make("Other");
    int32_t completions = 0;
    Tween tween =
        Tweens::MoveLocal(*object, {4, 0, 0}, 1).SetEase(Tween::Ease::Linear).OnComplete([&] { ++completions; });
    // A tween on another object, which must survive both ways of killing.
    Tween untouched = Tweens::MoveLocal(*other, {4, 0, 0}, 1);
    Frames(25);
    if (each.byTarget) {
      // The target of a move is the object's Transform, not the GameObject. The return value
      // counts the tweens killed.
      EXPECT_EQ(Tweens::KillTarget(&object->GetTransform(), each.complete), 1);
    } else {
      tween.Kill(each.complete);
    }
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(untouched.IsActive());
    // Half of the 1 s has played, so a plain kill leaves x at 2. Killing with completion jumps to
    // the end value 4 and runs the completion callback once.
    EXPECT_NEAR(object->GetTransform().LocalPosition().x, each.complete ? 4.0f : 2.0f, 1e-4f);
    EXPECT_EQ(completions, each.complete ? 1 : 0);
    // More frames show that a killed tween no longer writes to the transform.
    Frames(5);
    EXPECT_NEAR(object->GetTransform().LocalPosition().x, each.complete ? 4.0f : 2.0f, 1e-4f);
    engine_.DestroyImmediate(object);
    engine_.DestroyImmediate(other);
  }
}

TEST_F(TweenTest, Tween_TweenDiesWithItsObject) {
  GameObject* object = Make("Mover");
  bool completed = false;
  Tween tween = Tweens::MoveLocal(*object, {4, 0, 0}, 1).OnComplete([&] { completed = true; });
  Frames(3);
  engine_.Destroy(object);
  // Five frames in all are 0.1 s of a 1 s move, so the tween cannot have ended by simply running
  // out.
  Frames(2);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, Tween_PunchAndShakeEndExactlyAtTheStart) {
  GameObject* object = Make("Punched");
  Transform& transform = object->GetTransform();
  transform.SetLocalPosition({3, 4, 0});
  transform.SetLocalScale({1, 1, 1});
  Tweens::PunchScale(*object, {0.05f, 0.05f, 0.05f}, 0.4f, 8, 1);
  Tweens::ShakePosition(*object, 0.5f, {1, 1, 0}, 10, 90, true);
  Frames(3);
  EXPECT_NE(transform.LocalScale(), (Vec3{1, 1, 1}));
  EXPECT_NE(transform.LocalPosition(), (Vec3{3, 4, 0}));
  float largest = 0;
  // One frame at a time, to catch the widest offset. With the 3 frames before, this makes 0.66 s,
  // past the end of both the punch and the shake.
  for (int32_t i = 0; i < 30; ++i) {
    Frames(1);
    largest = std::max(largest, (transform.LocalPosition() - Vec3{3, 4, 0}).Length());
  }
  // A strength of 1 on both axes allows a diagonal offset of about 1.414; the limit leaves a
  // little room above that.
  EXPECT_LE(largest, 1.5f);
  // Compared exactly, because a small remainder would add up over repeated punches and shakes.
  EXPECT_EQ(transform.LocalScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(transform.LocalPosition(), (Vec3{3, 4, 0}));
}

TEST_F(TweenTest, Tween_PunchWithoutElasticityNeverSwingsBack) {
  GameObject* object = Make("Punched");
  Tweens::PunchPosition(*object, {1, 0, 0}, 0.5f, 6, 0);
  // 26 frames are 0.52 s, just past the end of the 0.5 s punch.
  for (int32_t i = 0; i < 26; ++i) {
    Frames(1);
    EXPECT_GE(object->GetTransform().LocalPosition().x, -1e-6f);
  }
  EXPECT_EQ(object->GetTransform().LocalPosition().x, 0);
}

TEST_F(TweenTest, Tween_RotationShortestWayOrFullTurns) {
  struct Case {
    float from;
    float to;
    Tween::RotateMode mode;
    float halfway;
    float end;
  };
  // Fast takes the shorter way and does not wrap the result: 350 to 10 is a turn of +20, so it
  // ends at 370, not 10. FastBeyond360 covers the full numeric distance, so -360 is a whole turn
  // back rather than no movement.
  const std::array<Case, 4> cases{{
      {350, 10, Tween::RotateMode::Fast, 360, 370},
      {10, 350, Tween::RotateMode::Fast, 0, -10},
      {0, -360, Tween::RotateMode::FastBeyond360, -180, -360},
      {0, 720, Tween::RotateMode::FastBeyond360, 360, 720},
  }};
  for (const auto& each : cases) {
    SCOPED_TRACE(::testing::Message() << each.from << " -> " << each.to);
    GameObject* object = Make("Spinner");
    object->GetTransform().SetLocalRotation(each.from);
    Tweens::RotateLocal(*object, each.to, 0.2f, each.mode).SetEase(Tween::Ease::Linear);
    Frames(5);
    EXPECT_NEAR(object->GetTransform().LocalRotation(), each.halfway, 1e-3f);
    Frames(5);
    EXPECT_NEAR(object->GetTransform().LocalRotation(), each.end, 1e-3f);
    engine_.DestroyImmediate(object);
  }
}

TEST_F(TweenTest, Tween_CallbacksMayKillAndCreateTweens) {
  GameObject* object = Make("Mover");
  Tween second;
  Tween first = Tweens::MoveLocal(*object, {1, 0, 0}, 0.1f);
  // The callback runs during the system's own update, so the tween being updated is killed and a
  // new one is added in the middle of that pass.
  first.OnUpdate([&] {
    first.Kill();
    second = Tweens::MoveLocal(*object, {0, 1, 0}, 0.1f);
  });
  Frames(1);
  EXPECT_FALSE(first.IsActive());
  EXPECT_TRUE(second.IsActive());
  // The second tween needs 5 frames; the sixth allows for it not advancing in the frame that
  // created it.
  Frames(6);
  EXPECT_FALSE(second.IsActive());
  EXPECT_EQ(object->GetTransform().LocalPosition().y, 1);
}

TEST_F(TweenTest, Tween_ZeroLengthTweenCompletesOnTheNextFrame) {
  GameObject* object = Make("Flash");
  float value = 0;
  bool done = false;
  // The completion callback is attached after To returns, so a zero-length tween must wait for a
  // frame; finishing inside To would miss the callback. The end value is still written.
  Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0, object->Handle()).OnComplete([&] {
    done = true;
  });
  EXPECT_FALSE(done);
  Frames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(value, 1);
}

}  // namespace
}  // namespace runtime::testing
