// The larger interface (125 or 150 %): enlarges the canvas's listed widgets (the round's buttons and counters, the
// dialogs' frames, the tutorial card) by the player's interface size, each only as far as the canvas leaves room
// for it, so a frame never reaches past the screen's edge. Widgets laid out against the screen's height (the main
// menu's buttons, the shop) are left at their size: they already fill a phone's width and would overlap.
#pragma once

#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/type_builder_fwd.h"
#include "runtime/ui/rect_transform.h"

namespace game {

class UIInterfaceScale : public runtime::Component {
 public:
  static void Describe(runtime::TypeBuilder<UIInterfaceScale>& type);

  // Every interface in the scene takes the size from the settings at once.
  static void ApplyAll();
  void Apply();
  // The scale the widget has now (1 at 100 %, or before the first layout).
  float ScaleOf(int32_t index) const;
  const std::vector<runtime::Handle<runtime::RectTransform>>& Enlarged() const { return _enlarged; }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  std::vector<runtime::Handle<runtime::RectTransform>> _enlarged;
  // Canvas units kept free between an enlarged frame and the screen's edge.
  float _margin = 6;
  float scale_ = 1;
};

}  // namespace game
