// A 2D physics body on a scene object: dynamic, kinematic or static, moved by position, velocity or impulse.
#pragma once

#include <cstdint>

#include "runtime/core/component.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/math_types.h"
#include "runtime/core/type_builder.h"

class b2Body;

namespace runtime {

class PhysicsSystem;

class Rigidbody2D : public Component {
 public:
  FAIRWAY_ENUM(BodyType, Dynamic, Kinematic, Static);
  FAIRWAY_ENUM(ForceMode, Force, Impulse);

  static void Describe(TypeBuilder<Rigidbody2D>& type);

  Rigidbody2D();

  BodyType GetBodyType() const { return bodyType_; }
  void SetBodyType(BodyType type);
  float Mass() const { return mass_; }
  void SetMass(float mass);
  float GravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  bool FixedRotation() const { return fixedRotation_; }
  void SetFixedRotation(bool fixed);
  float LinearDrag() const { return linearDrag_; }
  void SetLinearDrag(float drag);

  // World units per second; readable and settable whether or not the body exists yet.
  Vec2 Velocity() const;
  void SetVelocity(Vec2 velocity);
  // Degrees per second, counter-clockwise.
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);

  // The body reaches `position` in the next physics step (a dynamic one can be stopped by solids on the way).
  // Setting the velocity afterwards does not cancel the move: the velocity set is the one the body keeps once
  // the step has taken it there. Setting the transform instead moves the body at once and drops the move.
  void MovePosition(Vec2 position);
  // The pending move target if there is one, else where the body is.
  Vec2 Position() const;
  // Places the body and its object at once, dropping a pending move; the velocity is kept.
  void SetPosition(Vec2 position);
  float Rotation() const;  // degrees
  bool HasPendingMove() const { return hasTarget_; }

  b2Body* Body() const { return body_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformChanged() override;

 private:
  friend class PhysicsSystem;
  template <class>
  friend class SlotList;
  friend class Collider2D;

  void CreateBody();
  void DestroyBody();
  void ApplyMass();
  void ReattachColliders();
  static void ReattachBelow(GameObject& object, Rigidbody2D& body);
  // Called by the system around each step.
  void BeforeStep(float deltaTime);
  void AfterStep();

  BodyType bodyType_ = BodyType::Dynamic;
  float mass_ = 1;
  float gravityScale_ = 1;
  bool fixedRotation_ = false;
  float linearDrag_ = 0;
  float angularDrag_ = 0.05f;

  // Kept while there is no body, so values set on an inactive object hold once it is placed.
  Vec2 velocity_;
  float angularVelocity_ = 0;

  b2Body* body_ = nullptr;
  Vec2 syncedPosition_;    // the pose last taken from or given to the transform
  float syncedAngle_ = 0;  // radians
  bool movingThisStep_ = false;
  PhysicsSystem* system_ = nullptr;
  int32_t slot_ = -1;
  bool hasTarget_ = false;
  Vec2 target_;
  Vec2 savedVelocity_;
};

}  // namespace runtime
