// The animator's state machine: compiled from its asset, stepped by the animator system.
#include "runtime/anim/animator.h"

#include <fmt/format.h>

#include <cmath>

#include "runtime/anim/animator_system.h"
#include "runtime/core/engine.h"
#include "runtime/core/event_codec.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/core/time.h"
#include "runtime/core/type_registry.h"
#include "runtime/render/sprite_renderer.h"

namespace runtime {

// Compiles a controller asset into states, transitions and parameters that refer to each other by
// index, then plays one state at a time. Each tick advances the state's clip time, raises the
// events it passed, takes at most one transition and shows the resulting frame. Parameters set
// from outside wait in a value table until the transitions test them. Compiling must come before
// rebinding, since rebinding fills that table and enters the default state; while no state is
// current, ticks do nothing.
FAIRWAY_REGISTER_COMPONENT(Animator);

namespace {
// A tick long enough to pass a short looping clip many times raises each event a bounded number of times.
constexpr int32_t kMaxEventPasses = 4;

// Clip time is kept in whole microseconds, so adding up many small ticks gathers no floating-point
// drift.
int64_t LengthMicros(const AnimationClipData& clip) { return SecondsToMicros(clip.Length()); }
}  // namespace

void Animator::Describe(TypeBuilder<Animator>& type) {
  type.Field("controller", &Animator::controller_)
      .Field("events", &Animator::events_)
      .Field("speed", &Animator::speed_)
      .Min(0)
      .Field("updateMode", &Animator::updateMode_)
      .Property("currentState", &Animator::CurrentStateName)
      .Property("normalizedTime", &Animator::NormalizedTime)
      .Property("frameIndex", &Animator::FrameIndex)
      .Operation("SetTrigger", &Animator::SetTrigger)
      .Operation("ResetTrigger", &Animator::ResetTrigger)
      .Operation("Play", &Animator::Play)
      .Operation("Rebind", &Animator::Rebind);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller, std::string name) {
  controller_.asset = std::move(controller);
  controller_.path = std::move(name);
  Compile();
  // Compiling leaves no current state. An inactive animator stays that way until OnEnable rebinds
  // it.
  if (IsActiveAndEnabled()) Rebind();
}

void Animator::Awake() {
  FindRenderer();
  Compile();
}

void Animator::OnEnable() {
  if (!renderer_) FindRenderer();  // a renderer added after the animator
  // The system is remembered so that OnDisable leaves the same one it joined, even if the current
  // one has changed since.
  system_ = AnimatorSystem::Current();
  if (system_ != nullptr) system_->Add(*this);
  // Taken again from a pool, an object starts its animation over.
  Rebind();
}

void Animator::OnDisable() {
  if (system_ != nullptr) system_->Remove(*this);
  system_ = nullptr;
}

void Animator::FindRenderer() {
  SpriteRenderer* renderer = Object().GetComponent<SpriteRenderer>();
  // A renderer on the object itself wins over one on a child.
  if (renderer == nullptr) renderer = Object().GetComponentInChildren<SpriteRenderer>(true);
  renderer_ = Handle<SpriteRenderer>(renderer);
}

void Animator::Compile() {
  states_.clear();
  anyState_.clear();
  parameters_.clear();
  values_.clear();
  defaultState_ = -1;
  current_ = -1;
  name_ = controller_.path.empty() ? std::string("animator") : controller_.path;
  const AnimatorController* controller = controller_.Get();
  if (controller == nullptr) return;
  // These pointers, like those in the states, lead into the controller asset. They hold only while
  // controller_ keeps that asset, so a new asset needs a new Compile.
  for (const auto& parameter : controller->parameters) parameters_.push_back(&parameter);
  values_.assign(parameters_.size(), 0);
  // All states go in before any transition is compiled, because targets are looked up by name in
  // this list. None is skipped, so indices match the asset's.
  for (const auto& state : controller->states) states_.push_back(State{&state, {}});
  for (size_t i = 0; i < states_.size(); ++i) {
    CompileTransitions(controller->states[i].transitions, states_[i].transitions,
                       fmt::format("states[{}].transitions", i));
  }
  CompileTransitions(controller->anyStateTransitions, anyState_, "anyStateTransitions");
  if (!states_.empty()) {
    defaultState_ = controller->defaultState.empty() ? 0 : FindState(controller->defaultState);
    if (defaultState_ < 0) {
      Log::Error(fmt::format("{}: defaultState \"{}\" is not a state; starting in \"{}\"", name_,
                             controller->defaultState, states_[0].data->name));
      defaultState_ = 0;
    }
  }
}

void Animator::CompileTransitions(const std::vector<AnimatorTransitionData>& from, std::vector<Transition>& into,
                                  const std::string& where) {
  for (size_t i = 0; i < from.size(); ++i) {
    const AnimatorTransitionData& data = from[i];
    Transition transition;
    transition.to = FindState(data.to);
    // Dropping the transition here means a compiled target is always a valid state index.
    if (transition.to < 0) {
      Log::Error(fmt::format("{}: {}[{}] goes to \"{}\", which is not a state; left out", name_, where, i, data.to));
      continue;
    }
    transition.hasExitTime = data.hasExitTime;
    transition.exitTime = data.exitTime;
    transition.canTransitionToSelf = data.canTransitionToSelf;
    bool valid = true;
    for (const auto& condition : data.conditions) {
      int32_t parameter = -1;
      for (size_t p = 0; p < parameters_.size(); ++p) {
        if (parameters_[p]->name == condition.parameter) parameter = static_cast<int32_t>(p);
      }
      if (parameter < 0) {
        Log::Error(fmt::format("{}: {}[{}] tests \"{}\", which is not a parameter; left out", name_, where, i,
                               condition.parameter));
        // The whole transition goes, not just the condition; without it the transition would pass
        // more easily than the asset asks.
        valid = false;
        break;
      }
      transition.conditions.push_back(Condition{parameter, condition.value});
    }
    if (valid) into.push_back(std::move(transition));
  }
}

int32_t Animator::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].data->name == name) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t Animator::FindParameter(std::string_view name, const char* operation) const {
  for (size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i]->name == name) return static_cast<int32_t>(i);
  }
  // Without a controller no parameter exists, so calls are ignored quietly instead of each logging
  // a warning.
  if (controller_) {
    Log::Warning(fmt::format("Animator on \"{}\": {} \"{}\" ignored, {} has no such parameter", Object().Path(),
                             operation, name, name_));
  }
  return -1;
}

void Animator::SetBool(const std::string& name, bool value) {
  const int32_t index = FindParameter(name, "SetBool");
  if (index >= 0) values_[index] = value ? 1 : 0;
}

// Does its own search rather than use FindParameter, so reading an unknown name gives false
// without a warning.
bool Animator::GetBool(const std::string& name) const {
  for (size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i]->name == name) return values_[i] != 0;
  }
  return false;
}

void Animator::SetTrigger(const std::string& name) {
  const int32_t index = FindParameter(name, "SetTrigger");
  // The trigger stays set over later ticks until a transition testing it is taken, or ResetTrigger
  // or Rebind clears it.
  if (index >= 0) values_[index] = 1;
}

void Animator::ResetTrigger(const std::string& name) {
  const int32_t index = FindParameter(name, "ResetTrigger");
  if (index >= 0) values_[index] = 0;
}

void Animator::Play(const std::string& state) {
  const int32_t index = FindState(state);
  if (index < 0) {
    if (controller_) {
      Log::Warning(
          fmt::format("Animator on \"{}\": Play \"{}\" ignored, {} has no such state", Object().Path(), state, name_));
    }
    return;
  }
  // No conditions are tested and parameters keep their values. Playing the current state starts it
  // again from time 0.
  Enter(index);
}

void Animator::Rebind() {
  // Pending triggers are lost here too, as every parameter returns to its default.
  for (size_t i = 0; i < parameters_.size(); ++i) values_[i] = parameters_[i]->defaultValue ? 1 : 0;
  if (defaultState_ >= 0) Enter(defaultState_);
}

void Animator::Enter(int32_t state) {
  current_ = state;
  stateMicros_ = 0;
  // Forced, because the state and frame numbers may equal those last shown although the picture
  // differs, as after a change of controller.
  ApplyFrame(true);
}

std::string Animator::CurrentStateName() const { return current_ >= 0 ? states_[current_].data->name : std::string(); }

bool Animator::IsInState(std::string_view state) const {
  return current_ >= 0 && states_[current_].data->name == state;
}

float Animator::NormalizedTime() const {
  if (current_ < 0) return 0;
  const int64_t length = LengthMicros(states_[current_].data->clip);
  // The time does not wrap: 3 seconds into a looping 2-second clip gives 1.5. A clip without
  // length counts as finished.
  return length > 0 ? static_cast<float>(static_cast<double>(stateMicros_) / static_cast<double>(length)) : 1;
}

const AssetRef<Sprite>* Animator::CurrentFrame() const {
  // Null without a state or with a clip that has no frames; otherwise the pointer leads into the
  // controller's asset.
  if (current_ < 0 || frameIndex_ < 0) return nullptr;
  const auto& frames = states_[current_].data->clip.frames;
  return static_cast<size_t>(frameIndex_) < frames.size() ? &frames[frameIndex_] : nullptr;
}

bool Animator::Passes(const Transition& transition) const {
  if (transition.hasExitTime && current_ >= 0) {
    const int64_t length = LengthMicros(states_[current_].data->clip);
    // Exit time counts clip lengths: 0.5 of a 2-second clip is reached at 1,000,000 microseconds.
    // As clip time never wraps, 2 on a looping clip waits for two full passes.
    if (stateMicros_ < SecondsToMicros(static_cast<double>(transition.exitTime) * MicrosToSeconds(length)))
      return false;
  }
  for (const Condition& condition : transition.conditions) {
    // Every condition must match, and one may ask for false. With no conditions the exit time
    // alone decides, or the transition passes at once.
    if ((values_[condition.parameter] != 0) != condition.value) return false;
  }
  return true;
}

bool Animator::TryTransitions() {
  const Transition* taken = nullptr;
  // Transitions from any state come before the state's own, and within a list the first that
  // passes wins, so the asset's order is the priority.
  for (const Transition& transition : anyState_) {
    // Without this a parameter that stays true would enter the same state again on every tick and
    // hold it on its first frame.
    if (transition.to == current_ && !transition.canTransitionToSelf) continue;
    if (Passes(transition)) {
      taken = &transition;
      break;
    }
  }
  if (taken == nullptr) {
    for (const Transition& transition : states_[current_].transitions) {
      if (Passes(transition)) {
        taken = &transition;
        break;
      }
    }
  }
  if (taken == nullptr) return false;
  // Only triggers the taken transition tested are used up; others stay set for later ticks, and so
  // do plain bools.
  for (const Condition& condition : taken->conditions) {
    if (parameters_[condition.parameter]->kind == AnimatorParameterData::Kind::Trigger)
      values_[condition.parameter] = 0;
  }
  Enter(taken->to);
  return true;
}

void Animator::Tick(float seconds) { TickMicros(SecondsToMicros(seconds)); }

void Animator::TickMicros(int64_t micros) {
  if (current_ < 0) return;
  // Taken before any event runs, so that the object can still be looked up after a handler
  // destroyed it.
  const ObjectHandle self = Object().Handle();
  const double rate = static_cast<double>(speed_) * static_cast<double>(states_[current_].data->speed);
  // The two speeds multiply, so 2 and 0.5 give normal pace. A negative result is held at 0, so
  // clip time never runs backwards.
  const int64_t advance = std::max<int64_t>(std::llround(static_cast<double>(micros) * rate), 0);
  const int64_t from = stateMicros_;
  stateMicros_ += advance;
  // With no advance events are left out; otherwise one at time 0 would fire on each tick of a
  // state paused at its start.
  if (advance > 0) {
    // An event may have sent the object away, or changed the state itself.
    if (!FireEvents(from, stateMicros_, self)) return;
  }
  // Runs even without an advance, so a trigger can still move an animator whose speed is 0.
  TryTransitions();
  ApplyFrame(false);
}

// False tells the caller to stop at once, because the object is gone or the animator is no longer
// active.
bool Animator::FireEvents(int64_t from, int64_t to, ObjectHandle self) {
  const int32_t state = current_;
  const AnimationClipData& clip = states_[state].data->clip;
  if (clip.events.empty()) return true;
  const int64_t length = LengthMicros(clip);
  const bool loops = clip.loop && length > 0;
  // Each event fires in the tick whose clip time reaches it (an event at 0 as the state starts), and for a
  // looping clip again at t + length, t + 2 length, ...
  const int64_t firstPass = loops ? from / length : 0;
  // With a 1-second clip, a tick from 0.9 to 2.1 covers passes 0 to 2: an event at 0.5 fires once,
  // at 1.5, and one at 0 fires twice, at 1 and 2.
  const int64_t lastPass = loops ? std::min(to / length, firstPass + kMaxEventPasses) : 0;
  for (int64_t pass = firstPass; pass <= lastPass; ++pass) {
    for (const AnimationEventData& event : clip.events) {
      const int64_t at = SecondsToMicros(event.time) + pass * length;
      // A time equal to `from` belongs to the tick before: an event at 100 fires in the tick from
      // 0 to 100, not again from 100 to 200. Only at `from` 0 was there no earlier tick to raise
      // it.
      if (at < from || at > to || (at == from && from != 0)) continue;
      RaiseEvent(event.name);
      // The lookup must come first, since the second test reads this component, which may no
      // longer exist.
      if (Engine::Current().Resolve(self) == nullptr || !IsActiveAndEnabled()) return false;
      // The rest of the old clip's events are dropped, and the tick goes on with the new state.
      if (current_ != state) return true;
    }
  }
  return true;
}

void Animator::RaiseEvent(const std::string& name) {
  Engine& engine = Engine::Current();
  // A binding wins over an operation of the same name; the components are then not searched.
  if (auto bound = events_.find(name); bound != events_.end()) {
    engine.Invoke(this, "AnimationEvent", [&] { bound->second.Invoke(); });
    return;
  }
  for (const auto& component : Object().Components()) {
    const TypeInfo* type = component->Type();
    const OperationInfo* operation = type != nullptr ? type->FindOperation(name) : nullptr;
    if (operation == nullptr) continue;
    Component* target = component.get();
    engine.Invoke(target, "AnimationEvent", [&] { operation->call(*target, {}); });
    // Only the first component that has the operation is called, and it gets no arguments.
    return;
  }
  // Remembers the last unknown name, so a looping clip does not repeat its warning on each pass.
  if (warnedEvent_ != name) {
    warnedEvent_ = name;
    Log::Warning(fmt::format("Animator on \"{}\": clip event \"{}\" of {} has no binding and no operation of that name",
                             Object().Path(), name, name_));
  }
}

void Animator::ApplyFrame(bool force) {
  if (current_ < 0) return;
  const AnimationClipData& clip = states_[current_].data->clip;
  const int32_t count = static_cast<int32_t>(clip.frames.size());
  if (count == 0) {
    // Marks that there is no frame; whatever was last shown stays in place.
    frameIndex_ = -1;
    return;
  }
  int64_t index =
      clip.frameRate > 0
          ? static_cast<int64_t>(static_cast<double>(stateMicros_) * static_cast<double>(clip.frameRate) / 1e6)
          : 0;
  // At 12 frames a second, 500,000 microseconds give index 6. With four frames a looping clip
  // shows 6 % 4 = 2, while any other stays on its last frame, 3.
  index = clip.loop ? index % count : std::min<int64_t>(index, count - 1);
  frameIndex_ = static_cast<int32_t>(std::max<int64_t>(index, 0));
  // Skips the renderer or sink while the picture is unchanged, which also covers the call right
  // after a transition has entered its state.
  if (!force && shownState_ == current_ && shownFrame_ == frameIndex_) return;
  shownState_ = current_;
  shownFrame_ = frameIndex_;
  const AssetRef<Sprite>& frame = clip.frames[frameIndex_];
  // A sink takes the frame instead of the renderer, not in addition to it.
  if (frameSink_) {
    frameSink_(frame, frameIndex_);
  } else if (SpriteRenderer* renderer = renderer_.Get()) {
    renderer->SetSprite(frame);
  }
}

}  // namespace runtime
