// A scroll view: drags move its content inside the viewport along its axes, with inertia after release and
// an elastic or clamped edge. Its velocity can be read and set (paging helpers stop or steer it).
#pragma once

#include "runtime/core/component.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/type_builder.h"
#include "runtime/ui/pointer_event.h"
#include "runtime/ui/rect_transform.h"

namespace runtime {

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  FAIRWAY_ENUM(MovementType, Unrestricted = 0, Elastic = 1, Clamped = 2);

  static void Describe(TypeBuilder<ScrollRect>& type);

  ScrollRect();

  RectTransform* Content() const { return content_.Get(); }
  void SetContent(RectTransform* content) { content_ = content; }
  void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
  RectTransform* Viewport() const;
  bool Horizontal() const { return horizontal_; }
  bool Vertical() const { return vertical_; }
  void SetHorizontal(bool on) { horizontal_ = on; }
  void SetVertical(bool on) { vertical_ = on; }
  // Canvas units per second.
  Vec2 Velocity() const { return velocity_; }
  void SetVelocity(Vec2 velocity) { velocity_ = velocity; }
  void StopMovement() { velocity_ = {}; }
  bool IsDragging() const { return dragging_; }
  MovementType GetMovementType() const { return movementType_; }
  void SetMovementType(MovementType type) { movementType_ = type; }

  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override;

  // How far the content must move to be back inside the viewport's edges (0 when inside).
  Vec2 BoundsOffset(Vec2 contentPosition) const;

 protected:
  void LateUpdate() override;

 private:
  bool PointerLocal(Vec2 screen, Vec2& local) const;
  void SetContentPosition(Vec2 position);

  Handle<RectTransform> content_;
  Handle<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;

  Vec2 velocity_;
  bool dragging_ = false;
  Vec2 pointerStart_;
  Vec2 contentStart_;
  Vec2 previousPosition_;
  bool havePrevious_ = false;
};

}  // namespace runtime
