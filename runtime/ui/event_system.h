// Routes touches and the mouse to the UI: raycasts the canvases for the top-most target and sends pointer
// down, up, click and drag events; then lets the focus navigator read the keys. Runs in the input phase, after
// the input state is updated.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/core/engine.h"
#include "runtime/core/math_types.h"
#include "runtime/ui/focus_navigator.h"
#include "runtime/ui/pointer_event.h"

namespace runtime {

class Canvas;

class EventSystem : public System {
 public:
  // Pixels a pointer must travel before a press becomes a drag (at 160 DPI; scaled with the screen's DPI).
  static constexpr float kDragThreshold = 10;

  static EventSystem* Current();

  void OnInput() override;

  // The top-most raycast target under a screen point, over every canvas; null when none.
  GameObject* Raycast(Vec2 screen) const;
  // True when any pointer is over a UI raycast target (for game input that must ignore UI touches).
  bool IsPointerOverUi(int32_t pointerId) const;

  // Feeds one pointer directly (the input phase does this from the input state).
  void PointerDown(int32_t pointerId, Vec2 screen);
  void PointerMove(int32_t pointerId, Vec2 screen);
  void PointerUp(int32_t pointerId, Vec2 screen);

  void SetEnabled(bool enabled) { enabled_ = enabled; }

  // Keyboard and pad focus over the panel the game names as the top one.
  FocusNavigator& Navigator() { return navigator_; }
  const FocusNavigator& Navigator() const { return navigator_; }

 private:
  struct Pointer {
    int32_t id = 0;
    bool down = false;
    PointerEventData data;
    ObjectHandle pressTarget;
    ObjectHandle clickTarget;
    ObjectHandle dragTarget;
    bool eligibleForClick = false;
  };
  Pointer& Find(int32_t id);
  Pointer* Lookup(int32_t id);
  std::vector<Canvas*> SortedCanvases() const;
  float Threshold() const;

  std::vector<Pointer> pointers_;
  std::vector<int32_t> lostPointers_;  // kept between frames so the input phase does not allocate
  FocusNavigator navigator_;
  bool enabled_ = true;
};

}  // namespace runtime
