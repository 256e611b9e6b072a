// A UI rectangle: anchors in its parent's rectangle, pivot, size and anchored position.
//
// It drives its object's local position: the pivot's place in the parent's rectangle plus the anchored
// position. Scale and rotation stay on the object's transform. Moving the transform directly (a world move
// tween, a reparenting) updates the anchored position to match.
#pragma once

#include <array>

#include "runtime/core/component.h"
#include "runtime/core/math_types.h"
#include "runtime/core/type_builder_fwd.h"

namespace runtime {

class RectTransform : public Component {
 public:
  static void Describe(TypeBuilder<RectTransform>& type);

  RectTransform();

  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  Vec2 SizeDelta() const { return sizeDelta_; }
  Vec2 AnchoredPosition() const { return anchoredPosition_.XY(); }
  Vec3 AnchoredPosition3D() const { return anchoredPosition_; }
  void SetAnchorMin(Vec2 anchor);
  void SetAnchorMax(Vec2 anchor);
  void SetAnchors(Vec2 anchorMin, Vec2 anchorMax);
  void SetPivot(Vec2 pivot);
  void SetSizeDelta(Vec2 size);
  void SetAnchoredPosition(Vec2 position);
  void SetAnchoredPosition3D(Vec3 position);
  // Sets the size along one axis (0 x, 1 y) whatever the anchors, as layout does.
  void SetSizeWithCurrentAnchors(int32_t axis, float size);

  // The rectangle in its own space: its pivot at the origin.
  Rect LocalRect() const;
  Vec2 Size() const;
  // Corners in world space (screen pixels on an overlay canvas): bottom-left, top-left, top-right, bottom-right.
  std::array<Vec2, 4> WorldCorners() const;
  // True when a world point lies inside the rectangle as drawn (false at scale 0).
  bool ContainsWorldPoint(Vec2 world) const;
  // A world point in the rectangle's own space (pivot at the origin); false when it cannot be (scale 0).
  bool WorldToLocal(Vec2 world, Vec2& local) const;

  RectTransform* ParentRect() const;
  // Writes the object's local position from the rectangle, and lays out children whose rectangles hang on it.
  void Apply();

 protected:
  void Awake() override;
  void OnTransformChanged() override;

 private:
  Vec2 ParentSize() const;
  Vec2 ParentPivot() const;
  Vec2 AnchorReference() const;
  void ApplyChildren();

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  Vec3 anchoredPosition_;
  bool applying_ = false;
  bool applied_ = false;
};

}  // namespace runtime
