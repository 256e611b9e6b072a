// Registration of the journal test component.
#include "tests/core/journal_component.h"

namespace runtime::testing {

// Holds the journal that the test components share and describes JournalComponent to the runtime.
// The vector is built on the first call and every later call returns the same one, so entries
// outlive an engine and a test has to clear those it does not want to see.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// The calls are chained and their order matters: Range and Min limit the field named just before
// them, so 1 to 8 belongs to _slots and the lower bound 0 to _radius.
void JournalComponent::Describe(runtime::TypeBuilder<JournalComponent>& type) {
  type.Field("_count", &JournalComponent::_count)
      .Field("_speed", &JournalComponent::_speed)
      .Field("_label", &JournalComponent::_label)
      .Field("_flag", &JournalComponent::_flag)
      .Field("_numbers", &JournalComponent::_numbers)
      .Field("_maybeNumbers", &JournalComponent::_maybeNumbers)
      .Field("_other", &JournalComponent::_other)
      .Field("_peer", &JournalComponent::_peer)
      .Field("_onPoke", &JournalComponent::_onPoke)
      .Field("_mood", &JournalComponent::_mood)
      .Field("_marks", &JournalComponent::_marks)
      .Field("_slots", &JournalComponent::_slots)
      .Range(1, 8)
      .Field("_radius", &JournalComponent::_radius)
      .Min(0)
      .Property("Count", &JournalComponent::Count)
      .Operation("Poke", &JournalComponent::Poke)
      .Operation("SetCount", &JournalComponent::SetCount)
      .Operation("SetSpeed", &JournalComponent::SetSpeed)
      .Operation("SetLabel", &JournalComponent::SetLabel)
      .Operation("SetFlag", &JournalComponent::SetFlag)
      .Operation("SetMood", &JournalComponent::SetMood)
      .Operation("Nudge", &JournalComponent::Nudge);
}

// Lets scene text create the component by name, as in "type": "JournalComponent".
FAIRWAY_REGISTER_COMPONENT(JournalComponent);

}  // namespace runtime::testing
