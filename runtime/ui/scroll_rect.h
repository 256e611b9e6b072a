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

  RectTransform* Content() const { return _content.Get(); }
  void SetContent(RectTransform* content) { _content = content; }
  void SetViewport(RectTransform* viewport) { _viewport = viewport; }
  RectTransform* Viewport() const;
  bool Horizontal() const { return _horizontal; }
  bool Vertical() const { return _vertical; }
  void SetHorizontal(bool on) { _horizontal = on; }
  void SetVertical(bool on) { _vertical = on; }
  // Canvas units per second.
  Vec2 Velocity() const { return velocity_; }
  void SetVelocity(Vec2 velocity) { velocity_ = velocity; }
  void StopMovement() { velocity_ = {}; }
  bool IsDragging() const { return dragging_; }
  MovementType GetMovementType() const { return _movementType; }
  void SetMovementType(MovementType type) { _movementType = type; }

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

  Handle<RectTransform> _content;
  Handle<RectTransform> _viewport;
  bool _horizontal = true;
  bool _vertical = true;
  MovementType _movementType = MovementType::Elastic;
  float _elasticity = 0.1f;
  bool _inertia = true;
  float _decelerationRate = 0.135f;

  Vec2 velocity_;
  bool dragging_ = false;
  Vec2 pointerStart_;
  Vec2 contentStart_;
  Vec2 previousPosition_;
  bool havePrevious_ = false;
};

}  // namespace runtime
