// The engine's 2D physics service: the Box2D world, the layer collision matrix, the step and contact delivery.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/engine.h"
#include "runtime/core/math_types.h"
#include "runtime/core/slot_list.h"

namespace runtime {

class Collider2D;
class Rigidbody2D;

class PhysicsSystem : public System {
 public:
  // Box2D's filter bits are 16 wide: layers 16 and up collide as Default does.
  static constexpr int32_t kMaxLayers = 16;

  PhysicsSystem();
  ~PhysicsSystem() override;

  // The current engine's physics system, or null when none is installed.
  static PhysicsSystem* Current();

  // The Box2D world and its contact relay, opaque outside the physics module (see physics_world.h), so no
  // Box2D type reaches a header the game includes.
  struct Box2D;
  Box2D& Native() { return *box2d_; }
  Vec2 Gravity() const;
  void SetGravity(Vec2 gravity);
  void SetIterations(int32_t velocity, int32_t position);

  // The matrix is symmetric; every pair collides until told otherwise.
  void SetLayerCollision(int32_t layerA, int32_t layerB, bool collide);
  bool LayersCollide(int32_t layerA, int32_t layerB) const;
  void ResetCollisionMatrix();
  // Box2D's category and mask bits for an object layer.
  uint16_t CategoryBits(int32_t layer) const;
  uint16_t MaskBits(int32_t layer) const;

  // Every enabled collider (triggers included) whose shape overlaps the circle and whose object's layer is in
  // `layerMask` (bit i for layer i), in the order the colliders were made. Appends to `out`.
  void OverlapCircle(Vec2 center, float radius, int32_t layerMask, std::vector<Collider2D*>& out);

  void OnFixedStep(float fixedDeltaTime) override;
  void OnTweens() override { frameTail_ = true; }
  void OnEndOfFrame() override { frameTail_ = false; }

  // True while the system writes stepped poses back to transforms, so bodies do not take them as teleports.
  bool WritingTransforms() const { return writingTransforms_; }
  // True inside the Box2D step, when the world is locked.
  bool Stepping() const { return stepping_; }

  // Book-keeping of the components; called by them.
  void AddBody(Rigidbody2D& body);
  void RemoveBody(Rigidbody2D& body);
  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);
  void RefilterAll();

  // Queues the ends of every pair this system tracks itself that involves the collider.
  void ColliderLeaving(Collider2D& collider);
  // An object being destroyed cannot be named to its partners later: what is queued is delivered now, when
  // that is the end-of-frame destruction (never while a scene or the engine is torn down).
  void DeliverBeforeDestruction();

  // For tests and the benchmark: contacts delivered so far (to each listening component), and the beginnings and
  // ends of contacts found so far, heard by anyone or not.
  uint64_t DeliveredContacts() const { return delivered_; }
  uint64_t QueuedContacts() const { return queued_; }
  // For the round benchmark: nanoseconds spent so far in whole fixed steps (poses in, the Box2D step, poses out,
  // pair search, contact delivery with the game's callbacks) and in the Box2D step alone.
  int64_t FixedStepNanos() const { return fixedStepNanos_; }
  int64_t Box2DStepNanos() const { return box2dStepNanos_; }
  int32_t VelocityIterations() const { return velocityIterations_; }
  int32_t PositionIterations() const { return positionIterations_; }

 private:
  enum class ContactKind : int32_t { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };

  struct QueuedContact {
    ContactKind kind = ContactKind::TriggerEnter;
    Handle<Collider2D> a;
    Handle<Collider2D> b;
    uint32_t serialA = 0;
    uint32_t serialB = 0;
    Vec2 point;
    Vec2 normal;  // from a towards b
    Vec2 velocityA;
    Vec2 velocityB;
  };

  // A trigger pair between two bodies neither of which is dynamic, which Box2D does not report.
  struct OwnPair {
    uint64_t key = 0;
    Collider2D* a = nullptr;  // the one with the lower id
    Collider2D* b = nullptr;
    bool operator<(const OwnPair& other) const { return key < other.key; }
  };

  void Queue(ContactKind kind, Collider2D& a, Collider2D& b, Vec2 point = {}, Vec2 normal = {});
  void FindOwnPairs();
  void WarmBroadPhase();
  void Deliver();
  void DeliverSide(const QueuedContact& contact, bool sideA);

  std::unique_ptr<Box2D> box2d_;
  int32_t velocityIterations_ = 8;
  int32_t positionIterations_ = 3;
  std::array<uint16_t, kMaxLayers> matrix_{};

  static constexpr size_t kBodyRoom = 512;
  // Contacts queued in one step before delivery: a crowded step stays within it.
  static constexpr size_t kContactRoom = 512;
  SlotList<Rigidbody2D> bodies_;
  SlotList<Collider2D> colliders_;
  std::vector<QueuedContact> queue_;
  std::vector<QueuedContact> delivering_;
  std::vector<OwnPair> ownPairs_;
  std::vector<OwnPair> scratchPairs_;
  // (hearing side's id, other side's id) of beginnings that were dropped, so their ends are dropped too.
  std::vector<uint64_t> unheard_;
  bool writingTransforms_ = false;
  bool stepping_ = false;
  bool deliveringNow_ = false;
  bool frameTail_ = false;  // from the tweens to the end of the frame, which holds the destruction
  int64_t fixedStepNanos_ = 0;
  int64_t box2dStepNanos_ = 0;
  uint64_t delivered_ = 0;
  uint64_t queued_ = 0;
};

}  // namespace runtime
