// Plays an animator asset on a scene object: parameters, state changes, clip frames and clip events.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/anim/animator_controller.h"
#include "runtime/core/component.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/event.h"
#include "runtime/core/type_builder.h"

namespace runtime {

class AnimatorSystem;
class SpriteRenderer;

// Each tick (after the per-frame callbacks, on game time unless told otherwise) the current state's clip
// advances, its events that the clip time passed are raised in order, then at most one transition is taken:
// any-state transitions first, then the state's own, in their listed order. A transition whose conditions
// hold (and whose exit time is reached, when it has one) enters its state at time 0 and uses up the triggers
// it tested. The frame shown goes to the object's SpriteRenderer (or the first one below it).
//
// Clip events call, by name, the designer-bound event of that name in `events`; with none bound, the
// operation of that name on the first component of this object that registers one.
class Animator : public Component {
 public:
  FAIRWAY_ENUM(UpdateMode, Normal, UnscaledTime);

  static void Describe(TypeBuilder<Animator>& type);

  const AssetRef<AnimatorController>& Controller() const { return controller_; }
  void SetController(std::shared_ptr<const AnimatorController> controller, std::string name = "animator");

  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  // Enters the state at its start, whatever plays now; an unknown name is a warning and changes nothing.
  void Play(const std::string& state);
  // Parameters back to their defaults and the default state from its start, as at activation.
  void Rebind();
  // Advances by `seconds` now (0 shows the current pose again).
  void Tick(float seconds);
  // The same in whole microseconds, as the frame clock counts: sums of frames hit clip times exactly.
  void TickMicros(int64_t micros);

  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  UpdateMode GetUpdateMode() const { return updateMode_; }
  void SetUpdateMode(UpdateMode mode) { updateMode_ = mode; }

  // Empty without a controller.
  std::string CurrentStateName() const;
  bool IsInState(std::string_view state) const;
  // Seconds in the current state.
  float StateTime() const { return static_cast<float>(static_cast<double>(stateMicros_) * 1e-6); }
  // Passes through the current clip: 0.5 is halfway through the first.
  float NormalizedTime() const;
  int32_t FrameIndex() const { return frameIndex_; }
  // The frame shown now; null without a controller or frames.
  const AssetRef<Sprite>* CurrentFrame() const;

  // Where frames go instead of a SpriteRenderer (UI images, tests).
  using FrameSink = std::function<void(const AssetRef<Sprite>& frame, int32_t index)>;
  void SetFrameSink(FrameSink sink) {
    frameSink_ = std::move(sink);
    ApplyFrame(true);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Condition {
    int32_t parameter = -1;
    bool value = true;
  };
  struct Transition {
    int32_t to = -1;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    bool canTransitionToSelf = true;
  };
  struct State {
    const AnimatorStateData* data = nullptr;
    std::vector<Transition> transitions;
  };

  void Compile();
  void CompileTransitions(const std::vector<AnimatorTransitionData>& from, std::vector<Transition>& into,
                          const std::string& where);
  int32_t FindState(std::string_view name) const;
  int32_t FindParameter(std::string_view name, const char* operation) const;
  void Enter(int32_t state);
  bool Passes(const Transition& transition) const;
  bool TryTransitions();
  // False when the object went away or stopped animating during an event.
  bool FireEvents(int64_t from, int64_t to, ObjectHandle self);
  void RaiseEvent(const std::string& name);
  void ApplyFrame(bool force);
  void FindRenderer();

  AssetRef<AnimatorController> controller_;
  std::map<std::string, Event> events_;
  float speed_ = 1;
  UpdateMode updateMode_ = UpdateMode::Normal;

  std::string name_;  // the asset named in messages
  std::vector<State> states_;
  std::vector<Transition> anyState_;
  std::vector<const AnimatorParameterData*> parameters_;
  std::vector<uint8_t> values_;
  int32_t defaultState_ = -1;
  int32_t current_ = -1;
  int64_t stateMicros_ = 0;
  int32_t frameIndex_ = -1;
  int32_t shownState_ = -1;
  int32_t shownFrame_ = -1;
  FrameSink frameSink_;
  Handle<SpriteRenderer> renderer_;
  AnimatorSystem* system_ = nullptr;
  int32_t slot_ = -1;
  std::string warnedEvent_;

  friend class AnimatorSystem;
  template <class>
  friend class SlotList;
};

}  // namespace runtime
