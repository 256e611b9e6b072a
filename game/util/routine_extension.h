// Whether a routine handle names a routine that still runs.
#pragma once

#include "runtime/core/engine.h"
#include "runtime/core/routine.h"

namespace game {

// A routine that ended by itself (finished, or during its own start) leaves its handle set; asking the
// scheduler keeps "is it running" true to what happens.
inline bool IsRoutineRunning(const runtime::RoutineHandle& handle) {
  if (!handle) return false;
  runtime::Engine* engine = runtime::Engine::CurrentOrNull();
  return engine != nullptr && engine->Routines().IsRunning(handle);
}

}  // namespace game
