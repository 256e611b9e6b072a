// A checked handle to a running tween or sequence: reads as inactive once it completed or was killed.
//
// Setters chain: Tweens::Move(transform, {1, 2, 0}, 0.5f).SetEase(Tween::Ease::OutBack).SetUpdate(true);
#pragma once

#include <cstdint>

#include "runtime/core/enum_names.h"
#include "runtime/core/inline_function.h"

namespace runtime {

// Kept inside the tween's row, so a callback costs no allocation; captures past 64 bytes do not compile.
using TweenCallback = InlineFunction<void(), 64>;

class Tween {
 public:
  // Robert Penner's easing set.
  FAIRWAY_ENUM(Ease, Linear = 0, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
               InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc,
               OutCirc, InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack, InBounce, OutBounce,
               InOutBounce);
  FAIRWAY_ENUM(LoopType, Restart = 0, Yoyo = 1);
  // Fast: the shortest way round; FastBeyond360: the whole difference, so -360 is one full turn.
  FAIRWAY_ENUM(RotateMode, Fast = 0, FastBeyond360 = 1);

  static constexpr Ease kDefaultEase = Ease::OutQuad;
  // The eased fraction at t in 0..1 (0 at 0 and 1 at 1 for every ease).
  static float Evaluate(Ease ease, float t);

  Tween() = default;

  // Still running (or waiting out its delay, or paused).
  bool IsActive() const;
  bool IsPlaying() const;
  // Seconds of the first loop played so far (delays not counted).
  float Elapsed() const;
  float Duration() const;

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // -1 loops forever.
  Tween& SetLoops(int32_t loops, LoopType type = LoopType::Restart);
  // True: steps on real time, so it runs while the game's time scale is 0.
  Tween& SetUpdate(bool realTime);
  Tween& OnComplete(TweenCallback callback);
  Tween& OnStart(TweenCallback callback);
  Tween& OnUpdate(TweenCallback callback);
  // The key kill-by-target finds it under (factories set the animated transform or component).
  Tween& SetTarget(const void* target);

  void Pause();
  void Play();
  // Stops it; with complete, it first jumps to its end and runs its completion callbacks.
  void Kill(bool complete = false);
  // Jumps to the end and completes (same as Kill(true)).
  void Complete() { Kill(true); }

  bool operator==(const Tween&) const = default;
  explicit operator bool() const { return IsActive(); }

  uint32_t Index() const { return index_; }
  uint32_t Generation() const { return generation_; }

 protected:
  friend class TweenSystem;
  Tween(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}

  uint32_t index_ = 0;
  uint32_t generation_ = 0;  // 0 is never handed out
};

// A tween that plays others on a time line.
class Sequence : public Tween {
 public:
  Sequence() = default;

  // After everything so far.
  Sequence& Append(Tween tween);
  // At the same start as the last appended or joined tween.
  Sequence& Join(Tween tween);
  Sequence& Insert(float atSeconds, Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(TweenCallback callback);
  Sequence& InsertCallback(float atSeconds, TweenCallback callback);

 private:
  friend class TweenSystem;
  Sequence(uint32_t index, uint32_t generation) : Tween(index, generation) {}
};

}  // namespace runtime
