// Deferred destruction and checked handles.
#include <gtest/gtest.h>

#include "runtime/core/engine.h"
#include "runtime/core/singleton.h"
#include "tests/core/journal_component.h"

namespace runtime::testing {
namespace {

using runtime::Engine;
using runtime::GameObject;

// Checks that Destroy takes effect at the end of the frame and that handles notice it.
// SelfDestroyer asks for its own object's destruction from the callback picked by its when field,
// and the first test runs it once for each choice, reading the outcome from handles and the shared
// journal. The next tests cover handles whose slot is reused or whose engine is gone. Solo then
// shows a singleton that relies on the same deferred destruction to remove a second copy.
class SelfDestroyer : public JournalComponent {
 public:
  enum class When { Awake, Start, Update, Routine, Event };
  When when = When::Update;
  bool updatedAfterDestroy = false;
  runtime::Event onDone;

  runtime::Routine DestroyLater() {
    co_await runtime::NextFrame{};
    // The request comes from inside the routine's own body. Because destruction is deferred, the
    // coroutine can go on to its next suspension point before its owner goes away.
    Engine::Current().Destroy(&Object());
    co_await runtime::NextFrame{};
    // Must never reach the journal: the object is gone by the time this wait would end.
    Note("routine resumed after destroy");
  }

 protected:
  void Awake() override {
    JournalComponent::Awake();
    if (when == When::Awake) Engine::Current().Destroy(&Object());
  }
  void Start() override {
    JournalComponent::Start();
    if (when == When::Start) Engine::Current().Destroy(&Object());
    if (when == When::Routine) StartRoutine(DestroyLater());
  }
  void Update() override {
    if (Object().IsDestroyed()) updatedAfterDestroy = true;
    if (when == When::Update) Engine::Current().Destroy(&Object());
    if (when == When::Event) onDone.Invoke();
  }
};

TEST(Destroy, Destroy_IsHeldBackToTheEndOfTheFrameFromAnyCallback) {
  for (auto when : {SelfDestroyer::When::Awake, SelfDestroyer::When::Start, SelfDestroyer::When::Update,
                    SelfDestroyer::When::Routine, SelfDestroyer::When::Event}) {
    SCOPED_TRACE(static_cast<int>(when));
    Journal().clear();
    Engine engine;
    // Created inactive so that Awake waits for SetActive. The listener and the handles below must
    // be in place first, because in the Awake case the destruction is requested inside that call.
    GameObject* object = engine.CreateObject("S", nullptr, false);
    GameObject* child = engine.CreateObject("Child", object);
    auto* component = new SelfDestroyer();
    component->when = when;
    object->AddComponent(std::unique_ptr<runtime::Component>(component));
    if (when == SelfDestroyer::When::Event) {
      component->onDone.AddListener([&engine, object](const runtime::Argument&) { engine.Destroy(object); });
    }
    const runtime::ObjectHandle handle = object->Handle();
    const runtime::ObjectHandle childHandle = child->Handle();
    const runtime::Handle<SelfDestroyer> componentHandle(component);
    object->SetActive(true);
    // In the Awake case Destroy has already been called here; in the others nothing has triggered
    // it yet.
    EXPECT_TRUE(handle) << "still there until the end of the frame";
    // One frame would be too few for the routine, which waits for a later frame before it asks.
    // The spare frames also give a wrongly kept routine the chance to resume and betray itself.
    for (int i = 0; i < 4; ++i) engine.Frame(20000);
    EXPECT_FALSE(handle);
    // Nobody destroys the child directly; it goes with its parent.
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(componentHandle);
    // Exactly one entry, however many frames follow the request.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "S.OnDestroy"), 1);
    EXPECT_EQ(std::find(Journal().begin(), Journal().end(), "S.routine resumed after destroy"), Journal().end());
  }
}

TEST(Destroy, Destroy_HandlesOfAReusedSlotStayEmpty) {
  Engine engine;
  GameObject* first = engine.CreateObject("First");
  const runtime::ObjectHandle old = first->Handle();
  engine.Destroy(first);
  engine.Frame(20000);
  GameObject* second = engine.CreateObject("Second");
  // Both handles carry the same index, so the index alone cannot tell the new object from the old
  // one.
  EXPECT_EQ(second->Handle().index, old.index) << "the slot is reused";
  EXPECT_FALSE(old);
  EXPECT_EQ(old.Get(), nullptr);
}

TEST(Destroy, Destroy_HandlesFromAnEarlierEngineNeverResolve) {
  // Declared outside the inner block so that it outlives the engine that issued it.
  runtime::ObjectHandle kept;
  {
    Engine engine;
    kept = engine.CreateObject("Old")->Handle();
  }
  Engine engine;
  engine.CreateObject("New");
  EXPECT_FALSE(kept);
}

class Solo : public runtime::Component, public runtime::Singleton<Solo> {
 protected:
  void Awake() override { ClaimInstance(this); }
  void OnDestroy() override { ReleaseInstance(this); }
};

TEST(Destroy, Singleton_SecondCopyDestroysItsOwnObject) {
  Engine engine;
  GameObject* first = engine.CreateObject("First");
  auto* kept = first->AddComponent<Solo>();
  GameObject* second = engine.CreateObject("Second");
  // Claiming the taken instance marks this second object for destruction, which the next frame
  // carries out.
  second->AddComponent<Solo>();
  engine.Frame(20000);
  // The second copy's OnDestroy has also called ReleaseInstance by now, and that must not clear
  // the first copy's claim.
  EXPECT_EQ(Solo::Instance(), kept);
  EXPECT_EQ(engine.Find("Second"), nullptr);
  // The test never asks for persistence; it comes with holding the instance.
  EXPECT_TRUE(first->IsPersistent());
  engine.Destroy(first);
  engine.Frame(20000);
  EXPECT_EQ(Solo::Instance(), nullptr);
}

}  // namespace
}  // namespace runtime::testing
