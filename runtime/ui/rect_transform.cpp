// Anchored layout of UI rectangles.
#include "runtime/ui/rect_transform.h"

#include "runtime/core/game_object.h"
#include "runtime/core/type_builder.h"
#include "runtime/render/affine.h"

namespace runtime {

void RectTransform::Describe(TypeBuilder<RectTransform>& type) {
  type.Field("_anchorMin", &RectTransform::_anchorMin)
      .Field("_anchorMax", &RectTransform::_anchorMax)
      .Field("_pivot", &RectTransform::_pivot)
      .Field("_sizeDelta", &RectTransform::_sizeDelta)
      .Field("_anchoredPosition", &RectTransform::_anchoredPosition)
      .Property("AnchoredPosition", &RectTransform::AnchoredPosition)
      .Property("SizeDelta", &RectTransform::SizeDelta)
      .Property("Size", &RectTransform::Size);
}
FAIRWAY_REGISTER_COMPONENT(RectTransform);

RectTransform::RectTransform() { WatchTransform(); }

void RectTransform::Awake() { Apply(); }

RectTransform* RectTransform::ParentRect() const {
  GameObject* parent = Object().Parent();
  return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::ParentSize() const {
  RectTransform* parent = ParentRect();
  return parent != nullptr ? parent->Size() : Vec2{};
}

Vec2 RectTransform::ParentPivot() const {
  RectTransform* parent = ParentRect();
  return parent != nullptr ? parent->_pivot : Vec2{0.5f, 0.5f};
}

Vec2 RectTransform::Size() const {
  const Vec2 parent = ParentSize();
  return {parent.x * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x, parent.y * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
}

Rect RectTransform::LocalRect() const {
  const Vec2 size = Size();
  return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

// Where the pivot sits in the parent's space when the anchored position is zero.
Vec2 RectTransform::AnchorReference() const {
  const Vec2 parent = ParentSize();
  const Vec2 parentPivot = ParentPivot();
  const Vec2 parentMin{-parentPivot.x * parent.x, -parentPivot.y * parent.y};
  const Vec2 anchor{_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x,
                    _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y};
  return {parentMin.x + parent.x * anchor.x, parentMin.y + parent.y * anchor.y};
}

void RectTransform::Apply() {
  // A rectangle under a plain object (a world-space canvas) is placed by its transform's position, unless
  // it was given an anchored position.
  if (!applied_ && ParentRect() == nullptr && _anchoredPosition == Vec3{}) {
    _anchoredPosition = Object().GetTransform().LocalPosition();
  }
  const Vec2 reference = AnchorReference();
  applying_ = true;
  Object().GetTransform().SetLocalPosition({reference.x + _anchoredPosition.x, reference.y + _anchoredPosition.y,
                                            _anchoredPosition.z});
  applying_ = false;
  applied_ = true;
  ApplyChildren();
}

void RectTransform::ApplyChildren() {
  for (ObjectHandle handle : Object().Children()) {
    GameObject* child = handle.Get();
    if (child == nullptr) continue;
    if (auto* rect = child->GetComponent<RectTransform>()) rect->Apply();
  }
}

void RectTransform::OnTransformChanged() {
  if (applying_ || !applied_) return;
  const Vec2 reference = AnchorReference();
  const Vec3 local = Object().GetTransform().LocalPosition();
  _anchoredPosition = {local.x - reference.x, local.y - reference.y, local.z};
}

void RectTransform::SetAnchorMin(Vec2 anchor) {
  _anchorMin = anchor;
  Apply();
}

void RectTransform::SetAnchorMax(Vec2 anchor) {
  _anchorMax = anchor;
  Apply();
}

void RectTransform::SetAnchors(Vec2 anchorMin, Vec2 anchorMax) {
  _anchorMin = anchorMin;
  _anchorMax = anchorMax;
  Apply();
}

void RectTransform::SetPivot(Vec2 pivot) {
  _pivot = pivot;
  Apply();
}

void RectTransform::SetSizeDelta(Vec2 size) {
  if (size == _sizeDelta && applied_) return;
  _sizeDelta = size;
  Apply();
}

void RectTransform::SetAnchoredPosition(Vec2 position) { SetAnchoredPosition3D({position.x, position.y, _anchoredPosition.z}); }

void RectTransform::SetAnchoredPosition3D(Vec3 position) {
  _anchoredPosition = position;
  const Vec2 reference = AnchorReference();
  applying_ = true;
  Object().GetTransform().SetLocalPosition({reference.x + position.x, reference.y + position.y, position.z});
  applying_ = false;
  applied_ = true;
}

void RectTransform::SetSizeWithCurrentAnchors(int32_t axis, float size) {
  const Vec2 parent = ParentSize();
  Vec2 delta = _sizeDelta;
  if (axis == 0) {
    delta.x = size - parent.x * (_anchorMax.x - _anchorMin.x);
  } else {
    delta.y = size - parent.y * (_anchorMax.y - _anchorMin.y);
  }
  SetSizeDelta(delta);
}

std::array<Vec2, 4> RectTransform::WorldCorners() const {
  const Rect rect = LocalRect();
  const Affine world = Affine::World(Object());
  return {world.Apply({rect.x, rect.y}), world.Apply({rect.x, rect.y + rect.height}),
          world.Apply({rect.x + rect.width, rect.y + rect.height}), world.Apply({rect.x + rect.width, rect.y})};
}

bool RectTransform::WorldToLocal(Vec2 world, Vec2& local) const {
  const Affine map = Affine::World(Object());
  if (!map.Invertible()) return false;
  local = map.ApplyInverse(world);
  return true;
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
  Vec2 local;
  if (!WorldToLocal(world, local)) return false;
  return LocalRect().Contains(local);
}

}  // namespace runtime
