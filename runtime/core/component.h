// The base of every scene component: enabled flag, lifecycle callbacks, routines, and checked handles to it.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/core/flags.h"
#include "runtime/core/object_handle.h"
#include "runtime/core/routine.h"

namespace runtime {

class GameObject;
class Transform;
struct TypeInfo;

class Component {
 public:
  // The per-frame lists a component takes part in; a component only pays for the phases it asks for.
  enum class PhaseFlags : int32_t { None = 0, FixedUpdate = 1, Update = 2, LateUpdate = 4 };

  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& Object() const { return *object_; }
  Transform& GetTransform() const;
  const std::string& Name() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // True between OnEnable and OnDisable: the object is active in the hierarchy and this component enabled.
  bool IsActiveAndEnabled() const { return live_; }

  // The registered type; set when the component is made through the registry.
  const TypeInfo* Type() const { return type_; }
  const char* TypeName() const;

  // Starts a routine owned by this component: it runs at once to its first wait and dies with the object.
  RoutineHandle StartRoutine(Routine routine);
  // Stops the routine and clears the handle; safe on an empty or finished handle.
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();

 protected:
  // Called once, the first time the object is active in the hierarchy (at creation when it already is).
  virtual void Awake() {}
  virtual void OnEnable() {}
  // Called once before the first per-frame callback of the component.
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Called when this object's transform was set, for components that asked for it.
  virtual void OnTransformChanged() {}

  void UsePhases(PhaseFlags phases) { phases_ = phases; }
  void WatchTransform() { watchesTransform_ = true; }

 private:
  friend class Engine;
  friend class GameObject;
  friend class Transform;

  GameObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  PhaseFlags phases_ = PhaseFlags::None;
  int32_t phaseSlot_[3] = {-1, -1, -1};
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool watchesTransform_ = false;
};

// A checked reference to a component: empty once the component's object is destroyed.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* component);  // NOLINT: taking a handle of a component is the common case
  T* Get() const { return object_.Get() != nullptr ? component_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& other) const { return object_ == other.object_ && component_ == other.component_; }
  void Reset() { *this = Handle(); }
  ObjectHandle ObjectRef() const { return object_; }

 private:
  ObjectHandle object_;
  T* component_ = nullptr;
};

}  // namespace runtime

FAIRWAY_FLAGS(runtime::Component::PhaseFlags);
