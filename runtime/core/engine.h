// The runtime's heart: the object table, the per-phase lists, time, routines, systems and the frame order.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/game_object.h"
#include "runtime/core/routine_scheduler.h"
#include "runtime/core/time.h"

namespace runtime {

class SceneManager;

namespace detail {
// Each system type a lookup asks for gets a small slot number, once per program.
int32_t NextSystemSlot();
template <class T>
int32_t SystemSlot() {
  static const int32_t slot = NextSystemSlot();
  return slot;
}
}  // namespace detail

// A runtime service stepped by the frame (input, physics, tweens, audio, rendering).
class System {
 public:
  virtual ~System() = default;
  virtual void OnInput() {}
  // After the physics-step callbacks of one fixed step: the physics step and its contact callbacks.
  virtual void OnFixedStep(float /*fixedDeltaTime*/) {}
  virtual void OnTweens() {}
  // After the late callbacks and the end-of-frame destruction.
  virtual void OnEndOfFrame() {}
  virtual void OnRender() {}
  virtual void OnObjectDestroyed(GameObject& /*object*/) {}
  // The screen changed size (pixels).
  virtual void OnResize(int32_t /*width*/, int32_t /*height*/) {}
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine handles and static accessors resolve against; the newest engine by default.
  static Engine& Current();
  static Engine* CurrentOrNull();

  GameObject* CreateObject(std::string name, GameObject* parent = nullptr, bool active = true);
  // Held back to the end of the frame; the object gets no further per-frame callbacks meanwhile.
  void Destroy(GameObject* object);
  // Destroys at once; for scene unloading and tests, never from inside the object's own callbacks.
  void DestroyImmediate(GameObject* object);
  GameObject* Resolve(ObjectHandle handle) const;
  void DontDestroyOnLoad(GameObject* object);

  std::vector<GameObject*> Roots() const;
  // "Root/Child" from the scene roots; inactive objects are found too.
  GameObject* Find(std::string_view path) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

  // One frame in the fixed order: input, first activations, fixed steps, first activations, per-frame
  // callbacks, tweens, routines, late callbacks, end-of-frame destruction, render.
  void Frame(int64_t realDeltaMicros);

  // Draws the current state again without stepping anything (screenshots between frames).
  void Render();
  void Resize(int32_t width, int32_t height);

  TimeState& Clock() { return time_; }
  const TimeState& Clock() const { return time_; }
  RoutineScheduler& Routines() { return routines_; }
  SceneManager& Scenes() { return *scenes_; }
  std::mt19937& Random() { return random_; }
  void Seed(uint32_t seed) { random_.seed(seed); }

  template <class T>
  T* AddSystem(std::unique_ptr<T> system);
  template <class T>
  T* GetSystem() const;

  // Named layers, set by scene data; at most 32.
  void SetLayerNames(std::vector<std::string> names);
  // The list as the engine would keep it: "Default" first, at most 32 (the rest are logged and dropped).
  static std::vector<std::string> CheckedLayerNames(std::vector<std::string> names);
  int32_t LayerIndex(std::string_view name) const;  // -1 when unknown
  const std::string& LayerName(int32_t index) const;
  const std::vector<std::string>& LayerNames() const { return layerNames_; }

  // Used by the object and component code.
  void RefreshComponent(Component& component);
  void RefreshSubtree(GameObject& object);
  void AwakeAndEnable(const std::vector<Component*>& components);
  void AttachComponent(GameObject& object, Component& component, bool deferLifecycle);
  bool DeferringLifecycle() const { return deferLifecycle_ > 0; }

  // While one lives, components added get no lifecycle callbacks: a load wakes them all at once when it is
  // whole, and a failed load ends the deferral on every way out.
  class [[nodiscard]] LifecycleDeferral {
   public:
    explicit LifecycleDeferral(Engine& engine) : engine_(engine) { ++engine_.deferLifecycle_; }
    ~LifecycleDeferral() { --engine_.deferLifecycle_; }
    LifecycleDeferral(const LifecycleDeferral&) = delete;
    LifecycleDeferral& operator=(const LifecycleDeferral&) = delete;

   private:
    Engine& engine_;
  };
  LifecycleDeferral DeferLifecycle() { return LifecycleDeferral(*this); }

  // Runs fn as the named callback of a component: exceptions are caught and logged with where they came from.
  template <class Fn>
  void Invoke(Component* component, const char* callback, Fn&& fn);
  std::string CallbackTrace() const;

  size_t ObjectCount() const { return liveObjects_; }
  // Between the start of a frame and its end-of-frame step; false between frames (a script command, a test).
  bool InFrame() const { return inFrame_; }

 private:
  enum Phase : int32_t { FixedUpdatePhase, UpdatePhase, LateUpdatePhase, PhaseCount };

  struct ObjectSlot {
    std::unique_ptr<GameObject> object;
    uint32_t generation = 0;
  };

  void RunStarts();
  void RunPhase(Phase phase);
  void AddToPhases(Component& component);
  void RemoveFromPhases(Component& component);
  void FlushDestroyed();
  void DestroyNow(GameObject* object);
  void ExceptionCaught(Component* component, const char* callback, const char* what);

  std::vector<ObjectSlot> objects_;
  std::vector<uint32_t> freeObjects_;
  std::vector<ObjectHandle> rootOrder_;
  size_t liveObjects_ = 0;

  std::vector<Component*> phaseLists_[PhaseCount];
  bool phaseDirty_[PhaseCount] = {};
  std::vector<Handle<Component>> startQueue_;
  std::vector<ObjectHandle> destroyQueue_;
  int32_t deferLifecycle_ = 0;
  bool inFrame_ = false;

  TimeState time_;
  RoutineScheduler routines_;
  std::unique_ptr<SceneManager> scenes_;
  std::mt19937 random_{12345};
  std::vector<std::unique_ptr<System>> systems_;
  // What GetSystem found for each type asked for (by slot): one load instead of a cast per system per call. Only
  // hits are kept, so a system added later is still found; systems leave only with the engine.
  static constexpr size_t kSystemSlots = 32;
  mutable std::array<std::atomic<System*>, kSystemSlots> systemCache_{};
  std::vector<std::string> layerNames_{"Default"};

  // The callback running now, for traces.
  Component* callbackComponent_ = nullptr;
  const char* callbackName_ = nullptr;

  Engine* previous_ = nullptr;
  friend class GameObject;
  friend class RoutineScheduler;
};

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
  for (const auto& slot : objects_) {
    GameObject* object = slot.object.get();
    if (object == nullptr || object->IsDestroyed()) continue;
    if (!includeInactive && !object->ActiveInHierarchy()) continue;
    if (T* found = object->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> found;
  for (const auto& slot : objects_) {
    GameObject* object = slot.object.get();
    if (object == nullptr || object->IsDestroyed()) continue;
    if (!includeInactive && !object->ActiveInHierarchy()) continue;
    for (const auto& component : object->Components()) {
      if (auto* typed = ComponentCast<T>(component.get())) found.push_back(typed);
    }
  }
  return found;
}

template <class T>
T* Engine::AddSystem(std::unique_ptr<T> system) {
  T* raw = system.get();
  systems_.push_back(std::move(system));
  return raw;
}

template <class T>
T* Engine::GetSystem() const {
  const auto slot = static_cast<size_t>(detail::SystemSlot<T>());
  if (slot < kSystemSlots) {
    if (System* found = systemCache_[slot].load(std::memory_order_relaxed)) return static_cast<T*>(found);
  }
  for (const auto& system : systems_) {
    if (auto* typed = dynamic_cast<T*>(system.get())) {
      if (slot < kSystemSlots) systemCache_[slot].store(typed, std::memory_order_relaxed);
      return typed;
    }
  }
  return nullptr;
}

template <class Fn>
void Engine::Invoke(Component* component, const char* callback, Fn&& fn) {
  Component* outerComponent = callbackComponent_;
  const char* outerName = callbackName_;
  callbackComponent_ = component;
  callbackName_ = callback;
  try {
    fn();
  } catch (const std::exception& error) {
    ExceptionCaught(component, callback, error.what());
  } catch (...) {
    ExceptionCaught(component, callback, "unknown exception");
  }
  callbackComponent_ = outerComponent;
  callbackName_ = outerName;
}

}  // namespace runtime
