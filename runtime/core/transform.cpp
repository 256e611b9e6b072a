// World placement through the parent chain: scale, then rotation about z, then translation.
#include "runtime/core/transform.h"

#include <cmath>

#include "runtime/core/game_object.h"

namespace runtime {

// Keeps placement relative to the parent and works out world values on demand by climbing the
// parent chain, caching none of them. World setters convert into the parent's space and then use
// the local setters, which all end in Changed. Points are scaled and rotated in x and y only,
// while z adds up along the chain.
void Transform::SetLocalPosition(Vec3 position) {
  localPosition_ = position;
  Changed();
}

void Transform::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  Changed();
}

void Transform::SetLocalScale(Vec3 scale) {
  localScale_ = scale;
  Changed();
}

const Transform* Transform::ParentTransform() const {
  const GameObject* parent = owner_->Parent();
  return parent != nullptr ? &parent->GetTransform() : nullptr;
}

// With scale (2, 1), rotation 90 and position (5, 0), the point (1, 0) scales to (2, 0), turns to
// (0, 2) and lands at (5, 2) in the parent.
Vec2 Transform::TransformPoint(Vec2 local) const {
  const Vec2 scaled{local.x * localScale_.x, local.y * localScale_.y};
  Vec2 inParent;
  if (localRotation_ == 0) {
    // Most of the tree (containers, pooled objects) is unrotated: the same sums without the sine and cosine.
    inParent = {scaled.x + localPosition_.x, scaled.y + localPosition_.y};
  } else {
    const float radians = localRotation_ * kDegToRad;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    inParent = {scaled.x * c - scaled.y * s + localPosition_.x, scaled.x * s + scaled.y * c + localPosition_.y};
  }
  const Transform* parent = ParentTransform();
  return parent != nullptr ? parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse: the outermost ancestor first, then at each level translation,
// rotation and scale.
Vec2 Transform::InverseTransformPoint(Vec2 world) const {
  const Transform* parent = ParentTransform();
  const Vec2 inParent = parent != nullptr ? parent->InverseTransformPoint(world) : world;
  const Vec2 offset = inParent - localPosition_.XY();
  Vec2 rotated = offset;
  if (localRotation_ != 0) {
    const float radians = -localRotation_ * kDegToRad;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    rotated = {offset.x * c - offset.y * s, offset.x * s + offset.y * c};
  }
  // A zero scale has no inverse, so that axis yields 0 instead of dividing by zero.
  return {localScale_.x != 0 ? rotated.x / localScale_.x : 0, localScale_.y != 0 ? rotated.y / localScale_.y : 0};
}

Vec3 Transform::Position() const {
  const Transform* parent = ParentTransform();
  if (parent == nullptr) return localPosition_;
  const Vec2 xy = parent->TransformPoint(localPosition_.XY());
  return {xy.x, xy.y, parent->WorldZ() + localPosition_.z};
}

float Transform::WorldZ() const {
  const Transform* parent = ParentTransform();
  return parent != nullptr ? parent->WorldZ() + localPosition_.z : localPosition_.z;
}

float Transform::Rotation() const {
  const Transform* parent = ParentTransform();
  return parent != nullptr ? parent->Rotation() + localRotation_ : localRotation_;
}

// A per-axis product along the chain; rotations between the levels do not enter.
Vec3 Transform::LossyScale() const {
  const Transform* parent = ParentTransform();
  if (parent == nullptr) return localScale_;
  const Vec3 p = parent->LossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

void Transform::SetPosition(Vec3 position) {
  const Transform* parent = ParentTransform();
  if (parent == nullptr) {
    SetLocalPosition(position);
    return;
  }
  const Vec2 xy = parent->InverseTransformPoint(position.XY());
  // Subtracting the parent's world z mirrors the sum in Position, so reading the position back
  // gives the same depth.
  SetLocalPosition({xy.x, xy.y, position.z - parent->Position().z});
}

void Transform::SetRotation(float degrees) {
  const Transform* parent = ParentTransform();
  SetLocalRotation(parent != nullptr ? degrees - parent->Rotation() : degrees);
}

Vec2 Transform::Right() const {
  const float radians = Rotation() * kDegToRad;
  return {std::cos(radians), std::sin(radians)};
}

Vec2 Transform::Up() const {
  const float radians = Rotation() * kDegToRad;
  return {-std::sin(radians), std::cos(radians)};
}

// Each setter call counts as a change, even when the value is the same.
void Transform::Changed() {
  ++version_;
  owner_->TransformChanged();
}

}  // namespace runtime
