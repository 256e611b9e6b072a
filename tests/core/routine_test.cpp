// Timed routines: when waits resume, stopping from anywhere, and routines that start routines.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/time.h"

namespace runtime::testing {
namespace {

using runtime::Engine;
using runtime::GameObject;

// Runs small coroutines on a bare engine and checks in which frame they resume, how they can end
// and what their handles say afterwards. The component's routines append the frame number to
// resumedFrames, or a step marker in StopsItself, and the tests compare that list with the
// expected one. Starting a routine runs it at once up to its first wait, so entries can appear
// before an engine frame has run; later ones come from frames of 20 ms. The fixture gives each
// test its own engine with one object, while the table-driven tests build a fresh engine for each
// case.
class Waiter : public runtime::Component {
 public:
  std::vector<uint64_t> resumedFrames;
  runtime::RoutineHandle handle;
  runtime::RoutineHandle child;
  int32_t conditionCalls = 0;
  bool gate = false;

  runtime::Routine WaitGame(double seconds) {
    co_await runtime::WaitSeconds{seconds};
    resumedFrames.push_back(runtime::Time::FrameCount());
  }
  runtime::Routine WaitReal(double seconds) {
    co_await runtime::WaitRealSeconds{seconds};
    resumedFrames.push_back(runtime::Time::FrameCount());
  }
  runtime::Routine WaitOnClock(double seconds, runtime::Clock clock) {
    co_await runtime::WaitFor{seconds, clock};
    resumedFrames.push_back(runtime::Time::FrameCount());
  }
  runtime::Routine WaitGate() {
    // The condition runs once in each engine frame and not at the start, so three frames give a
    // conditionCalls of 3. It captures this, so the component must outlive the wait.
    co_await runtime::WaitUntil{[this] {
      ++conditionCalls;
      return gate;
    }};
    resumedFrames.push_back(runtime::Time::FrameCount());
  }
  runtime::Routine Loop() {
    for (;;) {
      resumedFrames.push_back(runtime::Time::FrameCount());
      co_await runtime::NextFrame{};
    }
  }
  // Stops itself mid-step: it must carry on to its next wait and end there.
  runtime::Routine StopsItself() {
    // The numbers here mark steps, not frames. Step 1 runs inside StartRoutine, before the caller
    // has stored the result in handle, so the stop has to come after the first wait.
    resumedFrames.push_back(1);
    co_await runtime::NextFrame{};
    StopRoutine(handle);
    resumedFrames.push_back(2);
    co_await runtime::NextFrame{};
    resumedFrames.push_back(3);
  }
  runtime::Routine Parent() {
    co_await runtime::NextFrame{};
    // Loop makes its first entry inside this call, in the same frame that resumed the parent.
    child = StartRoutine(Loop());
    co_await runtime::NextFrame{};
  }
  runtime::Routine EndsAtOnce() {
    resumedFrames.push_back(runtime::Time::FrameCount());
    co_return;
  }
  runtime::Routine DeactivatesItsObject() {
    // This first step runs inside StartRoutine, so the routine is over before the caller gets a
    // handle, and the entry after the wait is never made.
    Object().SetActive(false);
    co_await runtime::NextFrame{};
    resumedFrames.push_back(runtime::Time::FrameCount());
  }
  runtime::Routine Throws() {
    // Waiting first makes the exception arise while the engine resumes routines in a frame, not
    // inside StartRoutine.
    co_await runtime::NextFrame{};
    throw std::runtime_error("routine failed");
  }
};

class Routines : public ::testing::Test {
 protected:
  Engine engine;
  // Member initialisers run in declaration order, so engine must stay declared above this line.
  // The exception test looks for the name W in the log.
  Waiter* waiter = engine.CreateObject("W")->AddComponent<Waiter>();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(20000);
  }
};

TEST_F(Routines, Routine_WaitsResumeInTheFirstFrameTheirClockReaches) {
  struct Case {
    double seconds;
    uint64_t frame;  // started before frame 1, 20 ms frames
  };
  // A wait ends in the first frame whose time is at or past its end. After frame 1 the clock shows
  // 0.02, short of 0.021, so that case resumes in frame 2 at 0.04. The last case needs exactly 50
  // frames, so rounding drift in the summed time could show up as frame 51.
  const std::array<Case, 5> cases{{{0.0, 1}, {0.02, 1}, {0.021, 2}, {0.1, 5}, {1.0, 50}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    Engine local;
    auto* w = local.CreateObject("W")->AddComponent<Waiter>();
    w->StartRoutine(w->WaitGame(c.seconds));
    w->StartRoutine(w->WaitOnClock(c.seconds, runtime::Clock::Real));
    for (int i = 0; i < 60; ++i) local.Frame(20000);
    EXPECT_EQ(w->resumedFrames, (std::vector<uint64_t>{c.frame, c.frame}));
  }
}

TEST_F(Routines, Routine_GameTimeStandsStillAtTimeScaleZero) {
  waiter->StartRoutine(waiter->WaitGame(0.1));
  waiter->StartRoutine(waiter->WaitReal(0.1));
  engine.Clock().timeScale = 0;
  Frames(10);
  EXPECT_EQ(waiter->resumedFrames, (std::vector<uint64_t>{5}));  // only the real-time wait
  engine.Clock().timeScale = 1;
  Frames(5);
  // Frames 1 to 10 added no game time, so the full 0.1 seconds was still to come, and frames 11 to
  // 15 supply it.
  EXPECT_EQ(waiter->resumedFrames, (std::vector<uint64_t>{5, 15}));
}

TEST_F(Routines, Routine_StartRunsToTheFirstWaitAndAZeroWaitStillYields) {
  engine.Frame(20000);
  waiter->StartRoutine(waiter->Loop());
  EXPECT_EQ(waiter->resumedFrames, (std::vector<uint64_t>{1}));  // ran at once, in frame 1
  Frames(2);
  EXPECT_EQ(waiter->resumedFrames, (std::vector<uint64_t>{1, 2, 3}));
}

TEST_F(Routines, Routine_ConditionIsCheckedOncePerFrame) {
  waiter->StartRoutine(waiter->WaitGate());
  Frames(3);
  EXPECT_EQ(waiter->conditionCalls, 3);
  waiter->gate = true;
  Frames(2);
  // The gate opens after frame 3, so the check in frame 4 succeeds and frame 5 has nothing left to
  // resume.
  EXPECT_EQ(waiter->resumedFrames, (std::vector<uint64_t>{4}));
}

TEST_F(Routines, Routine_StoppedFromInsideEndsAtItsNextWait) {
  waiter->handle = waiter->StartRoutine(waiter->StopsItself());
  Frames(3);
  // Entry 2 is made after the stop, in frame 1. Entry 3 would need a resume from the wait that
  // follows it.
  EXPECT_EQ(waiter->resumedFrames, (std::vector<uint64_t>{1, 2}));
  EXPECT_FALSE(engine.Routines().IsRunning(waiter->handle));
  EXPECT_EQ(engine.Routines().LiveCount(), 0u);
}

TEST_F(Routines, Routine_StopByHandleFromOutsideAndClearsTheHandle) {
  runtime::RoutineHandle handle = waiter->StartRoutine(waiter->Loop());
  Frames(2);
  waiter->StopRoutine(handle);
  EXPECT_FALSE(handle);
  Frames(2);
  // One entry at the start and one in each of the first two frames; the two frames after the stop
  // add none.
  EXPECT_EQ(waiter->resumedFrames.size(), 3u);
  waiter->StopRoutine(handle);  // safe on an empty handle
}

TEST_F(Routines, Routine_StartedByARoutineFirstResumesInTheNextFrame) {
  waiter->StartRoutine(waiter->Parent());
  Frames(1);
  // The child ran at once to its first wait, in frame 1, and resumes in frame 2, not again in frame 1.
  EXPECT_EQ(waiter->resumedFrames, (std::vector<uint64_t>{1}));
  Frames(1);
  EXPECT_EQ(waiter->resumedFrames, (std::vector<uint64_t>{1, 2}));
}

TEST_F(Routines, Routine_DeactivatingTheObjectStopsItsRoutines) {
  waiter->StartRoutine(waiter->Loop());
  waiter->StartRoutine(waiter->WaitGame(0.1));
  waiter->Object().SetActive(false);
  EXPECT_EQ(engine.Routines().LiveCount(), 0u);
  waiter->Object().SetActive(true);
  // Ten frames go past the fifth, where the 0.1 second wait would have resumed had activation
  // brought it back.
  Frames(10);
  EXPECT_EQ(waiter->resumedFrames.size(), 1u);  // only the first step, run at start
}

// `if (handle)` means "running", however the routine ended, and a slot taken again never revives an old handle.
TEST_F(Routines, Routine_HandleReadsEmptyOnceTheRoutineIsGone) {
  struct Case {
    const char* name;
    std::function<runtime::RoutineHandle(Waiter&)> start;
    std::function<void(Engine&, Waiter&)> end;  // after the start; then three frames run
    // True when the routine is over before StartRoutine returns.
    bool emptyFromTheStart;
  };
  const std::array<Case, 6> cases{{
      {"finished by itself", [](Waiter& w) { return w.StartRoutine(w.WaitGame(0.02)); }, [](Engine&, Waiter&) {},
       false},
      {"stopped from inside", [](Waiter& w) { return w.handle = w.StartRoutine(w.StopsItself()); },
       [](Engine&, Waiter&) {}, false},
      {"object deactivated", [](Waiter& w) { return w.StartRoutine(w.Loop()); },
       [](Engine&, Waiter& w) { w.Object().SetActive(false); }, false},
      {"object destroyed", [](Waiter& w) { return w.StartRoutine(w.Loop()); },
       [](Engine& e, Waiter& w) { e.Destroy(&w.Object()); }, false},
      {"ended in its first run", [](Waiter& w) { return w.StartRoutine(w.EndsAtOnce()); }, [](Engine&, Waiter&) {},
       true},
      {"deactivated its object in its first run", [](Waiter& w) { return w.StartRoutine(w.DeactivatesItsObject()); },
       [](Engine&, Waiter&) {}, true},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine local;
    auto* w = local.CreateObject("W")->AddComponent<Waiter>();
    // This copy is const and is never assigned again, so its truth value has to follow the state
    // of the routine.
    const runtime::RoutineHandle handle = c.start(*w);
    EXPECT_EQ(static_cast<bool>(handle), !c.emptyFromTheStart);
    if (c.emptyFromTheStart) {
      EXPECT_EQ(handle, runtime::RoutineHandle{});
    }
    c.end(local, *w);
    for (int i = 0; i < 3; ++i) local.Frame(20000);
    EXPECT_FALSE(handle);
    EXPECT_EQ(local.Routines().LiveCount(), 0u);
    // A destroyed object is no longer found, and w must not be used then, because its component
    // went with it.
    if (GameObject* object = local.Find("W")) {
      object->SetActive(true);
      const runtime::RoutineHandle next = w->StartRoutine(w->Loop());  // takes the freed slot
      EXPECT_TRUE(next);
      EXPECT_FALSE(handle);
    }
  }
}

TEST_F(Routines, Routine_ExceptionIsLoggedWithItsPlaceAndTheGameGoesOn) {
  std::vector<std::string> messages;
  const int32_t token =
      runtime::Log::AddListener([&](const std::string& text, const std::string& trace, runtime::Log::Level level) {
        if (level == runtime::Log::Level::Exception) messages.push_back(text + " | " + trace);
      });
  waiter->StartRoutine(waiter->Throws());
  waiter->StartRoutine(waiter->Loop());
  Frames(3);
  // The listener holds a reference to the local messages, so it has to be removed before this test
  // returns.
  runtime::Log::RemoveListener(token);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("routine failed"), std::string::npos);
  EXPECT_NE(messages[0].find("(at W)"), std::string::npos);
  // One entry at the start plus one in each of three frames: the throw in frame 1 did not hold
  // back the other routine.
  EXPECT_EQ(waiter->resumedFrames.size(), 4u);
}

}  // namespace
}  // namespace runtime::testing
