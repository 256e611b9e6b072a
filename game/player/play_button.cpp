// The play button's fade while the joystick is held.
#include "game/player/play_button.h"

#include "game/player/input_controller.h"
#include "runtime/core/type_builder.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/ui/label.h"

namespace game {
namespace {

// Stores the colours a sprite and a label have on Awake, then in each Update writes them back with
// an alpha of 0.5 while input 0 is held and 1 otherwise, so the fade starts from the stored colour
// and never builds up over frames.
runtime::Color WithAlpha(runtime::Color color, float alpha) {
  color.a = alpha;
  return color;
}

}  // namespace

void PlayButton::Describe(runtime::TypeBuilder<PlayButton>& type) {
  type.Field("_buttonSpriteRenderer", &PlayButton::_buttonSpriteRenderer).Field("_text", &PlayButton::_text);
}

void PlayButton::Awake() {
  if (runtime::SpriteRenderer* sprite = _buttonSpriteRenderer.Get()) _buttonDefaultColor = sprite->GetColor();
  if (runtime::Label* text = _text.Get()) _textDefaultColor = text->GetColor();
}

void PlayButton::Update() {
  const InputController* input = InputController::Instance();
  // The alpha is replaced, not multiplied: a sprite stored at 0.8 shows at 1 when idle. Without an
  // input controller it stays at 1.
  const float alpha = input != nullptr && input->HasInput(0) ? 0.5f : 1.0f;
  if (runtime::SpriteRenderer* sprite = _buttonSpriteRenderer.Get()) {
    sprite->SetColor(WithAlpha(_buttonDefaultColor, alpha));
  }
  if (runtime::Label* text = _text.Get()) text->SetColor(WithAlpha(_textDefaultColor, alpha));
}

FAIRWAY_REGISTER_COMPONENT(PlayButton);

}  // namespace game
