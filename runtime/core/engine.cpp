// The object table, the lifecycle rules and the one function that fixes the order of a frame.
#include "runtime/core/engine.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>

#include "runtime/core/log.h"
#include "runtime/core/scene_manager.h"
#include "runtime/core/type_registry.h"

namespace runtime {
namespace {

// Engines nest: a new one takes this over and its destructor puts the previous one back, so they
// must be destroyed in reverse order of creation.
Engine* currentEngine = nullptr;

// Generations are unique across engines, so a handle kept from an earlier engine never resolves.
uint32_t NextObjectGeneration() {
  static std::atomic<uint32_t> next{1};
  uint32_t generation = next.fetch_add(1);
  // Zero marks an empty handle and a freed slot, so when the counter wraps round to it the next
  // number is taken instead.
  if (generation == 0) generation = next.fetch_add(1);
  return generation;
}

const char* PhaseCallbackName(int32_t phase) {
  static const char* const names[] = {"FixedUpdate", "Update", "LateUpdate"};
  return names[phase];
}

}  // namespace

// Resolves in whichever engine is current, not the one that made the handle; a handle from another
// engine gives null because its generation matches nothing here.
GameObject* ObjectHandle::Get() const {
  if (generation == 0 || currentEngine == nullptr) return nullptr;
  return currentEngine->Resolve(*this);
}

Engine::Engine() : routines_(*this) {
  previous_ = currentEngine;
  // Set before the scene manager is built, so Current() already answers with this engine during
  // that constructor.
  currentEngine = this;
  scenes_ = std::make_unique<SceneManager>(*this);
  // Room for a crowded round's components in each per-frame list, so a new peak mid-round allocates nothing.
  constexpr size_t kPhaseRoom = 1024;
  for (auto& list : phaseLists_) list.reserve(kPhaseRoom);
  // The lambda captures nothing and looks up the current engine at each call, so it stays valid
  // when engines nest.
  Log::SetTraceSource([] { return currentEngine != nullptr ? currentEngine->CallbackTrace() : std::string(); });
}

Engine::~Engine() {
  // Tear down as a scene unload would, so components see OnDisable and OnDestroy in a living engine.
  for (GameObject* root : Roots()) DestroyImmediate(root);
  // Cleared on both sides of systems_.clear(): no cached pointer leads to a system being
  // destroyed, and none stored during the teardown outlives it.
  for (auto& cached : systemCache_) cached.store(nullptr, std::memory_order_relaxed);
  systems_.clear();
  for (auto& cached : systemCache_) cached.store(nullptr, std::memory_order_relaxed);
  scenes_.reset();
  currentEngine = previous_;
  if (currentEngine == nullptr) Log::SetTraceSource(nullptr);
}

// Numbers are handed out per process, not per engine, so a slot means the same system in each
// engine's cache.
int32_t detail::NextSystemSlot() {
  static std::atomic<int32_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

// Needs a living engine, since the pointer is dereferenced unchecked; code that may run without
// one uses CurrentOrNull.
Engine& Engine::Current() { return *currentEngine; }
Engine* Engine::CurrentOrNull() { return currentEngine; }

// Takes the most recently freed slot, or grows the table when none is free. The engine owns the
// object through its slot; parents and the root list hold only handles.
GameObject* Engine::CreateObject(std::string name, GameObject* parent, bool active) {
  uint32_t index;
  if (!freeObjects_.empty()) {
    index = freeObjects_.back();
    freeObjects_.pop_back();
  } else {
    index = static_cast<uint32_t>(objects_.size());
    objects_.emplace_back();
  }
  ObjectSlot& slot = objects_[index];
  slot.generation = NextObjectGeneration();
  slot.object.reset(new GameObject(*this));
  GameObject* object = slot.object.get();
  object->handle_ = ObjectHandle{index, slot.generation};
  object->name_ = std::move(name);
  object->activeSelf_ = active;
  if (active) object->activationSerial_ = 1;
  if (parent != nullptr) {
    object->parent_ = parent->Handle();
    parent->AddChildHandle(object->handle_);
    // DontDestroyOnLoad marks just the objects that exist when it is called; children created
    // later get the mark here.
    object->persistent_ = parent->persistent_;
  } else {
    rootOrder_.push_back(object->handle_);
  }
  ++liveObjects_;
  return object;
}

// The generation tells a reused slot from the old one: if slot 3 is freed at generation 7 and
// refilled at 12, handle {3, 7} gives null. An object waiting in the destroy queue still resolves
// until it is freed.
GameObject* Engine::Resolve(ObjectHandle handle) const {
  if (handle.index >= objects_.size()) return nullptr;
  const ObjectSlot& slot = objects_[handle.index];
  return slot.generation == handle.generation ? slot.object.get() : nullptr;
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (object == nullptr) return;
  std::vector<GameObject*> subtree;
  object->CollectSubtree(subtree);
  for (GameObject* each : subtree) each->persistent_ = true;
}

// Returns a copy, so the engine's destructor can walk it while DestroyNow erases entries from
// rootOrder_.
std::vector<GameObject*> Engine::Roots() const {
  std::vector<GameObject*> roots;
  roots.reserve(rootOrder_.size());
  for (ObjectHandle handle : rootOrder_) {
    if (GameObject* root = Resolve(handle)) roots.push_back(root);
  }
  return roots;
}

// For "Hud/Panel/Score" the root "Hud" is asked for the child "Panel/Score". Root names may
// repeat: when one lacks the child, the search goes on to the next root of that name.
GameObject* Engine::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (ObjectHandle handle : rootOrder_) {
    GameObject* root = Resolve(handle);
    if (root == nullptr || root->IsDestroyed() || root->Name() != rootName) continue;
    if (slash == std::string_view::npos) return root;
    if (GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// Marks the whole subtree and stops its per-frame callbacks and routines at once, but leaves
// OnDisable, OnDestroy and the freeing to FlushDestroyed. Only the top object is queued, and a
// second call on a marked object does nothing.
void Engine::Destroy(GameObject* object) {
  if (object == nullptr || object->destroyPending_) return;
  std::vector<GameObject*> subtree;
  object->CollectSubtree(subtree);
  for (GameObject* each : subtree) {
    each->destroyPending_ = true;
    for (auto& component : each->components_) RemoveFromPhases(*component);
    if (each->routineCount_ > 0) routines_.StopAllOnObject(each);
  }
  destroyQueue_.push_back(object->Handle());
}

void Engine::DestroyImmediate(GameObject* object) {
  if (object == nullptr) return;
  std::vector<GameObject*> subtree;
  object->CollectSubtree(subtree);
  // Marked before any callback runs, so RefreshComponent ignores attempts to wake or enable these
  // objects during teardown. If the object was also queued by Destroy, its handle no longer
  // resolves at the flush and is skipped.
  for (GameObject* each : subtree) each->destroyPending_ = true;
  DestroyNow(object);
}

void Engine::FlushDestroyed() {
  while (!destroyQueue_.empty()) {
    std::vector<ObjectHandle> batch;
    // OnDisable and OnDestroy may call Destroy again; the swap lets them fill a fresh queue while
    // this batch is walked, and the outer loop runs until nothing is left.
    batch.swap(destroyQueue_);
    for (ObjectHandle handle : batch) {
      if (GameObject* object = Resolve(handle)) DestroyNow(object);
    }
  }
}

// Works in passes over the subtree: OnDisable for all live components, then OnDestroy, then
// unlinking and freeing. Each OnDestroy therefore runs while the other objects of the subtree
// still exist.
void Engine::DestroyNow(GameObject* object) {
  std::vector<GameObject*> subtree;
  object->CollectSubtree(subtree);
  for (GameObject* each : subtree) {
    for (auto& component : each->components_) {
      RemoveFromPhases(*component);
      if (component->live_) {
        // Cleared before the callback, so OnDisable cannot be sent a second time from inside it.
        component->live_ = false;
        Invoke(component.get(), "OnDisable", [&] { component->OnDisable(); });
      }
    }
  }
  for (GameObject* each : subtree) {
    for (auto& component : each->components_) {
      // A component whose object was never active had no Awake, so it gets no OnDestroy either.
      if (component->awoken_) Invoke(component.get(), "OnDestroy", [&] { component->OnDestroy(); });
    }
    for (auto& system : systems_) system->OnObjectDestroyed(*each);
    if (each->routineCount_ > 0) routines_.StopAllOnObject(each);
  }
  // Unlink the root of the destroyed subtree; its descendants go with it.
  if (GameObject* parent = object->Parent()) {
    std::erase(parent->children_, object->Handle());
  } else {
    std::erase(rootOrder_, object->Handle());
  }
  // Free children before parents so no handle of a freed parent is read on the way.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    const uint32_t index = (*it)->handle_.index;
    ObjectSlot& slot = objects_[index];
    // Zeroed before the object is deleted, so handles to it already give null while its destructor
    // runs.
    slot.generation = 0;
    slot.object.reset();
    freeObjects_.push_back(index);
    --liveObjects_;
  }
}

void Engine::AttachComponent(GameObject& object, Component& component, bool deferLifecycle) {
  component.object_ = &object;
  if (component.type_ == nullptr) component.type_ = TypeRegistry::Global().FindByClass(typeid(component));
  // Counted once, at attach time: a component must have called WatchTransform() by then, for
  // example in its constructor.
  if (component.watchesTransform_) ++object.transformWatchers_;
  // With deferLifecycle the caller attaches a whole set first and then calls AwakeAndEnable, so an
  // Awake can find components attached after its own.
  if (!deferLifecycle && !object.destroyPending_) RefreshComponent(component);
}

// Brings one component in line with its object's state, sending just the callbacks that are due.
// Calling it again with nothing changed does nothing, so callers need not know what changed.
void Engine::RefreshComponent(Component& component) {
  GameObject& object = *component.object_;
  if (object.destroyPending_) return;
  bool activeInHierarchy = object.ActiveInHierarchy();
  if (activeInHierarchy && !component.awoken_) {
    component.awoken_ = true;
    Invoke(&component, "Awake", [&] { component.Awake(); });
    if (object.destroyPending_) return;
    // Awake may have switched the object off, so the state is read again before deciding on
    // OnEnable.
    activeInHierarchy = object.ActiveInHierarchy();
  }
  const bool wantLive = activeInHierarchy && component.enabled_;
  if (wantLive == component.live_) return;
  // Set before the callback, so a nested refresh from inside OnEnable or OnDisable compares
  // against the new state.
  component.live_ = wantLive;
  if (wantLive) {
    Invoke(&component, "OnEnable", [&] { component.OnEnable(); });
    if (!component.live_ || object.destroyPending_) return;  // switched off again from inside OnEnable
    // A component that had its Start rejoins the per-frame lists directly; a new one waits for
    // RunStarts, and startQueued_ keeps it from queueing twice when toggled before then.
    if (component.started_) {
      AddToPhases(component);
    } else if (!component.startQueued_) {
      component.startQueued_ = true;
      startQueue_.emplace_back(&component);
    }
  } else {
    RemoveFromPhases(component);
    Invoke(&component, "OnDisable", [&] { component.OnDisable(); });
  }
}

void Engine::RefreshSubtree(GameObject& object) {
  if (object.destroyPending_) return;
  const ObjectHandle handle = object.Handle();
  // Walked by index because callbacks may add components or children, which would invalidate
  // iterators.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    RefreshComponent(*object.components_[i]);
    // A callback may have destroyed this object outright; the handle shows that without touching
    // freed memory.
    if (Resolve(handle) == nullptr) return;
  }
  // Routines stop when the object goes inactive; disabling a single component does not stop them
  // here.
  if (!object.ActiveInHierarchy() && object.routineCount_ > 0) routines_.StopAllOnObject(&object);
  for (size_t i = 0; i < object.children_.size(); ++i) {
    if (GameObject* child = Resolve(object.children_[i])) RefreshSubtree(*child);
  }
}

void Engine::AwakeAndEnable(const std::vector<Component*>& components) {
  for (Component* component : components) {
    if (component->object_ != nullptr) RefreshComponent(*component);
  }
}

void Engine::AddToPhases(Component& component) {
  for (int32_t phase = 0; phase < PhaseCount; ++phase) {
    // Phases 0, 1 and 2 map to the flag values 1, 2 and 4, so the order of Phase must match
    // PhaseFlags.
    const auto flag = static_cast<Component::PhaseFlags>(1 << phase);
    if (!HasFlag(component.phases_, flag) || component.phaseSlot_[phase] >= 0) continue;
    component.phaseSlot_[phase] = static_cast<int32_t>(phaseLists_[phase].size());
    phaseLists_[phase].push_back(&component);
  }
}

void Engine::RemoveFromPhases(Component& component) {
  for (int32_t phase = 0; phase < PhaseCount; ++phase) {
    const int32_t slot = component.phaseSlot_[phase];
    if (slot < 0) continue;
    // Leaves a hole instead of erasing: this may run inside RunPhase's walk, and shifting entries
    // would skip a component and spoil the slots of those after it.
    phaseLists_[phase][slot] = nullptr;
    component.phaseSlot_[phase] = -1;
    phaseDirty_[phase] = true;
  }
}

void Engine::RunStarts() {
  // The queue may grow while it is walked: a Start that activates another object queues that one too.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* component = startQueue_[i].Get();
    if (component == nullptr) continue;
    // Cleared before the checks, so a component that is disabled now can queue again when it is
    // next enabled.
    component->startQueued_ = false;
    if (!component->live_ || component->started_ || component->object_->destroyPending_) continue;
    component->started_ = true;
    Invoke(component, "Start", [&] { component->Start(); });
    // A Start that disabled its own component keeps it out of the lists; RefreshComponent adds it
    // when it is enabled again.
    if (component->live_ && !component->object_->destroyPending_) AddToPhases(*component);
  }
  startQueue_.clear();
}

void Engine::RunPhase(Phase phase) {
  auto& list = phaseLists_[phase];
  const char* name = PhaseCallbackName(phase);
  // Components added while walking wait for the next walk; removed ones leave a hole filled afterwards.
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Component* component = list[i];
    if (component == nullptr) continue;
    Invoke(component, name, [&] {
      switch (phase) {
        case FixedUpdatePhase:
          component->FixedUpdate();
          break;
        case UpdatePhase:
          component->Update();
          break;
        default:
          component->LateUpdate();
          break;
      }
    });
  }
  if (!phaseDirty_[phase]) return;
  phaseDirty_[phase] = false;
  // Closes the holes in place, keeping the order and updating each stored slot: [A, null, C]
  // becomes [A, C] and C moves from slot 2 to 1.
  size_t kept = 0;
  for (Component* component : list) {
    if (component == nullptr) continue;
    component->phaseSlot_[phase] = static_cast<int32_t>(kept);
    list[kept++] = component;
  }
  list.resize(kept);
}

// Runs one frame in a fixed order: clocks, scenes, input, fixed steps, Update, tweens, routines,
// LateUpdate, destruction, rendering. Moving a step changes what the later ones see.
void Engine::Frame(int64_t realDeltaMicros) {
  realDeltaMicros = std::max<int64_t>(realDeltaMicros, 0);
  time_.unscaledDeltaMicros = realDeltaMicros;
  time_.unscaledTimeMicros += realDeltaMicros;
  // The cap limits scaled time only; unscaled time keeps the full delta. After a long stall this
  // bounds how many fixed steps the loop below has to catch up.
  const int64_t capped = std::min(realDeltaMicros, time_.maximumDeltaMicros);
  // Adding 0.5 rounds to the nearest microsecond: 16667 at a time scale of 0.5 gives 8334.
  time_.deltaMicros = static_cast<int64_t>(static_cast<double>(capped) * time_.timeScale + 0.5);
  time_.timeMicros += time_.deltaMicros;
  ++time_.frameCount;
  inFrame_ = true;

  scenes_->Poll();
  for (auto& system : systems_) system->OnInput();
  RunStarts();

  const float fixedSeconds = static_cast<float>(MicrosToSeconds(time_.fixedStepMicros));
  // Runs as many whole steps as fit and carries the rest over: with a 20000 step and time at
  // 50000, steps end at 20000 and 40000 and 10000 waits for a later frame.
  while (time_.fixedTimeMicros + time_.fixedStepMicros <= time_.timeMicros) {
    time_.fixedTimeMicros += time_.fixedStepMicros;
    time_.inFixedStep = true;
    RunPhase(FixedUpdatePhase);
    for (auto& system : systems_) system->OnFixedStep(fixedSeconds);
    time_.inFixedStep = false;
  }

  // Runs again so components enabled during the fixed steps get Start before this frame's Update.
  // Those enabled from Update onwards wait for the next frame.
  RunStarts();
  RunPhase(UpdatePhase);
  for (auto& system : systems_) system->OnTweens();
  routines_.Step();
  RunPhase(LateUpdatePhase);
  // Destroyed objects are freed before the end-of-frame and render hooks, so systems work on the
  // surviving ones.
  FlushDestroyed();
  for (auto& system : systems_) system->OnEndOfFrame();
  inFrame_ = false;
  for (auto& system : systems_) system->OnRender();
}

// Draws again without moving the clocks or running any component phase.
void Engine::Render() {
  for (auto& system : systems_) system->OnRender();
}

void Engine::Resize(int32_t width, int32_t height) {
  for (auto& system : systems_) system->OnResize(width, height);
}

std::vector<std::string> Engine::CheckedLayerNames(std::vector<std::string> names) {
  // Keeps "Default" at index 0: {"UI"} becomes {"Default", "UI"}, which shifts the given names up
  // by one.
  if (names.empty() || names.front() != "Default") names.insert(names.begin(), "Default");
  if (names.size() > 32) {
    Log::Error(fmt::format("Only 32 layers are supported; {} given, the rest are ignored", names.size()));
    names.resize(32);
  }
  return names;
}

void Engine::SetLayerNames(std::vector<std::string> names) { layerNames_ = CheckedLayerNames(std::move(names)); }

int32_t Engine::LayerIndex(std::string_view name) const {
  for (size_t i = 0; i < layerNames_.size(); ++i) {
    if (layerNames_[i] == name) return static_cast<int32_t>(i);
  }
  // -1 means no such layer; LayerName turns that index into an empty name.
  return -1;
}

const std::string& Engine::LayerName(int32_t index) const {
  // Static, so the returned reference stays valid for an index out of range.
  static const std::string unknown;
  if (index < 0 || static_cast<size_t>(index) >= layerNames_.size()) return unknown;
  return layerNames_[index];
}

std::string Engine::CallbackTrace() const {
  // Empty when no component callback is recorded, so such log lines carry no trace.
  if (callbackComponent_ == nullptr || callbackComponent_->object_ == nullptr) return std::string();
  return fmt::format("{}.{} () (at {})", callbackComponent_->TypeName(), callbackName_,
                     callbackComponent_->object_->Path());
}

void Engine::ExceptionCaught(Component* component, const char* callback, const char* what) {
  std::string trace;
  if (component != nullptr && component->object_ != nullptr) {
    // Built from the arguments rather than the recorded callback, in the same form as
    // CallbackTrace.
    trace = fmt::format("{}.{} () (at {})", component->TypeName(), callback, component->object_->Path());
  }
  Log::Exception(what, trace);
}

}  // namespace runtime
