// Row and column layout.
#include "runtime/ui/layout_group.h"

#include <algorithm>

#include "runtime/core/component_cast.h"
#include "runtime/core/game_object.h"
#include "runtime/ui/graphic.h"

namespace runtime {

// Arranges active child rectangles along one axis, chosen at construction, and reports the size
// they need. Both measuring and placing start from the same filtered child list, and ask each
// child for its natural size where the group controls an axis. A child that is itself a group
// answers by measuring its own children, so sizes are gathered recursively. Placing then settles
// all sizes first, shares out spare room, and walks a cursor along the axis to write each child's
// anchors, size and position.
void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& type) {
  type.Field("padding", &LayoutGroup::padding_)
      .Field("spacing", &LayoutGroup::spacing_)
      .Field("childAlignment", &LayoutGroup::childAlignment_)
      .Field("childControlWidth", &LayoutGroup::childControlWidth_)
      .Field("childControlHeight", &LayoutGroup::childControlHeight_)
      .Field("childForceExpandWidth", &LayoutGroup::childForceExpandWidth_)
      .Field("childForceExpandHeight", &LayoutGroup::childForceExpandHeight_)
      .Field("reverseArrangement", &LayoutGroup::reverseArrangement_)
      .Operation("SetSpacing", &LayoutGroup::SetSpacing);
}
FAIRWAY_REGISTER_COMPONENT(LayoutGroup);

Vec2 LayoutGroup::PreferredSizeOf(const RectTransform& rect) {
  const GameObject& object = rect.Object();
  for (const auto& component : object.Components()) {
    if (auto* group = ComponentCast<LayoutGroup>(component.get()); group != nullptr && group->Enabled()) {
      // An enabled group outranks any graphic on the same object, because its size follows from
      // its children.
      return group->PreferredSize();
    }
  }
  Vec2 size = rect.Size();
  for (const auto& component : object.Components()) {
    auto* graphic = ComponentCast<Graphic>(component.get());
    if (graphic == nullptr || !graphic->Enabled()) continue;
    const Vec2 preferred = graphic->PreferredSize();
    // A negative component means the graphic has no preference on that axis, so the current size
    // stays. The first enabled graphic decides and later ones are not asked.
    if (preferred.x >= 0) size.x = preferred.x;
    if (preferred.y >= 0) size.y = preferred.y;
    break;
  }
  return size;
}

const std::vector<RectTransform*>& LayoutGroup::LaidOutChildren() const {
  // The returned list is this group's own buffer, refilled by the next call on the same group.
  // Measuring a nested group fills that group's buffer instead, so a caller can keep iterating
  // while it measures children.
  children_.clear();
  for (ObjectHandle handle : Object().Children()) {
    GameObject* child = handle.Get();
    if (child == nullptr || !child->ActiveSelf()) continue;
    if (auto* rect = child->GetComponent<RectTransform>()) children_.push_back(rect);
  }
  if (reverseArrangement_) std::reverse(children_.begin(), children_.end());
  return children_;
}

Vec2 LayoutGroup::PreferredSize() const {
  const auto& children = LaidOutChildren();
  float along = 0;
  float across = 0;
  const bool controlAlong = axis_ == 0 ? childControlWidth_ : childControlHeight_;
  const bool controlAcross = axis_ == 0 ? childControlHeight_ : childControlWidth_;
  for (const RectTransform* child : children) {
    const Vec2 size = (controlAlong || controlAcross) ? PreferredSizeOf(*child) : child->Size();
    const Vec2 current = child->Size();
    // An axis the group does not control counts with the child's current size, since ApplyLayout
    // will leave it at that.
    const Vec2 used{(axis_ == 0 ? controlAlong : controlAcross) ? size.x : current.x,
                    (axis_ == 0 ? controlAcross : controlAlong) ? size.y : current.y};
    along += axis_ == 0 ? used.x : used.y;
    across = std::max(across, axis_ == 0 ? used.y : used.x);
  }
  // Gaps lie between children, not around them: widths 50, 60 and 70 with spacing 10 and padding 5
  // on both sides give 180 + 20 + 10 = 210 for a row.
  if (children.size() > 1) along += spacing_ * static_cast<float>(children.size() - 1);
  const float padAlong = axis_ == 0 ? padding_.left + padding_.right : padding_.top + padding_.bottom;
  const float padAcross = axis_ == 0 ? padding_.top + padding_.bottom : padding_.left + padding_.right;
  return axis_ == 0 ? Vec2{along + padAlong, across + padAcross} : Vec2{across + padAcross, along + padAlong};
}

void LayoutGroup::ApplyLayout() {
  RectTransform* own = Object().GetComponent<RectTransform>();
  if (own == nullptr) return;
  // Held by reference, not copied: a copy would allocate every frame.
  const auto& children = LaidOutChildren();
  if (children.empty()) return;
  const Vec2 size = own->Size();
  const float innerWidth = size.x - padding_.left - padding_.right;
  const float innerHeight = size.y - padding_.top - padding_.bottom;
  const int32_t column = static_cast<int32_t>(childAlignment_) % 3;
  const int32_t row = static_cast<int32_t>(childAlignment_) / 3;
  const float alignX = column * 0.5f;
  const float alignY = row * 0.5f;  // 0 top, 1 bottom

  std::vector<Vec2>& sizes = sizes_;
  sizes.clear();
  float total = 0;
  for (RectTransform* child : children) {
    const Vec2 preferred = (childControlWidth_ || childControlHeight_) ? PreferredSizeOf(*child) : Vec2{};
    Vec2 each = child->Size();
    if (childControlWidth_) each.x = preferred.x;
    if (childControlHeight_) each.y = preferred.y;
    // Across the axis, expanding replaces the preferred size with the full inner size. It takes
    // effect together with control of that axis, as it does along the axis below.
    if (axis_ == 0 && childControlHeight_ && childForceExpandHeight_) each.y = innerHeight;
    if (axis_ == 1 && childControlWidth_ && childForceExpandWidth_) each.x = innerWidth;
    sizes.push_back(each);
    total += axis_ == 0 ? each.x : each.y;
  }
  total += spacing_ * static_cast<float>(children.size() - 1);
  const float inner = axis_ == 0 ? innerWidth : innerHeight;
  const bool controlAlong = axis_ == 0 ? childControlWidth_ : childControlHeight_;
  const bool expandAlong = axis_ == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
  // Spare room is split evenly on top of the preferred sizes: 240 used of 300 by three children
  // adds 20 to each. Children that need more than the inner size are not shrunk.
  if (controlAlong && expandAlong && total < inner) {
    const float extra = (inner - total) / static_cast<float>(children.size());
    for (Vec2& each : sizes) (axis_ == 0 ? each.x : each.y) += extra;
    total = inner;
  }
  // Overflow makes this negative: a centred row needing 260 in 200 starts at -30 and sticks out
  // equally on both sides.
  float cursor = (inner - total) * (axis_ == 0 ? alignX : alignY);
  for (size_t i = 0; i < children.size(); ++i) {
    RectTransform* child = children[i];
    const Vec2 each = sizes[i];
    float x;
    float y;  // distance from the top edge
    if (axis_ == 0) {
      x = padding_.left + cursor;
      y = padding_.top + (innerHeight - each.y) * alignY;
      cursor += each.x + spacing_;
    } else {
      x = padding_.left + (innerWidth - each.x) * alignX;
      y = padding_.top + cursor;
      cursor += each.y + spacing_;
    }
    // Children hang from the group's top-left corner, so a group that grows keeps them in place.
    if (child->AnchorMin() != Vec2{0, 1} || child->AnchorMax() != Vec2{0, 1}) child->SetAnchors({0, 1}, {0, 1});
    // With both anchors on one point the size delta is the whole size, which is why the anchors
    // are set first.
    child->SetSizeDelta(each);
    const Vec2 pivot = child->Pivot();
    // Turns distances from the top-left corner into a pivot position with y up: a 100 by 40 child
    // at x 10, y 20 with a centred pivot lands at (60, -40).
    const Vec2 position{x + each.x * pivot.x, -(y + each.y * (1 - pivot.y))};
    if (child->AnchoredPosition() != position) child->SetAnchoredPosition(position);
  }
}

}  // namespace runtime
