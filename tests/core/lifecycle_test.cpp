// The component lifecycle and the fixed order of a frame.
#include <gtest/gtest.h>

#include "runtime/core/engine.h"
#include "runtime/core/scene_loader.h"
#include "runtime/core/scene_manager.h"
#include "tests/core/journal_component.h"

namespace runtime::testing {
namespace {

using runtime::Engine;
using runtime::GameObject;

// Pins down when component callbacks run and in which order a frame calls them. The tests build
// objects by hand or from scene text, drive the engine with frames of a given length in
// microseconds, and compare the shared journal with the expected order. The journal outlives each
// test while the engine does not, so the fixture empties it before every test. Helper classes add
// entries for system hooks and routines, or switch objects and components on and off in the middle
// of a callback.
class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  Engine engine;
};

// Records where the runtime systems' hooks fall in the frame.
class JournalSystem : public runtime::System {
 public:
  void OnInput() override { Journal().push_back("system.Input"); }
  void OnFixedStep(float) override { Journal().push_back("system.PhysicsStep"); }
  void OnTweens() override { Journal().push_back("system.Tweens"); }
  void OnEndOfFrame() override { Journal().push_back("system.EndOfFrame"); }
  void OnRender() override { Journal().push_back("system.Render"); }
};

// Adds a routine that never finishes by itself, so it leaves one entry in each frame it is
// resumed.
class RoutineJournal : public JournalComponent {
 public:
  runtime::Routine EveryFrame() {
    for (;;) {
      // Waits before the first note, so starting the routine writes nothing by itself.
      co_await runtime::NextFrame{};
      Note("Routine");
    }
  }
};

TEST_F(Lifecycle, Lifecycle_SceneCreatesEveryComponentBeforeAnyFirstActivation) {
  const char* scene = R"({"objects": [
    {"name": "A", "components": [{"type": "JournalComponent"}]},
    {"name": "B", "active": false, "components": [{"type": "JournalComponent"}]},
    {"name": "C", "components": [{"type": "JournalComponent"}, {"type": "JournalComponent", "enabled": false}]}
  ]})";
  auto result = runtime::SceneLoader::LoadText(engine, scene, "scenes/Test.json", engine.Scenes().Templates());
  ASSERT_TRUE(result) << result.error;
  // Creation and enable handling run in file order at load; the inactive object waits.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"A.Awake", "A.OnEnable", "C.Awake", "C.OnEnable", "C.Awake"}));
  Journal().clear();
  engine.Frame(20000);
  // Start is held back until the first frame and goes only to enabled components on active
  // objects. Updates ran as well but left no entry, because journalFrames is off.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"A.Start", "C.Start"}));
  Journal().clear();
  // Find returns B even though it is inactive.
  engine.Find("B")->SetActive(true);  // synchronous: creation and enable handling inside SetActive
  EXPECT_EQ(Journal(), (std::vector<std::string>{"B.Awake", "B.OnEnable"}));
}

TEST_F(Lifecycle, Lifecycle_FrameRunsInTheFixedOrder) {
  engine.AddSystem(std::make_unique<JournalSystem>());
  GameObject* object = engine.CreateObject("A");
  auto* component = object->AddComponent<RoutineJournal>();
  component->journalFrames = true;
  component->StartRoutine(component->EveryFrame());
  // Its entries are thrown away, because Start and the routine's first wait would blur the order
  // of a normal frame.
  engine.Frame(20000);  // first frame: Start precedes every other callback of the component
  Journal().clear();
  // 20000 microseconds is one fixed step, so FixedUpdate and the physics step each appear once.
  engine.Frame(20000);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"system.Input", "A.FixedUpdate", "system.PhysicsStep", "A.Update",
                                                 "system.Tweens", "A.Routine", "A.LateUpdate", "system.EndOfFrame",
                                                 "system.Render"}));
}

TEST_F(Lifecycle, Lifecycle_FixedStepsAreExactAndStopAtTimeScaleZero) {
  GameObject* object = engine.CreateObject("A");
  object->AddComponent<JournalComponent>()->journalFrames = true;
  engine.Frame(10000);  // the clock now sits half a step past a step boundary
  struct Case {
    int64_t frameMicros;
    double timeScale;
    size_t fixedSteps;
  };
  // Steps last 20000 microseconds and the remainder carries over, so the order of the cases
  // matters. Starting with 10000 left: 10000 + 20000 gives 1 step and leaves 10000, then 10000 +
  // 50000 gives 3 and leaves 0, then 50000 gives 2 and leaves 10000. At scale 0 no time is added,
  // so there is no step.
  const std::array<Case, 4> cases{{{20000, 1.0, 1}, {50000, 1.0, 3}, {50000, 1.0, 2}, {40000, 0.0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frameMicros);
    Journal().clear();
    // Set before the frame runs, since that frame is the one it has to scale.
    engine.Clock().timeScale = c.timeScale;
    engine.Frame(c.frameMicros);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "A.FixedUpdate"), static_cast<long>(c.fixedSteps));
  }
}

// Disables its sibling from inside OnEnable, and activates another object from Update.
class Meddler : public JournalComponent {
 public:
  runtime::ObjectHandle toActivate;
  JournalComponent* sibling = nullptr;

 protected:
  void OnEnable() override {
    JournalComponent::OnEnable();
    // Runs after the base has written its own entry. The sibling is switched off while the object
    // is still being activated.
    if (sibling != nullptr) sibling->SetEnabled(false);
  }
  void Update() override {
    // An unset or expired handle gives null and is skipped. Once the target is active, the call is
    // repeated every frame.
    if (GameObject* other = toActivate.Get()) other->SetActive(true);
  }
};

TEST_F(Lifecycle, Lifecycle_ListsTolerateChangesWhileWalked) {
  // Starts inactive, so nothing of it is enabled until Meddler's Update reaches it in the middle
  // of the walk.
  GameObject* late = engine.CreateObject("Late", nullptr, false);
  auto* lateComponent = late->AddComponent<JournalComponent>();
  lateComponent->journalFrames = true;
  GameObject* object = engine.CreateObject("M");
  auto* meddler = object->AddComponent<Meddler>();
  meddler->toActivate = late->Handle();
  engine.Frame(20000);
  // Activated during the per-frame walk: enabled at once, started and updated from the next frame on.
  EXPECT_NE(std::find(Journal().begin(), Journal().end(), "Late.OnEnable"), Journal().end());
  // Joining a list that is being walked must not earn the newcomer an update in the same frame.
  EXPECT_EQ(std::find(Journal().begin(), Journal().end(), "Late.Update"), Journal().end());
  Journal().clear();
  engine.Frame(20000);
  const auto start = std::find(Journal().begin(), Journal().end(), "Late.Start");
  const auto update = std::find(Journal().begin(), Journal().end(), "Late.Update");
  // Both must be found before the positions are compared; otherwise a missing entry, standing at
  // the end, could satisfy or spoil the order check for the wrong reason.
  ASSERT_NE(start, Journal().end());
  ASSERT_NE(update, Journal().end());
  EXPECT_LT(start, update);
}

TEST_F(Lifecycle, Lifecycle_DisablingInsideEnableLeavesTheComponentOff) {
  // Inactive until the sibling pointer is set, because OnEnable reads it during SetActive.
  GameObject* object = engine.CreateObject("M", nullptr, false);
  auto* other = object->AddComponent<JournalComponent>();
  auto* meddler = object->AddComponent<Meddler>();
  meddler->sibling = other;
  object->SetActive(true);
  // The activation in progress must not switch the sibling back on after Meddler has disabled it.
  EXPECT_FALSE(other->IsActiveAndEnabled());
  EXPECT_TRUE(meddler->IsActiveAndEnabled());
}

TEST_F(Lifecycle, Lifecycle_DeactivatingAParentDisablesTheSubtreeAtOnce) {
  GameObject* parent = engine.CreateObject("P");
  GameObject* child = engine.CreateObject("C", parent);
  child->AddComponent<JournalComponent>();
  Journal().clear();
  parent->SetActive(false);
  // No frame has run: the child hears of it inside SetActive. P has no component, so it adds no
  // entry.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"C.OnDisable"}));
  EXPECT_FALSE(child->ActiveInHierarchy());
  // The child's own flag is untouched by its parent, so reactivating the parent is enough to bring
  // the child back.
  EXPECT_TRUE(child->ActiveSelf());
  parent->SetActive(true);
  EXPECT_EQ(Journal().back(), "C.OnEnable");
}

}  // namespace
}  // namespace runtime::testing
