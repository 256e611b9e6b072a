// Position, rotation about z and scale of a scene object, relative to its parent.
#pragma once

#include "runtime/core/math_types.h"

namespace runtime {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  Vec3 LocalPosition() const { return localPosition_; }
  float LocalRotation() const { return localRotation_; }  // degrees about z
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalPosition(Vec3 position);
  void SetLocalRotation(float degrees);
  void SetLocalScale(Vec3 scale);

  // World space, through the parents.
  Vec3 Position() const;
  // The sum of the local depths up the tree (Position().z without the plane's sums).
  float WorldZ() const;
  float Rotation() const;
  Vec3 LossyScale() const;
  void SetPosition(Vec3 position);
  void SetRotation(float degrees);

  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;
  Vec2 Right() const;
  Vec2 Up() const;

  // Bumped by every change, so caches (physics bodies, layouts) can tell they are stale.
  uint32_t Version() const { return version_; }

 private:
  void Changed();
  const Transform* ParentTransform() const;

  GameObject* owner_;
  Vec3 localPosition_;
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  uint32_t version_ = 0;
};

}  // namespace runtime
