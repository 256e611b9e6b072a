// The mix-in through which game components hear about trigger and solid contacts of their object's colliders.
//
// A component that wants contacts inherits ContactListener next to Component and overrides what it needs:
//
//   class Flag : public runtime::Component, public runtime::ContactListener {
//     void OnTriggerEnter2D(runtime::Collider2D& other) override;
//   };
//
// Delivery rules, which the physics system keeps:
// - Contacts are collected during the physics step and delivered after it, in a fixed order, to every enabled
//   component of both objects that implements this interface (the collider's object, and the object of its
//   rigidbody when that is another one). Side A hears first, then side B.
// - Trigger callbacks fire when either collider of the pair is a trigger and at least one body is not static;
//   collision callbacks fire for solid pairs that Box2D resolves (at least one dynamic body).
// - An end of contact caused outside the step (a collider or body disabled) is delivered with the next step's
//   contacts. An object destroyed at the end of a frame cannot be named later, so what is queued then is
//   delivered at once, while it still exists; it hears nothing itself. Unloading a scene delivers nothing.
// - A beginning is no longer delivered, to either side, once either side's activation changed since it was
//   queued (including by a callback earlier in the same delivery): its object, or an object above it, was
//   deactivated, or returned to its pool and taken again (activated anew, or moved out from under an inactive
//   parent). So two listeners cannot both take the same ball in one step. A side that never heard a
//   beginning hears no end of it.
// - An end still arrives, once, at each side that heard the beginning and is still where it was; a side that
//   itself left hears nothing.
// - At time scale 0 no step runs and nothing is delivered.
#pragma once

#include "runtime/core/math_types.h"

namespace runtime {

class Collider2D;
class Rigidbody2D;

// A solid contact as one side sees it: `collider` is the other side's, `otherCollider` is this side's.
struct Collision2D {
  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // the other side's body, null for a bare static collider
  Vec2 point;                        // a contact point in world space (zero for an end of contact)
  Vec2 normal;                       // from this side towards the other
  Vec2 relativeVelocity;             // other side's velocity minus this side's
};

class ContactListener {
 public:
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

 protected:
  ContactListener() = default;
  ~ContactListener() = default;
};

}  // namespace runtime
