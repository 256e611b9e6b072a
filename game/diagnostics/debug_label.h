// The label a diagnostic component shows itself in: made at its creation and docked into an overlay slot.
#pragma once

#include <functional>
#include <string>

#include "game/diagnostics/debug_controller.h"
#include "runtime/core/asset_ref.h"
#include "runtime/render/font.h"
#include "runtime/ui/button.h"
#include "runtime/ui/label.h"
#include "runtime/ui/rect_transform.h"

namespace game {

struct DebugLabel {
  runtime::Handle<runtime::Label> label;
  runtime::Handle<runtime::RectTransform> rectTransform;
  runtime::Handle<runtime::Button> button;

  struct Definition {
    std::string name;
    const runtime::AssetRef<runtime::Font>* font = nullptr;
    float fontSize = 6;
    DebugController::AnchorType anchor = DebugController::AnchorType::TopLeft;
    // The console is first in a bottom slot and last in a top one, so it stays nearest the middle of the screen.
    bool firstInBottomSlot = false;
    std::function<void()> onClick;
  };

  // Made under the owner's object. Without the controller's slots on that object the label is logged and left
  // undocked (it then draws nowhere).
  static DebugLabel Create(runtime::Component& owner, const Definition& definition);
};

}  // namespace game
