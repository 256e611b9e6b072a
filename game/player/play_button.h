// A sprite button with a label that fades to half while the first joystick is held, so it never hides the golfer.
#pragma once

#include "runtime/core/component.h"
#include "runtime/core/math_types.h"
#include "runtime/core/type_builder_fwd.h"

namespace runtime {
class Label;
class SpriteRenderer;
}  // namespace runtime

namespace game {

class PlayButton : public runtime::Component {
 public:
  PlayButton() { UsePhases(PhaseFlags::Update); }
  static void Describe(runtime::TypeBuilder<PlayButton>& type);

 protected:
  void Awake() override;
  void Update() override;

 private:
  runtime::Handle<runtime::SpriteRenderer> _buttonSpriteRenderer;
  runtime::Handle<runtime::Label> _text;
  runtime::Color _buttonDefaultColor;
  runtime::Color _textDefaultColor;
};

}  // namespace game
