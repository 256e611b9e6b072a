// Turning motion down and the interface up from the options screen.
#include "game/ui/ui_accessibility_choice.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/animation/rect_transform_sequence_animator.h"
#include "game/animation/transform_sequence_animator.h"
#include "game/audio/audio_controller.h"
#include "game/camera/camera_controller.h"
#include "game/core/accessibility_settings.h"
#include "game/ui/ui_interface_scale.h"
#include "game/ui/ui_pulse_animator.h"
#include "game/util/localised.h"
#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/type_builder.h"
#include "runtime/ui/string_table.h"

namespace game {
namespace {

// Puts the player's motion and interface size choices into effect: a setter plays the click, keeps
// the value, applies it to the running scene and rewrites the labels. Keeping has to come first,
// because ApplyMotion and ShowChoices read the setting back instead of being handed it. Settle
// does the motion part for one animator type across the scene.
template <class Animator>
void Settle(runtime::Engine& engine, bool reduced) {
  for (Animator* each : engine.FindObjectsOfType<Animator>()) {
    if (reduced) {
      // Reduced motion also stops animators that other code started; those stay still when motion
      // returns, until they are started again from elsewhere.
      each->StopAnimation();
    } else if (each->StartsByItself()) {
      each->StartAnimation();
    }
  }
}

// Called from the two setters and not from the toggle or the step to the next size, so one press
// clicks once.
void Click() {
  if (AudioController* audio = AudioController::Instance()) {
    audio->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
  }
}

}  // namespace

void UIAccessibilityChoice::Describe(runtime::TypeBuilder<UIAccessibilityChoice>& type) {
  type.Field("_motionText", &UIAccessibilityChoice::_motionText)
      .Field("_scaleText", &UIAccessibilityChoice::_scaleText)
      .Operation("ToggleReducedMotion", &UIAccessibilityChoice::ToggleReducedMotion)
      .Operation("SetReducedMotion", &UIAccessibilityChoice::SetReducedMotion)
      .Operation("NextInterfaceScale", &UIAccessibilityChoice::NextInterfaceScale)
      .Operation("SetInterfaceScale", &UIAccessibilityChoice::SetInterfaceScale);
}

void UIAccessibilityChoice::OnEnable() {
  UsePhases(PhaseFlags::Update);
  // The settings may have changed while the row was disabled, so both labels are written afresh.
  ShowChoices();
}

void UIAccessibilityChoice::Update() {
  // The language button sits on the same screen: a switch there shows at once here too.
  if (shownGeneration_ != runtime::StringTable::Generation()) ShowChoices();
}

void UIAccessibilityChoice::ToggleReducedMotion() { SetReducedMotion(!AccessibilitySettings::ReducedMotion()); }

void UIAccessibilityChoice::SetReducedMotion(bool reduced) {
  Click();
  AccessibilitySettings::Keep(AccessibilitySettings::kReducedMotionKey, reduced ? "true" : "false");
  ApplyMotion();
  ShowChoices();
}

void UIAccessibilityChoice::NextInterfaceScale() {
  const auto& scales = AccessibilitySettings::kInterfaceScales;
  const auto at = std::find(scales.begin(), scales.end(), AccessibilitySettings::InterfaceScalePercent());
  // With sizes 100, 125 and 150, 125 steps to 150 and 150 wraps to 100. A kept value outside the
  // list also goes to the first size; that test comes first because stepping past the end iterator
  // is not allowed.
  SetInterfaceScale(at == scales.end() || at + 1 == scales.end() ? scales.front() : *(at + 1));
}

void UIAccessibilityChoice::SetInterfaceScale(int32_t percent) {
  Click();
  AccessibilitySettings::Keep(AccessibilitySettings::kInterfaceScaleKey, std::to_string(percent));
  UIInterfaceScale::ApplyAll();
  ShowChoices();
}

void UIAccessibilityChoice::ApplyMotion() {
  runtime::Engine* engine = runtime::Engine::CurrentOrNull();
  // Without an engine there is no scene to settle; the kept setting is unaffected.
  if (engine == nullptr) return;
  const bool reduced = AccessibilitySettings::ReducedMotion();
  Settle<UIPulseAnimator>(*engine, reduced);
  Settle<RectTransformSequenceAnimator>(*engine, reduced);
  Settle<TransformSequenceAnimator>(*engine, reduced);
  // Only the change to reduced motion touches the camera: a killed shake is not resumed when full
  // motion returns.
  if (CameraController* camera = CameraController::Instance(); camera != nullptr && reduced) camera->KillShake();
}

void UIAccessibilityChoice::ShowChoices() {
  // Noting the generation here is what stops Update from rewriting the labels every frame after a
  // language switch.
  shownGeneration_ = runtime::StringTable::Generation();
  if (runtime::Label* motion = _motionText.Get()) {
    motion->SetText(AccessibilitySettings::ReducedMotion() ? Localised::Text("Motion: reduced")
                                                           : Localised::Text("Motion: full"));
  }
  if (runtime::Label* scale = _scaleText.Get()) {
    scale->SetText(Localised::Text("Size: {0} %", {std::to_string(AccessibilitySettings::InterfaceScalePercent())}));
  }
}

FAIRWAY_REGISTER_COMPONENT(UIAccessibilityChoice);

}  // namespace game
