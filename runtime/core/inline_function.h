// A move-only callable kept inside its owner, never on the heap: for callbacks made every frame (tween drivers),
// where std::function would allocate once its captures pass two pointers.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace runtime {

template <class Signature, size_t Capacity = 96>
class InlineFunction;

// A callable whose captures do not fit in Capacity bytes is a compile error, not a silent allocation.
template <class R, class... Args, size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
 public:
  InlineFunction() = default;
  InlineFunction(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): reads like std::function

  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InlineFunction> &&
                                              std::is_invocable_r_v<R, std::decay_t<F>&, Args...>>>
  InlineFunction(F&& callable) {  // NOLINT(google-explicit-constructor)
    using Stored = std::decay_t<F>;
    static_assert(sizeof(Stored) <= Capacity, "captures too large for this InlineFunction: raise its Capacity");
    static_assert(alignof(Stored) <= alignof(std::max_align_t), "over-aligned captures");
    static_assert(std::is_nothrow_move_constructible_v<Stored>, "captures must move without throwing");
    ::new (static_cast<void*>(storage_)) Stored(std::forward<F>(callable));
    ops_ = &kOps<Stored>;
  }

  InlineFunction(InlineFunction&& other) noexcept { MoveFrom(other); }
  InlineFunction& operator=(InlineFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      MoveFrom(other);
    }
    return *this;
  }
  InlineFunction(const InlineFunction&) = delete;
  InlineFunction& operator=(const InlineFunction&) = delete;
  ~InlineFunction() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }

  R operator()(Args... args) { return ops_->invoke(storage_, std::forward<Args>(args)...); }

  void Reset() {
    if (ops_ != nullptr) ops_->destroy(storage_);
    ops_ = nullptr;
  }

 private:
  struct Ops {
    R (*invoke)(void*, Args&&...);
    void (*move)(void* to, void* from);
    void (*destroy)(void*);
  };

  template <class Stored>
  static constexpr Ops kOps = {
      [](void* self, Args&&... args) -> R { return (*static_cast<Stored*>(self))(std::forward<Args>(args)...); },
      [](void* to, void* from) { ::new (to) Stored(std::move(*static_cast<Stored*>(from))); },
      [](void* self) { static_cast<Stored*>(self)->~Stored(); },
  };

  void MoveFrom(InlineFunction& other) {
    if (other.ops_ == nullptr) return;
    other.ops_->move(storage_, other.storage_);
    ops_ = other.ops_;
    other.Reset();
  }

  alignas(std::max_align_t) unsigned char storage_[Capacity];
  const Ops* ops_ = nullptr;
};

}  // namespace runtime
