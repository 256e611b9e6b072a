// The HUD's score counter: counts from the value on screen to the save record's Score over a duration.
#pragma once

#include <cstdint>

#include "runtime/core/component.h"
#include "runtime/core/routine.h"
#include "runtime/core/type_builder.h"
#include "runtime/ui/label.h"

namespace game {

class UIViewScore : public runtime::Component {
 public:
  static void Describe(runtime::TypeBuilder<UIViewScore>& type);

  // Reads the target from the save record; a duration of 0 shows it in this frame.
  void UpdateScoreText(float duration);
  // Counts in game time, so a count started during a pause waits for the game to resume.
  runtime::Routine ScoreCountToTarget(int32_t targetAmount, float duration);
  int32_t Shown() const { return _scoreAmount; }

 protected:
  void Start() override;

 private:
  void Show(int32_t amount);

  runtime::Handle<runtime::Label> _scoreText;
  int32_t _scoreAmount = 0;
  runtime::RoutineHandle _animationCoroutine;
};

}  // namespace game
