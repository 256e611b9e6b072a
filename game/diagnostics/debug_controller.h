// The debug overlay: six corner slots over the screen that diagnostic labels dock into, shown by a setting or F3.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "runtime/core/component.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/object_handle.h"
#include "runtime/core/singleton.h"
#include "runtime/core/type_builder_fwd.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/image.h"
#include "runtime/ui/label.h"
#include "runtime/ui/rect_transform.h"

namespace game {

class DebugController : public runtime::Component, public runtime::Singleton<DebugController> {
 public:
  FAIRWAY_ENUM(AnchorType, TopLeft = 0, TopCenter = 1, TopRight = 2, BottomLeft = 3, BottomCenter = 4, BottomRight = 5);

  DebugController() { UsePhases(PhaseFlags::Update); }
  static void Describe(runtime::TypeBuilder<DebugController>& type);

  // False until the slots are built at creation; labels made before then are not docked.
  bool SlotsBuilt() const { return built_; }
  // Docks a rectangle into a slot; empty slots hide. An anchor outside the six only hides the empty slots.
  void SetAnchorPosition(AnchorType anchor, runtime::RectTransform& rectangle);
  void SetAnchorPosition(AnchorType anchor, runtime::RectTransform& rectangle, runtime::Label& label);
  runtime::GameObject* SlotObject(AnchorType anchor) const;

  bool OverlayVisible() const { return _showOverlay; }
  void SetOverlayVisible(bool visible);
  void ToggleOverlay() { SetOverlayVisible(!_showOverlay); }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  struct Slot {
    runtime::ObjectHandle object;
    runtime::Handle<runtime::RectTransform> rectTransform;
    runtime::Handle<runtime::Image> image;
  };

  void HideEmptySlots();

  bool _displayBackgrounds = true;
  float _backgroundAlpha = 0.35f;
  runtime::ObjectHandle _debugGO;
  // Whether the overlay shows at start; the "debug.overlay" setting overrides it.
  bool _showOverlay = true;
  std::string _toggleKey = "f3";

  runtime::Handle<runtime::RectTransform> _debugRectTransform;
  runtime::Handle<runtime::Canvas> _debugCanvas;
  std::array<Slot, 6> slots_;
  bool built_ = false;
};

}  // namespace game
