// Routine frames from recycled blocks, and the scheduler that resumes them.
#include "runtime/core/routine.h"

#include <cstdlib>
#include <new>
#include <vector>

#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/routine_scheduler.h"

namespace runtime {
namespace {

// Blocks are kept per 64-byte size class; routine frames are few sizes, so the lists stay short.
constexpr std::size_t kBlockGrain = 64;
constexpr std::size_t kPooledClasses = 32;

struct FramePool {
  std::vector<void*> free[kPooledClasses];
  // Blocks ever made per class: a free list with room for all of them never grows when a frame comes back, so
  // only making a new block (a new peak of live routines) allocates.
  std::size_t made[kPooledClasses] = {};
  ~FramePool() {
    for (auto& list : free) {
      for (void* block : list) std::free(block);
    }
  }
};

FramePool& Pool() {
  static FramePool pool;
  return pool;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t sizeClass = (size + kBlockGrain - 1) / kBlockGrain;
  if (sizeClass < kPooledClasses) {
    auto& list = Pool().free[sizeClass];
    if (!list.empty()) {
      void* block = list.back();
      list.pop_back();
      return block;
    }
    if (void* block = std::malloc(sizeClass * kBlockGrain)) {
      const std::size_t made = ++Pool().made[sizeClass];
      if (list.capacity() < made) list.reserve(made < 8 ? 16 : made * 2);
      return block;
    }
    throw std::bad_alloc();
  }
  if (void* block = std::malloc(size)) return block;
  throw std::bad_alloc();
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t sizeClass = (size + kBlockGrain - 1) / kBlockGrain;
  if (sizeClass < kPooledClasses) {
    Pool().free[sizeClass].push_back(frame);
    return;
  }
  std::free(frame);
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

RoutineHandle::operator bool() const {
  if (generation == 0) return false;
  Engine* engine = Engine::CurrentOrNull();
  return engine != nullptr && engine->Routines().IsRunning(*this);
}

void detail::SetWait(uint32_t slot, WaitKind kind, double seconds, std::function<bool()>* condition) {
  Engine::Current().Routines().SetWait(slot, kind, seconds, condition);
}

RoutineScheduler::RoutineScheduler(Engine& engine) : engine_(engine) {
  // Room for a crowded round's routines (every goose, crocodile and effect runs some), so a new peak mid-round
  // allocates nothing.
  constexpr size_t kRoutineRoom = 512;
  slots_.reserve(kRoutineRoom);
  order_.reserve(kRoutineRoom);
  freeSlots_.reserve(kRoutineRoom);
}

RoutineScheduler::~RoutineScheduler() {
  for (Slot& slot : slots_) {
    if (slot.coroutine) slot.coroutine.destroy();
  }
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
  auto coroutine = routine.Release();
  if (!coroutine) return {};
  if (owner != nullptr && (owner->Object().IsDestroyed() || !owner->Object().ActiveInHierarchy())) {
    // An inactive object cannot run routines; the routine is dropped as it would be on deactivation.
    coroutine.destroy();
    return {};
  }
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.coroutine = coroutine;
  slot.owner = owner;
  slot.ownerObject = owner != nullptr ? owner->Object().Handle() : ObjectHandle{};
  slot.generation = nextGeneration_++;
  if (nextGeneration_ == 0) nextGeneration_ = 1;
  slot.wait = WaitKind::None;
  slot.stopRequested = false;
  coroutine.promise().slot = index;
  if (owner != nullptr) ++owner->Object().routineCount_;
  order_.push_back(RoutineHandle{index, slot.generation});
  ++live_;
  const RoutineHandle handle{index, slot.generation};
  Resume(index);
  // It may have ended (or been stopped) before its first wait: hand out nothing then.
  return IsRunning(handle) ? handle : RoutineHandle{};
}

void RoutineScheduler::SetWait(uint32_t index, WaitKind kind, double seconds, std::function<bool()>* condition) {
  Slot& slot = slots_[index];
  const TimeState& clock = engine_.Clock();
  slot.wait = kind;
  slot.waitFrame = clock.frameCount;
  const int64_t waitMicros = SecondsToMicros(seconds < 0 ? 0 : seconds);
  if (kind == WaitKind::GameSeconds) slot.resumeAtMicros = clock.timeMicros + waitMicros;
  if (kind == WaitKind::RealSeconds) slot.resumeAtMicros = clock.unscaledTimeMicros + waitMicros;
  if (condition != nullptr) {
    slot.condition = std::move(*condition);
  } else {
    slot.condition = nullptr;
  }
}

bool RoutineScheduler::Ready(const Slot& slot) const {
  const TimeState& clock = engine_.Clock();
  if (clock.frameCount <= slot.waitFrame) return false;
  switch (slot.wait) {
    case WaitKind::NextFrame:
      return true;
    case WaitKind::GameSeconds:
      return clock.timeMicros >= slot.resumeAtMicros;
    case WaitKind::RealSeconds:
      return clock.unscaledTimeMicros >= slot.resumeAtMicros;
    case WaitKind::Condition:
      return !slot.condition || slot.condition();
    case WaitKind::None:
      return true;
  }
  return true;
}

void RoutineScheduler::Resume(uint32_t index) {
  Slot& slot = slots_[index];
  auto coroutine = slot.coroutine;
  Component* owner = slot.owner;
  slot.running = true;
  if (owner != nullptr) {
    engine_.Invoke(owner, "Routine", [&] { coroutine.resume(); });
  } else {
    coroutine.resume();
  }
  // The slot vector may have grown while the routine ran.
  Slot& after = slots_[index];
  after.running = false;
  if (coroutine.done()) {
    if (auto error = coroutine.promise().exception) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        engine_.ExceptionCaught(owner, "Routine", e.what());
      } catch (...) {
        engine_.ExceptionCaught(owner, "Routine", "unknown exception");
      }
    }
    Finish(index);
  } else if (after.stopRequested) {
    Finish(index);
  }
}

void RoutineScheduler::Finish(uint32_t index) {
  Slot& slot = slots_[index];
  if (!slot.coroutine) return;
  auto coroutine = slot.coroutine;
  slot.coroutine = nullptr;
  slot.condition = nullptr;
  slot.generation = 0;
  if (GameObject* object = slot.ownerObject.Get()) --object->routineCount_;
  slot.owner = nullptr;
  slot.ownerObject = ObjectHandle{};
  freeSlots_.push_back(index);
  --live_;
  coroutine.destroy();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (handle.generation == 0 || handle.index >= slots_.size()) return;
  Slot& slot = slots_[handle.index];
  if (slot.generation != handle.generation || !slot.coroutine) return;
  if (slot.running) {
    slot.stopRequested = true;  // it ends at its next wait
    return;
  }
  Finish(handle.index);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  if (handle.generation == 0 || handle.index >= slots_.size()) return false;
  const Slot& slot = slots_[handle.index];
  return slot.generation == handle.generation && slot.coroutine && !slot.stopRequested;
}

void RoutineScheduler::StopAllOwnedBy(const Component* owner) {
  for (size_t i = 0; i < order_.size(); ++i) {
    const RoutineHandle entry = order_[i];
    const Slot& slot = slots_[entry.index];
    if (slot.generation == entry.generation && slot.owner == owner) Stop(entry);
  }
}

void RoutineScheduler::StopAllOnObject(const GameObject* object) {
  const ObjectHandle handle = object->Handle();
  for (size_t i = 0; i < order_.size(); ++i) {
    const RoutineHandle entry = order_[i];
    const Slot& slot = slots_[entry.index];
    if (slot.generation == entry.generation && slot.ownerObject == handle) Stop(entry);
  }
}

void RoutineScheduler::Step() {
  // Routines started while walking are appended past `count`: they first resume in the next frame.
  const size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    const RoutineHandle entry = order_[i];
    const Slot& slot = slots_[entry.index];
    if (slot.generation != entry.generation || slot.running || slot.stopRequested) continue;
    if (!Ready(slot)) continue;
    Resume(entry.index);
  }
  // Entries whose slot has ended (or was taken again by a newer routine) are dropped.
  std::erase_if(order_, [this](RoutineHandle entry) { return slots_[entry.index].generation != entry.generation; });
}

}  // namespace runtime
