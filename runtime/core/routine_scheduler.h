// The one flat list of running routines, resumed in start order once per frame.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "runtime/core/coroutine_support.h"

#include "runtime/core/object_handle.h"
#include "runtime/core/routine.h"

namespace runtime {

class Component;
class Engine;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(Engine& engine);
  ~RoutineScheduler();

  RoutineHandle Start(Routine routine, Component* owner);
  // Stops a routine from anywhere; a routine stopping itself carries on to its next wait and ends there.
  void Stop(RoutineHandle handle);
  void StopAllOwnedBy(const Component* owner);
  void StopAllOnObject(const GameObject* object);
  // False once the routine ended, was stopped or was asked to stop from inside itself.
  bool IsRunning(RoutineHandle handle) const;
  size_t LiveCount() const { return live_; }

  // The routine phase of a frame: resumes every routine whose wait is over.
  void Step();

  void SetWait(uint32_t slot, WaitKind kind, double seconds, std::function<bool()>* condition);

 private:
  struct Slot {
    std::coroutine_handle<Routine::promise_type> coroutine;
    Component* owner = nullptr;
    ObjectHandle ownerObject;
    uint32_t generation = 0;
    WaitKind wait = WaitKind::None;
    int64_t resumeAtMicros = 0;
    uint64_t waitFrame = 0;
    std::function<bool()> condition;
    bool running = false;
    bool stopRequested = false;
  };

  bool Ready(const Slot& slot) const;
  void Resume(uint32_t index);
  void Finish(uint32_t index);

  Engine& engine_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<RoutineHandle> order_;  // in start order; stale entries are skipped and dropped
  size_t live_ = 0;
  uint32_t nextGeneration_ = 1;
};

}  // namespace runtime
