// What both sequence animators share: a chain of entries played one after another, optionally looping, and the pose
// recorded at creation that every start begins from. The animators themselves only say what the pose's position
// is (a UI rectangle's anchored position, a world object's position), how an entry is played and which kinds exist.
//
// A start always begins from the recorded pose, so stopping and starting again never ratchets a scale or a rotation.
// Switching the object off stops the chain, so a later start is not refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/flags.h"
#include "runtime/core/kinded.h"
#include "runtime/core/math_types.h"
#include "runtime/core/routine.h"

namespace game {

template <class EntryType>
class SequenceAnimator : public runtime::Component {
 public:
  FAIRWAY_ENUM(AnimationFlags, None = 0, RepeatAnimation = 1, AnimateOnStart = 2, AnimateWhilePaused = 4);

  void StartAnimation();
  void StopAnimation();
  void ResetAnimation();
  // Called by an entry when it is done: the next entry, the first again when repeating, or the end.
  void NextAnimation();

  bool AnimateOnPause() const;
  bool Animating() const { return _animating; }
  // Plays as soon as it is created, with no one asking.
  bool StartsByItself() const { return runtime::HasFlag(_configurationFlags, AnimationFlags::AnimateOnStart); }
  int32_t AnimatorIndex() const { return _animatorIndex; }
  int32_t EntryCount() const { return static_cast<int32_t>(_animatorSequence.size()); }
  EntryType* Entry(int32_t index) const;

 protected:
  // Records the pose; an animator that finds its parts first does so before calling this.
  void Awake() override;
  void Start() override;
  void OnDisable() override;

  virtual runtime::Vec3 PosePosition() const = 0;
  virtual void SetPosePosition(runtime::Vec3 position) = 0;
  // Readies the entry for this animator and returns its play; `isFirst` is the first entry of a start.
  virtual runtime::Routine PlayEntry(EntryType& entry, bool isFirst) = 0;

  // Appends a default entry of the kind `type` names. `Kinds` lists the kinds in the order of the animator's kind
  // enumeration, whose values count up from 0; a value outside it is logged under `owner` and appends nothing.
  template <class... Kinds, class KindType>
  void AppendKind(KindType type, const char* owner);

  AnimationFlags _configurationFlags = AnimationFlags::None;
  std::vector<runtime::Kinded<EntryType>> _animatorSequence;

 private:
  void RestorePose();
  void Play(int32_t index, bool isFirst);
  static void LogUnknownKind(const char* owner, int32_t type);

  int32_t _animatorIndex = 0;
  runtime::Vec3 _sourcePosition;
  runtime::Vec3 _sourceRotation;
  runtime::Vec3 _sourceScale{1, 1, 1};
  bool _animating = false;
  runtime::RoutineHandle _animationCoroutine;
  bool everStarted_ = false;
};

template <class EntryType>
template <class... Kinds, class KindType>
void SequenceAnimator<EntryType>::AppendKind(KindType type, const char* owner) {
  static_assert(runtime::kEnumEntries<KindType>.size() == sizeof...(Kinds),
                "one entry kind for each value of the kind enumeration");
  static_assert(
      [] {
        for (size_t i = 0; i < runtime::kEnumEntries<KindType>.size(); ++i) {
          if (static_cast<size_t>(runtime::kEnumEntries<KindType>[i].value) != i) return false;
        }
        return true;
      }(),
      "the kind enumeration counts up from 0, in the order of the kinds");
  const auto wanted = static_cast<int32_t>(type);
  int32_t index = 0;
  const bool appended = ((index++ == wanted && (_animatorSequence.emplace_back(Kinds{}), true)) || ...);
  if (!appended) LogUnknownKind(owner, wanted);
}

}  // namespace game
