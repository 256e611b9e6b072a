// Places the active children of a rectangle in a row or a column with padding, spacing and alignment.
#pragma once

#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/type_builder.h"
#include "runtime/ui/layout_controller.h"
#include "runtime/ui/rect_offset.h"
#include "runtime/ui/rect_transform.h"

namespace runtime {

class LayoutGroup : public Component, public LayoutController {
 public:
  FAIRWAY_ENUM(Alignment,
    UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight);

  static void Describe(TypeBuilder<LayoutGroup>& type);

  // The size the children need along both axes, with padding and spacing.
  Vec2 PreferredSize() const;
  void ApplyLayout() override;

  float Spacing() const { return _spacing; }
  void SetSpacing(float spacing) { _spacing = spacing; }
  const RectOffset& Padding() const { return _padding; }
  void SetPadding(RectOffset padding) { _padding = padding; }
  void SetChildAlignment(Alignment alignment) { _childAlignment = alignment; }
  void SetChildControlSize(bool width, bool height) {
    _childControlWidth = width;
    _childControlHeight = height;
  }
  void SetChildForceExpand(bool width, bool height) {
    _childForceExpandWidth = width;
    _childForceExpandHeight = height;
  }

  // A rectangle's natural size: its layout group's, else its graphic's, else its current size.
  static Vec2 PreferredSizeOf(const RectTransform& rect);

 protected:
  // 0: a row (left to right), 1: a column (top to bottom).
  explicit LayoutGroup(int32_t axis) : axis_(axis) {}
  std::vector<RectTransform*> LaidOutChildren() const;

  RectOffset _padding;
  float _spacing = 0;
  Alignment _childAlignment = Alignment::UpperLeft;
  bool _childControlWidth = false;
  bool _childControlHeight = false;
  bool _childForceExpandWidth = false;
  bool _childForceExpandHeight = false;
  bool _reverseArrangement = false;

 private:
  int32_t axis_;
};

}  // namespace runtime
