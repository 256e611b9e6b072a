// Enlarging the listed widgets by the interface size, within the canvas.
#include "game/ui/ui_interface_scale.h"

#include <algorithm>
#include <cmath>

#include "game/core/accessibility_settings.h"
#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/transform.h"
#include "runtime/core/type_builder.h"
#include "runtime/ui/canvas.h"

namespace game {

void UIInterfaceScale::Describe(runtime::TypeBuilder<UIInterfaceScale>& type) {
  type.Field("_enlarged", &UIInterfaceScale::_enlarged)
      .Field("_margin", &UIInterfaceScale::_margin)
      .Min(0)
      .Operation("Apply", &UIInterfaceScale::Apply);
}

void UIInterfaceScale::ApplyAll() {
  runtime::Engine* engine = runtime::Engine::CurrentOrNull();
  if (engine == nullptr) return;
  for (UIInterfaceScale* each : engine->FindObjectsOfType<UIInterfaceScale>(true)) each->Apply();
}

void UIInterfaceScale::Awake() {
  UsePhases(PhaseFlags::LateUpdate);
  Apply();
}

void UIInterfaceScale::Apply() {
  scale_ = AccessibilitySettings::InterfaceScale();
  LateUpdate();
}

float UIInterfaceScale::ScaleOf(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= _enlarged.size()) return 1;
  const runtime::RectTransform* rect = _enlarged[static_cast<size_t>(index)].Get();
  return rect != nullptr ? rect->Object().GetTransform().LocalScale().x : 1;
}

void UIInterfaceScale::LateUpdate() {
  // Each frame, as the canvas follows the window's shape; a handful of widgets, so this costs nothing.
  const runtime::RectTransform* canvas = Object().GetComponent<runtime::RectTransform>();
  if (canvas == nullptr) return;
  const runtime::Rect room = canvas->LocalRect();
  for (const auto& handle : _enlarged) {
    runtime::RectTransform* rect = handle.Get();
    if (rect == nullptr) continue;
    const runtime::Rect box = rect->LocalRect();
    const runtime::Vec2 offset = rect->AnchoredPosition();
    float scale = scale_;
    // A frame placed off the centre keeps its place, so it needs room on both sides of that place.
    if (box.width > 0) scale = std::min(scale, (room.width - 2 * _margin - 2 * std::fabs(offset.x)) / box.width);
    if (box.height > 0) scale = std::min(scale, (room.height - 2 * _margin - 2 * std::fabs(offset.y)) / box.height);
    scale = std::max(scale, 1.0f);
    runtime::Transform& transform = rect->Object().GetTransform();
    const runtime::Vec3 now = transform.LocalScale();
    if (now.x != scale || now.y != scale) transform.SetLocalScale({scale, scale, now.z});
  }
}

FAIRWAY_REGISTER_COMPONENT(UIInterfaceScale);

}  // namespace game
