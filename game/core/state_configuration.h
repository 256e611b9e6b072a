// How one world state is entered, runs and is left: pools cleared, events raised, and how long the entry lasts.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "runtime/core/enum_names.h"
#include "runtime/core/event.h"
#include "runtime/core/flags.h"

namespace runtime {
template <class R>
class RecordBuilder;
}  // namespace runtime

namespace game {

struct StateConfiguration {
  FAIRWAY_ENUM(StatePhaseType, Start = 0, Running = 1, End = 2);
  FAIRWAY_ENUM(GameStateClearingFlags, None = 0, ReturnAllPooledDefaultObjects = 1, ReturnAllPooledObjects = 2,
               ReturnAllPooledEffects = 4, ReturnAllObjects = 7);
  FAIRWAY_ENUM(GameStateAnimationType, None = 0, TimedAnimation = 1, WaitForCall = 2);

  static void Describe(runtime::RecordBuilder<StateConfiguration>& record);

  // Phase Start, the entry clearing, then the entry event.
  void EnterState();
  // Phase Running, then the running event.
  void RunningState();
  // Phase End, the exit clearing, then the exit event.
  void ExitState();

  StatePhaseType CurrentStatePhase() const { return _currentStatePhase; }
  GameStateClearingFlags EnterClearingFlags() const { return _enterClearingFlags; }
  GameStateAnimationType AnimationType() const { return _animationType; }
  float AnimationDuration() const { return _animationDuration; }
  GameStateClearingFlags ExitClearingFlags() const { return _exitClearingFlags; }

  StatePhaseType _currentStatePhase = StatePhaseType::Start;
  GameStateClearingFlags _enterClearingFlags = GameStateClearingFlags::ReturnAllObjects;
  GameStateAnimationType _animationType = GameStateAnimationType::None;
  float _animationDuration = 0;
  // The _add… switches only show an event to the designer; the events are raised either way.
  bool _addEnterEvent = false;
  runtime::Event _stateEnterEvent;
  bool _addRunningEvent = false;
  runtime::Event _stateRunningEvent;
  GameStateClearingFlags _exitClearingFlags = GameStateClearingFlags::ReturnAllObjects;
  bool _addExitEvent = false;
  runtime::Event _stateExitEvent;
};

}  // namespace game

FAIRWAY_FLAGS(game::StateConfiguration::GameStateClearingFlags);
