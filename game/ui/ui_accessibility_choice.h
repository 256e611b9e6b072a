// The options screen's accessibility rows: reduced motion on and off, and the interface size (100, 125, 150 %).
// A press takes effect at once and is kept in the player's settings, not in the save file.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/core/component.h"
#include "runtime/ui/label.h"

namespace game {

class UIAccessibilityChoice : public runtime::Component {
 public:
  static void Describe(runtime::TypeBuilder<UIAccessibilityChoice>& type);

  void ToggleReducedMotion();
  void SetReducedMotion(bool reduced);
  void NextInterfaceScale();
  void SetInterfaceScale(int32_t percent);

  // Stops every pulse, bounce and camera shake in the scene under reduced motion, and starts again those that run
  // by themselves when motion comes back.
  static void ApplyMotion();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void ShowChoices();

  runtime::Handle<runtime::Label> _motionText;
  runtime::Handle<runtime::Label> _scaleText;
  uint32_t shownGeneration_ = 0;
};

}  // namespace game
