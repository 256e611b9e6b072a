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
  FAIRWAY_ENUM(Alignment, UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
               LowerCenter, LowerRight);

  static void Describe(TypeBuilder<LayoutGroup>& type);

  // The size the children need along both axes, with padding and spacing.
  Vec2 PreferredSize() const;
  void ApplyLayout() override;

  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing) { spacing_ = spacing; }
  const RectOffset& Padding() const { return padding_; }
  void SetPadding(RectOffset padding) { padding_ = padding; }
  void SetChildAlignment(Alignment alignment) { childAlignment_ = alignment; }
  void SetChildControlSize(bool width, bool height) {
    childControlWidth_ = width;
    childControlHeight_ = height;
  }
  void SetChildForceExpand(bool width, bool height) {
    childForceExpandWidth_ = width;
    childForceExpandHeight_ = height;
  }

  // A rectangle's natural size: its layout group's, else its graphic's, else its current size.
  static Vec2 PreferredSizeOf(const RectTransform& rect);

 protected:
  // 0: a row (left to right), 1: a column (top to bottom).
  explicit LayoutGroup(int32_t axis) : axis_(axis) {}
  // The active children in layout order, in a list kept between frames so a steady layout does not allocate.
  const std::vector<RectTransform*>& LaidOutChildren() const;

  RectOffset padding_;
  float spacing_ = 0;
  Alignment childAlignment_ = Alignment::UpperLeft;
  bool childControlWidth_ = false;
  bool childControlHeight_ = false;
  bool childForceExpandWidth_ = false;
  bool childForceExpandHeight_ = false;
  bool reverseArrangement_ = false;

 private:
  int32_t axis_;
  mutable std::vector<RectTransform*> children_;
  std::vector<Vec2> sizes_;
};

}  // namespace runtime
