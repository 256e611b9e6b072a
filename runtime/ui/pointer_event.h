// The pointer events a UI object can take, and what each carries.
//
// An event goes to the first object, from the one hit up through its parents, that takes that kind of
// event, and there to every live component of the object that takes it (a scroll view and a paging
// helper beside it both see the drags).
#pragma once

#include <cstdint>

#include "runtime/core/math_types.h"
#include "runtime/core/object_handle.h"

namespace runtime {

struct PointerEventData {
  static constexpr int32_t kMouseId = -1;

  int32_t pointerId = kMouseId;  // touch finger id, or kMouseId
  Vec2 position;                 // screen pixels, origin bottom-left, y up
  Vec2 delta;                    // since the last event of this pointer
  Vec2 pressPosition;
  bool dragging = false;
  ObjectHandle hit;      // the object under the pointer now (may be empty)
  ObjectHandle pressed;  // the object that took the press
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& event) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& event) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& event) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& event) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& event) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& event) = 0;
};

}  // namespace runtime
