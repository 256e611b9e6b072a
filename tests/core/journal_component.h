// Test components that write every callback they get into one shared journal.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/event.h"
#include "runtime/core/flags.h"
#include "runtime/core/game_object.h"
#include "runtime/core/type_builder.h"

namespace runtime::testing {

// Gives tests a component whose callbacks and operations leave a trace they can compare. Callbacks
// and operations go through Note, which appends the object's name and an event to the one shared
// vector, so the entries of several objects stand in the order they happened. Tests clear that
// vector, act on the engine and then compare or search the entries.
std::vector<std::string>& Journal();

// A subclass that overrides a callback replaces its journal entry too, and has to call the version
// here to keep it.
class JournalComponent : public runtime::Component {
 public:
  // The values are not consecutive: 2 and 3 have no name, so a value is not the same as a position
  // in the list.
  FAIRWAY_ENUM(Mood, Calm = 0, Busy = 1, Cross = 4);
  // Each mark is a bit of its own, so Red and Green together make 3.
  FAIRWAY_ENUM(Marks, None = 0, Red = 1, Green = 2);

  // Asks for all three per-frame phases up front; whether their callbacks write anything is
  // decided later by journalFrames.
  JournalComponent() { UsePhases(PhaseFlags::FixedUpdate | PhaseFlags::Update | PhaseFlags::LateUpdate); }
  static void Describe(runtime::TypeBuilder<JournalComponent>& type);

  std::string Tag() const { return Object().Name(); }
  void Note(const std::string& what) { Journal().push_back(Tag() + "." + what); }

  // Scene fields used by the loader tests.
  int32_t _count = 0;
  float _speed = 1.5f;
  std::string _label;
  bool _flag = false;
  std::vector<int32_t> _numbers;
  // Can tell a list that was never given from one that is empty, which _numbers cannot.
  std::optional<std::vector<int32_t>> _maybeNumbers;
  runtime::ObjectHandle _other;
  runtime::Handle<JournalComponent> _peer;
  runtime::Event _onPoke;
  Mood _mood = Mood::Calm;
  Marks _marks = Marks::None;
  int32_t _slots = 1;  // ranged 1..8
  float _radius = 0;   // at least 0

  // Bindable operations.
  void Poke() {
    // Noted before the event fires, so the entry stands ahead of whatever the listeners write.
    Note("Poke");
    _onPoke.Invoke();
  }
  void SetCount(int32_t count) {
    _count = count;
    Note("SetCount " + std::to_string(count));
  }
  void SetSpeed(float speed) {
    _speed = speed;
    Note("SetSpeed");
  }
  void SetLabel(const std::string& label) {
    _label = label;
    Note("SetLabel " + label);
  }
  void SetFlag(bool flag) {
    _flag = flag;
    Note(flag ? "SetFlag true" : "SetFlag false");
  }
  void SetMood(Mood mood) {
    _mood = mood;
    Note("SetMood");
  }
  void Nudge(int32_t count, float speed) {
    // The count is added while the speed is replaced: from 2 and 1.5, Nudge(3, 4) gives 5 and 4.
    _count += count;
    _speed = speed;
    Note("Nudge");
  }
  int32_t Count() const { return _count; }

  bool journalFrames = false;  // per-frame callbacks are noisy; tests switch them on when they want them

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override {
    if (journalFrames) Note("FixedUpdate");
  }
  void Update() override {
    if (journalFrames) Note("Update");
  }
  void LateUpdate() override {
    if (journalFrames) Note("LateUpdate");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

}  // namespace runtime::testing

// Stands outside the namespace, so it needs the enum's full name.
FAIRWAY_FLAGS(runtime::testing::JournalComponent::Marks);
