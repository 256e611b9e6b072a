// The base of 2D colliders: a shape on the object's rigidbody (or on a static body of its own), trigger or solid.
#pragma once

#include <cstdint>

#include "runtime/core/component.h"
#include "runtime/core/math_types.h"
#include "runtime/core/type_builder_fwd.h"

class b2Body;
class b2Fixture;
class b2Shape;
struct b2FixtureDef;
struct b2Transform;

namespace runtime {

class PhysicsSystem;
class Rigidbody2D;

class Collider2D : public Component {
 public:
  static void Describe(TypeBuilder<Collider2D>& type);

  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  // The rigidbody this collider moves with; null for a bare static collider.
  Rigidbody2D* AttachedRigidbody() const { return attached_; }
  // Unique per collider for the run: the order contacts are reported in.
  uint32_t Id() const { return id_; }

  b2Fixture* Fixture() const { return fixture_; }
  // The world transform of the shape's body: for queries that test the shape themselves.
  bool ShapeTransform(b2Transform& out) const;

 protected:
  Collider2D();
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformChanged() override;

  // Makes the shape on the body, or reshapes the one made before in place (so its contacts carry on).
  // `scale` is the object's lossy scale; `center` and `angle` (degrees) place the shape in the body's frame.
  virtual b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& definition, Vec2 scale, Vec2 center,
                                   float angle) const = 0;
  virtual void UpdateShape(b2Shape& shape, Vec2 scale, Vec2 center, float angle) const = 0;
  // Shapes changed from code take effect here.
  void ShapeChanged();

 private:
  friend class PhysicsSystem;
  template <class>
  friend class SlotList;
  friend class Rigidbody2D;

  void Attach();
  void Detach();
  bool WantsAttached() const;
  void Placement(Vec2& scale, Vec2& center, float& angle) const;
  void RefreshFilter();
  // A bare collider below a parent is not told when the parent moves: its body follows here, before a step.
  void FollowParent();

  bool isTrigger_ = false;
  Vec2 offset_;
  float friction_ = 0.4f;
  float bounciness_ = 0;
  float density_ = 1;

  uint32_t id_;
  b2Fixture* fixture_ = nullptr;
  b2Body* ownBody_ = nullptr;  // a static body of our own when no rigidbody carries us
  Rigidbody2D* attached_ = nullptr;
  PhysicsSystem* system_ = nullptr;
  int32_t slot_ = -1;
  int32_t layer_ = 0;
  Vec3 builtScale_;
  Vec2 ownPosition_;    // where the own static body was last put
  float ownAngle_ = 0;  // radians
};

}  // namespace runtime
