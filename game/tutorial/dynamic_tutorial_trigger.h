// What a tutorial page's objective is, of one of four kinds named in the scene: it counts the labels the field reports
// and says what is still to do.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/core/field_codec.h"

namespace game {

class DynamicTutorialTrigger {
 public:
  virtual ~DynamicTutorialTrigger() = default;

  // When the page is shown.
  virtual void Setup() = 0;
  // When the tutorial asks the current page to start its objective again.
  virtual void ResetCondition() = 0;
  // Asked once a frame while the page runs; a timer counts down in it.
  virtual bool ConditionMet() = 0;
  virtual void AddToCondition(const std::string& label) = 0;
  // Written into a kept text, as the page asks every frame and a fresh one would allocate each time.
  virtual void WriteObjectiveText(std::string& out) const = 0;
  std::string GetObjectiveText() const {
    std::string text;
    WriteObjectiveText(text);
    return text;
  }

  // The label this trigger counts; compared exactly, case included.
  std::string Label;
  std::string ObjectiveText;

  // Every "{0}" in designer text becomes the number, and nothing else in it is read: a stray brace stays a brace.
  static void WithNumber(std::string_view text, int32_t number, std::string& out);

 protected:
  template <class R>
  static void DescribeTrigger(runtime::RecordBuilder<R>& record) {
    record.Field("Label", &DynamicTutorialTrigger::Label)
        .Field("ObjectiveText", &DynamicTutorialTrigger::ObjectiveText);
  }
};

}  // namespace game
