// A state's entry, running and exit steps.
#include "game/core/state_configuration.h"

#include "game/pool/pool_controller.h"
#include "runtime/core/event_codec.h"
#include "runtime/core/field_codec.h"

namespace game {
namespace {

// Each flag is tested by itself, so a combined value does several jobs: ReturnAllObjects is 7 = 1
// + 2 + 4 and runs all three calls in this order, while None runs none of them.
void Clear(StateConfiguration::GameStateClearingFlags flags) {
  using Flags = StateConfiguration::GameStateClearingFlags;
  PoolController* pool = PoolController::Instance();
  if (pool == nullptr) return;
  if (runtime::HasFlag(flags, Flags::ReturnAllPooledDefaultObjects)) pool->ReturnAllDefaultPooledObjects();
  if (runtime::HasFlag(flags, Flags::ReturnAllPooledObjects)) pool->ReturnAllPooledObjects();
  if (runtime::HasFlag(flags, Flags::ReturnAllPooledEffects)) pool->ReturnAllPooledParticleSystems();
}

}  // namespace

void StateConfiguration::Describe(runtime::RecordBuilder<StateConfiguration>& record) {
  record.Field("_currentStatePhase", &StateConfiguration::_currentStatePhase)
      .Field("_enterClearingFlags", &StateConfiguration::_enterClearingFlags)
      .Field("_animationType", &StateConfiguration::_animationType)
      .Field("_animationDuration", &StateConfiguration::_animationDuration)
      .Min(0)
      .Field("_addEnterEvent", &StateConfiguration::_addEnterEvent)
      .Field("_stateEnterEvent", &StateConfiguration::_stateEnterEvent)
      .Field("_addRunningEvent", &StateConfiguration::_addRunningEvent)
      .Field("_stateRunningEvent", &StateConfiguration::_stateRunningEvent)
      .Field("_exitClearingFlags", &StateConfiguration::_exitClearingFlags)
      .Field("_addExitEvent", &StateConfiguration::_addExitEvent)
      .Field("_stateExitEvent", &StateConfiguration::_stateExitEvent);
}

// The phase is set first, so a listener that reads it sees Start. Clearing comes before the event
// because objects a listener takes from the pools would otherwise be returned straight away.
void StateConfiguration::EnterState() {
  _currentStatePhase = StatePhaseType::Start;
  Clear(_enterClearingFlags);
  _stateEnterEvent.Invoke();
}

// Clears nothing, so what the entry event put into the world is still there when the state begins
// to run.
void StateConfiguration::RunningState() {
  _currentStatePhase = StatePhaseType::Running;
  _stateRunningEvent.Invoke();
}

// The pools are cleared before listeners hear of the exit, so they find the world already emptied
// as far as the exit flags ask.
void StateConfiguration::ExitState() {
  _currentStatePhase = StatePhaseType::End;
  Clear(_exitClearingFlags);
  _stateExitEvent.Invoke();
}

}  // namespace game
