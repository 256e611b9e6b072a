// Makes a diagnostic label: a rectangle, a button for its click and unwrapped rich text, docked into its slot.
#include "game/diagnostics/debug_label.h"

#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"

namespace game {

DebugLabel DebugLabel::Create(runtime::Component& owner, const Definition& definition) {
  runtime::GameObject* object = runtime::Engine::Current().CreateObject(definition.name, &owner.Object());
  auto* rect = object->AddComponent<runtime::RectTransform>();
  auto* button = object->AddComponent<runtime::Button>();
  auto* label = object->AddComponent<runtime::Label>();
  if (definition.font != nullptr && !definition.font->path.empty()) label->SetFontPath(definition.font->path);
  label->SetWrap(false);
  label->SetRichText(true);
  label->SetFontSize(definition.fontSize);
  if (definition.onClick) {
    button->OnClick().AddListener([onClick = definition.onClick](const runtime::Argument&) { onClick(); });
  }

  DebugController* controller = owner.Object().GetComponent<DebugController>();
  if (controller == nullptr || !controller->SlotsBuilt()) {
    // Straight to the platform log: the front would bind its sinks now, in the middle of their own creation.
    runtime::Log::Error(owner.Object().Path() + " " + definition.name +
                        ": the debug controller on this object has no slots yet - the label is not docked");
  } else {
    controller->SetAnchorPosition(definition.anchor, *rect, *label);
    const bool bottom =
        static_cast<int32_t>(definition.anchor) > static_cast<int32_t>(DebugController::AnchorType::TopRight);
    if (definition.firstInBottomSlot && bottom) {
      object->SetSiblingIndex(0);
    } else {
      object->SetAsLastSibling();
    }
  }
  return {label, rect, button};
}

}  // namespace game
