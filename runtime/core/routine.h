// Timed routines: C++20 coroutines stepped once per frame by the engine's one flat scheduler.
//
// A routine is a member or free function returning `Routine` that takes its parameters by value. It waits with
//   co_await NextFrame{};  co_await WaitSeconds{s};  co_await WaitRealSeconds{s};
//   co_await WaitFor{s, clock};  co_await WaitUntil{condition};
// A wait of 0 still yields one frame; game-time waits stand still while the time scale is 0.
// Keep co_await operands free of ?:, && and || (pick the clock with WaitFor instead), and never await a routine.
// A WaitUntil whose lambda owns something (captures a shared_ptr by value) is destroyed twice by g++ 12 when made
// inside the co_await: poll with a loop over NextFrame instead.
//
// StartRoutine returns a handle that reads as true exactly while the routine runs: it reads as empty once the
// routine finished, was stopped (by a handle, from inside itself, or by deactivating or destroying its object),
// or its engine is gone. A routine that ends in its first run, inside StartRoutine, gives an empty handle.
// So `if (handle)` means "running"; keeping the handle after the routine ended is harmless.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>

#include "runtime/core/coroutine_support.h"

namespace runtime {

struct RoutineHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never handed out, so a default handle is empty

  // True while the routine runs, checked against the current engine's scheduler.
  explicit operator bool() const;
  bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind : int32_t { None, NextFrame, GameSeconds, RealSeconds, Condition };

class Routine {
 public:
  struct promise_type {
    uint32_t slot = 0;  // the scheduler's slot, set when started
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }

    // Frames come from recycled blocks so starting a routine in steady play does not touch the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine over to the scheduler.
  std::coroutine_handle<promise_type> Release() {
    auto handle = handle_;
    handle_ = nullptr;
    return handle;
  }

 private:
  explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
  std::coroutine_handle<promise_type> handle_;
};

namespace detail {
// Records what the suspending routine waits for in its scheduler slot.
void SetWait(uint32_t slot, WaitKind kind, double seconds, std::function<bool()>* condition);
}  // namespace detail

template <WaitKind Kind>
struct WaitAwaiter {
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    detail::SetWait(h.promise().slot, Kind, seconds, nullptr);
  }
  void await_resume() const noexcept {}
};

struct NextFrame : WaitAwaiter<WaitKind::NextFrame> {};

struct WaitSeconds : WaitAwaiter<WaitKind::GameSeconds> {
  explicit WaitSeconds(double s) { seconds = s; }
};

struct WaitRealSeconds : WaitAwaiter<WaitKind::RealSeconds> {
  explicit WaitRealSeconds(double s) { seconds = s; }
};

enum class Clock : int32_t { Game, Real };

// A timed wait whose clock is chosen by a parameter, so callers need no ?: inside co_await.
struct WaitFor {
  double seconds;
  Clock clock;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    detail::SetWait(h.promise().slot, clock == Clock::Real ? WaitKind::RealSeconds : WaitKind::GameSeconds, seconds,
                    nullptr);
  }
  void await_resume() const noexcept {}
};

// Resumes in the first frame (after the next one at the earliest) in which the condition holds.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    detail::SetWait(h.promise().slot, WaitKind::Condition, 0, &condition);
  }
  void await_resume() const noexcept {}
};

}  // namespace runtime
