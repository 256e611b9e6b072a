// Anchored layout of UI rectangles.
#include "runtime/ui/rect_transform.h"

#include "runtime/core/game_object.h"
#include "runtime/core/type_builder.h"
#include "runtime/render/affine.h"

namespace runtime {

// Turns anchors, pivot, size delta and anchored position into the object's local position, and
// back again when the transform is moved directly. Sizes are worked out on request from the
// parent's rectangle, up the chain of parents, rather than stored. A change that can alter the
// size or pivot therefore also places the child rectangles again. Two flags tell this class's own
// transform writes from outside ones, and a rectangle already placed from one still waiting for
// its first placement.
void RectTransform::Describe(TypeBuilder<RectTransform>& type) {
  type.Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Field("pivot", &RectTransform::pivot_)
      .Field("sizeDelta", &RectTransform::sizeDelta_)
      .Field("anchoredPosition", &RectTransform::anchoredPosition_)
      .Property("AnchoredPosition", &RectTransform::AnchoredPosition)
      .Property("SizeDelta", &RectTransform::SizeDelta)
      .Property("Size", &RectTransform::Size);
}
FAIRWAY_REGISTER_COMPONENT(RectTransform);

RectTransform::RectTransform() { WatchTransform(); }

// The first placement also sets applied_; until then OnTransformChanged ignores moves of the
// transform.
void RectTransform::Awake() { Apply(); }

RectTransform* RectTransform::ParentRect() const {
  GameObject* parent = Object().Parent();
  // Looks at the direct parent alone, so a plain object in between cuts a rectangle off from those
  // above it.
  return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::ParentSize() const {
  RectTransform* parent = ParentRect();
  return parent != nullptr ? parent->Size() : Vec2{};
}

Vec2 RectTransform::ParentPivot() const {
  RectTransform* parent = ParentRect();
  return parent != nullptr ? parent->pivot_ : Vec2{0.5f, 0.5f};
}

Vec2 RectTransform::Size() const {
  const Vec2 parent = ParentSize();
  // The anchors span a share of the parent and the delta is added: anchors 0 to 1 in an 800 wide
  // parent with delta -40 give 760. With equal anchors the delta is the size.
  return {parent.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
          parent.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectTransform::LocalRect() const {
  const Vec2 size = Size();
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// Where the pivot sits in the parent's space when the anchored position is zero.
Vec2 RectTransform::AnchorReference() const {
  const Vec2 parent = ParentSize();
  const Vec2 parentPivot = ParentPivot();
  const Vec2 parentMin{-parentPivot.x * parent.x, -parentPivot.y * parent.y};
  // The pivot picks a point between the anchors. In an 800 wide parent with a centred pivot,
  // anchors 0 to 1 and pivot 0.25 give -400 + 800 * 0.25 = -200.
  const Vec2 anchor{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                    anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
  return {parentMin.x + parent.x * anchor.x, parentMin.y + parent.y * anchor.y};
}

void RectTransform::Apply() {
  // A rectangle under a plain object (a world-space canvas) is placed by its transform's position, unless
  // it was given an anchored position.
  if (!applied_ && ParentRect() == nullptr && anchoredPosition_ == Vec3{}) {
    anchoredPosition_ = Object().GetTransform().LocalPosition();
  }
  const Vec2 reference = AnchorReference();
  // Marks the write as our own, so OnTransformChanged does not derive the anchored position back
  // from it.
  applying_ = true;
  Object().GetTransform().SetLocalPosition(
      {reference.x + anchoredPosition_.x, reference.y + anchoredPosition_.y, anchoredPosition_.z});
  applying_ = false;
  applied_ = true;
  // The children's reference points and stretched sizes depend on this size and pivot, so they
  // must follow.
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
  // The inverse of the sum in Apply, so the next Apply keeps an outside move instead of undoing
  // it.
  anchoredPosition_ = {local.x - reference.x, local.y - reference.y, local.z};
}

void RectTransform::SetAnchorMin(Vec2 anchor) {
  anchorMin_ = anchor;
  Apply();
}

void RectTransform::SetAnchorMax(Vec2 anchor) {
  anchorMax_ = anchor;
  Apply();
}

void RectTransform::SetAnchors(Vec2 anchorMin, Vec2 anchorMax) {
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  Apply();
}

void RectTransform::SetPivot(Vec2 pivot) {
  pivot_ = pivot;
  Apply();
}

void RectTransform::SetSizeDelta(Vec2 size) {
  // An unchanged size may be skipped once the rectangle has been placed; before that the call must
  // still reach Apply.
  if (size == sizeDelta_ && applied_) return;
  sizeDelta_ = size;
  Apply();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  SetAnchoredPosition3D({position.x, position.y, anchoredPosition_.z});
}

void RectTransform::SetAnchoredPosition3D(Vec3 position) {
  anchoredPosition_ = position;
  const Vec2 reference = AnchorReference();
  applying_ = true;
  Object().GetTransform().SetLocalPosition({reference.x + position.x, reference.y + position.y, position.z});
  applying_ = false;
  // Counts as the first placement, so a later Apply will not replace a deliberate zero position
  // with the transform's. Children are left alone: they are placed relative to this object, and
  // its size has not changed.
  applied_ = true;
}

void RectTransform::SetSizeWithCurrentAnchors(int32_t axis, float size) {
  const Vec2 parent = ParentSize();
  Vec2 delta = sizeDelta_;
  if (axis == 0) {
    // Solves Size for the delta: a width of 300 in an 800 wide parent with anchors 0 to 1 needs
    // -500.
    delta.x = size - parent.x * (anchorMax_.x - anchorMin_.x);
  } else {
    delta.y = size - parent.y * (anchorMax_.y - anchorMin_.y);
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
  // Testing in the rectangle's own space makes rotation and scale count without comparing against
  // slanted edges.
  if (!WorldToLocal(world, local)) return false;
  return LocalRect().Contains(local);
}

}  // namespace runtime
