// Component basics that need the engine: enabling, routines and names.
#include "runtime/core/component.h"

#include "runtime/core/engine.h"
#include "runtime/core/type_registry.h"

namespace runtime {

// Passes a component's requests on to its object and to the current engine, which runs the
// lifecycle and the routines. The object's name and transform can be asked for only once the
// component is attached.
Transform& Component::GetTransform() const { return object_->GetTransform(); }

const std::string& Component::Name() const { return object_->Name(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before attachment only the flag changes; RefreshComponent reads it when the engine later
  // brings the component to life.
  if (object_ != nullptr) Engine::Current().RefreshComponent(*this);
}

const char* Component::TypeName() const { return type_ != nullptr ? type_->name.c_str() : "Component"; }

RoutineHandle Component::StartRoutine(Routine routine) {
  return Engine::Current().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle& handle) {
  if (handle) Engine::Current().Routines().Stop(handle);
  handle = RoutineHandle{};
}

void Component::StopAllRoutines() { Engine::Current().Routines().StopAllOwnedBy(this); }

}  // namespace runtime
