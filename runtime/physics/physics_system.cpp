// The physics step: moves queued by the game, the Box2D step, poses written back, and contacts delivered.
#include "runtime/physics/physics_system.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "runtime/core/component_cast.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/physics/collider_2d.h"
#include "runtime/physics/contact_listener.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/rigidbody_2d.h"

namespace runtime {
namespace {

// Steps a Box2D world and turns what happens in it into callbacks on game components. Each fixed
// step refreshes filters and lets bodies prepare, runs Box2D, writes poses back, searches for
// trigger pairs Box2D does not report, then delivers. Contacts from both sources meet in queue_,
// because callbacks must not run while the world is locked; Deliver drains it one side at a time.
// Queued contacts hold handles and activation serials, so objects that were destroyed or re-placed
// in the meantime are noticed. The layer matrix feeds the filter bits that both Box2D and the pair
// search obey.
Collider2D* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer); }

// Both sides must accept each other. With categories 2 (layer 1) and 8 (layer 3), the first mask
// needs bit 8 and the second needs bit 2.
bool FiltersPass(const b2Filter& a, const b2Filter& b) {
  return (a.maskBits & b.categoryBits) != 0 && (a.categoryBits & b.maskBits) != 0;
}

// The order of the arguments matters: ids 3 and 7 give 3 in the high half and 7 in the low, a
// different key from 7 and 3. Own pairs put the lower id first; the unheard list puts the hearing
// side first.
uint64_t PairKey(const Collider2D& a, const Collider2D& b) { return (static_cast<uint64_t>(a.Id()) << 32) | b.Id(); }

Vec2 ToVec(const b2Vec2& v) { return {v.x, v.y}; }

// Velocity of the body's material at a world point, so spin counts as well as linear motion. A
// collider without a fixture reads as still.
Vec2 VelocityOf(const Collider2D& collider, Vec2 point) {
  const b2Fixture* fixture = collider.Fixture();
  if (fixture == nullptr) return {};
  return ToVec(fixture->GetBody()->GetLinearVelocityFromWorldPoint(b2Vec2(point.x, point.y)));
}

// Still the same placement of the same object as when the contact was queued.
bool SameActivation(const Collider2D& collider, uint32_t serial) {
  const GameObject& object = collider.Object();
  return !object.IsDestroyed() && object.ActivationSerial() == serial && object.ActiveInHierarchy();
}

// Collects fixtures whose broad-phase box meets a query box.
class FixtureCollector : public b2QueryCallback {
 public:
  explicit FixtureCollector(std::vector<b2Fixture*>& out) : out_(out) {}
  // Returning true keeps the query going; false would end it at the first fixture.
  bool ReportFixture(b2Fixture* fixture) override {
    out_.push_back(fixture);
    return true;
  }

 private:
  std::vector<b2Fixture*>& out_;
};

}  // namespace

PhysicsSystem::Box2D::Box2D(PhysicsSystem& owner) : system(owner), world(b2Vec2(0, -9.81f)) {
  // Resting golf balls must still meet what walks into them, so nothing sleeps.
  world.SetAllowSleeping(false);
  world.SetContactListener(this);
}

// The world member is destroyed after this body runs, so the listener is detached first and
// teardown cannot call back into it.
PhysicsSystem::Box2D::~Box2D() { world.SetContactListener(nullptr); }

PhysicsSystem::PhysicsSystem() : box2d_(std::make_unique<Box2D>(*this)) {
  // Fills the matrix before any collider can ask for its mask bits; the member itself starts as
  // all zeros, which would let nothing collide.
  ResetCollisionMatrix();
  // A round fills the field as it goes: room for a full field keeps each new peak of live bodies from allocating.
  bodies_.Reserve(kBodyRoom);
  colliders_.Reserve(kBodyRoom);
  queue_.reserve(kContactRoom);
  delivering_.reserve(kContactRoom);
  scratchPairs_.reserve(kContactRoom);
  unheard_.reserve(kContactRoom);
  WarmBroadPhase();
}

void PhysicsSystem::WarmBroadPhase() {
  // Box2D's broad-phase tree doubles its node array when a new peak of fixtures needs room, mid-round. Making and
  // dropping a crowded field's worth of fixtures on a body of its own, before the game makes any, grows it once
  // up front; nothing of them is left in the world.
  b2BodyDef def;
  def.type = b2_staticBody;
  b2Body* body = box2d_->world.CreateBody(&def);
  b2CircleShape circle;
  circle.m_radius = 0.1f;
  b2FixtureDef fixture;
  fixture.shape = &circle;
  fixture.isSensor = true;
  // Neighbours overlap (a crowded field's pairs), so the broad phase's pair list grows too when the world looks
  // for new contacts; fixtures of one body never make a contact, and a step of no time moves nothing.
  const int32_t side = 32;
  for (int32_t i = 0; i < static_cast<int32_t>(kBodyRoom); ++i) {
    // Lays the circles out 32 to a row: index 33 lands at column 1, row 1, which is (0.15, 0.15).
    // A spacing of 0.15 is less than the 0.2 diameter, hence the overlaps.
    circle.m_p.Set(0.15f * static_cast<float>(i % side), 0.15f * static_cast<float>(i / side));
    body->CreateFixture(&fixture);
  }
  box2d_->world.Step(0, velocityIterations_, positionIterations_);
  box2d_->world.DestroyBody(body);
}

PhysicsSystem::~PhysicsSystem() {
  // Components that outlive the world (an engine torn down out of order) must not touch it again.
  for (Rigidbody2D* body : bodies_) {
    body->body_ = nullptr;
    body->system_ = nullptr;
  }
  bodies_.Clear();
  for (Collider2D* collider : colliders_) {
    collider->fixture_ = nullptr;
    collider->ownBody_ = nullptr;
    collider->attached_ = nullptr;
    collider->system_ = nullptr;
  }
  colliders_.Clear();
  // Freed last: destroying the world frees its bodies and fixtures, and by now no component still
  // points at one.
  box2d_.reset();
}

PhysicsSystem* PhysicsSystem::Current() {
  Engine* engine = Engine::CurrentOrNull();
  return engine != nullptr ? engine->GetSystem<PhysicsSystem>() : nullptr;
}

Vec2 PhysicsSystem::Gravity() const { return ToVec(box2d_->world.GetGravity()); }

void PhysicsSystem::SetGravity(Vec2 gravity) { box2d_->world.SetGravity(b2Vec2(gravity.x, gravity.y)); }

// Clamped so a step always solves at least once and cannot be made arbitrarily slow: (0, 500)
// becomes (1, 100).
void PhysicsSystem::SetIterations(int32_t velocity, int32_t position) {
  velocityIterations_ = std::clamp(velocity, 1, 100);
  positionIterations_ = std::clamp(position, 1, 100);
}

void PhysicsSystem::SetLayerCollision(int32_t layerA, int32_t layerB, bool collide) {
  if (layerA < 0 || layerA >= kMaxLayers || layerB < 0 || layerB >= kMaxLayers) {
    Log::Error(fmt::format("Physics: layers {} and {} are beyond the {} physics layers; matrix unchanged", layerA,
                           layerB, kMaxLayers));
    return;
  }
  // For layers 2 and 5 these are 4 and 32. Turning the pair off clears 32 in row 2 and 4 in row 5;
  // writing both rows is what keeps the matrix symmetric.
  const auto bitA = static_cast<uint16_t>(1u << layerA);
  const auto bitB = static_cast<uint16_t>(1u << layerB);
  if (collide) {
    matrix_[layerA] |= bitB;
    matrix_[layerB] |= bitA;
  } else {
    matrix_[layerA] &= static_cast<uint16_t>(~bitB);
    matrix_[layerB] &= static_cast<uint16_t>(~bitA);
  }
  // Colliders that already exist carry a copy of the old bits in their filters, so a matrix change
  // has to be pushed to them.
  RefilterAll();
}

// Reading one direction is enough because SetLayerCollision writes both rows.
bool PhysicsSystem::LayersCollide(int32_t layerA, int32_t layerB) const {
  return (MaskBits(layerA) & CategoryBits(layerB)) != 0;
}

void PhysicsSystem::ResetCollisionMatrix() {
  matrix_.fill(0xFFFF);
  RefilterAll();
}

// A layer outside 0 to 15 falls back to layer 0, so layer 20 gives bit 1. MaskBits falls back the
// same way, which keeps category and mask consistent.
uint16_t PhysicsSystem::CategoryBits(int32_t layer) const {
  return static_cast<uint16_t>(1u << (layer >= 0 && layer < kMaxLayers ? layer : 0));
}

uint16_t PhysicsSystem::MaskBits(int32_t layer) const { return matrix_[layer >= 0 && layer < kMaxLayers ? layer : 0]; }

void PhysicsSystem::RefilterAll() {
  for (Collider2D* collider : colliders_) collider->RefreshFilter();
}

void PhysicsSystem::AddBody(Rigidbody2D& body) { bodies_.Add(body); }

void PhysicsSystem::RemoveBody(Rigidbody2D& body) { bodies_.SwapRemove(body); }

void PhysicsSystem::AddCollider(Collider2D& collider) { colliders_.Add(collider); }

void PhysicsSystem::RemoveCollider(Collider2D& collider) { colliders_.SwapRemove(collider); }

// Velocities are read here rather than at delivery, because by then the solver has changed them.
// The serials record which activation of each object the contact belongs to. Both colliders must
// be alive, since their objects are read.
void PhysicsSystem::Queue(ContactKind kind, Collider2D& a, Collider2D& b, Vec2 point, Vec2 normal) {
  QueuedContact contact;
  contact.kind = kind;
  contact.a = Handle<Collider2D>(&a);
  contact.b = Handle<Collider2D>(&b);
  contact.serialA = a.Object().ActivationSerial();
  contact.serialB = b.Object().ActivationSerial();
  contact.point = point;
  contact.normal = normal;
  contact.velocityA = VelocityOf(a, point);
  contact.velocityB = VelocityOf(b, point);
  queue_.push_back(std::move(contact));
  ++queued_;
}

void PhysicsSystem::Box2D::Queue(b2Contact& contact, bool begin) {
  Collider2D* a = ColliderOf(contact.GetFixtureA());
  Collider2D* b = ColliderOf(contact.GetFixtureB());
  // Fixtures made without user data, such as those of the warm-up, belong to no collider and are
  // not reported.
  if (a == nullptr || b == nullptr) return;
  // One sensor is enough to make the pair a trigger, which carries no point or normal.
  if (contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor()) {
    system.Queue(begin ? ContactKind::TriggerEnter : ContactKind::TriggerExit, *a, *b);
    return;
  }
  if (!begin) {
    system.Queue(ContactKind::CollisionExit, *a, *b);
    return;
  }
  b2WorldManifold manifold;
  contact.GetWorldManifold(&manifold);
  // The world manifold does not hold its own point count, so it comes from the local one. With two
  // points only the first is passed on.
  const int32_t points = contact.GetManifold()->pointCount;
  const Vec2 point = points > 0 ? ToVec(manifold.points[0]) : Vec2{};
  system.Queue(ContactKind::CollisionEnter, *a, *b, point, ToVec(manifold.normal));
}

// Own pairs hold raw pointers, so this must run while the collider and its partners are still
// alive. Pairs that stay are packed to the front in order: for (1,2), (1,5), (3,5) with 5 leaving,
// one is kept and two ends are queued. Keeping the order matters because FindOwnPairs expects a
// sorted list.
void PhysicsSystem::ColliderLeaving(Collider2D& collider) {
  if (ownPairs_.empty()) return;
  size_t kept = 0;
  for (const OwnPair& pair : ownPairs_) {
    if (pair.a == &collider || pair.b == &collider) {
      Queue(ContactKind::TriggerExit, *pair.a, *pair.b);
    } else {
      ownPairs_[kept++] = pair;
    }
  }
  ownPairs_.resize(kept);
}

void PhysicsSystem::OnFixedStep(float fixedDeltaTime) {
  // A step of no time does nothing at all, so contacts already queued stay queued.
  if (fixedDeltaTime <= 0) return;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point begin = Clock::now();
  // Runs before the world steps, so a layer changed on the object since the last step filters
  // correctly in this one, and a collider with a body of its own is where its parent has moved.
  for (size_t i = 0; i < colliders_.Size(); ++i) {
    Collider2D* collider = colliders_[i];
    if (collider->layer_ != collider->Object().Layer()) collider->RefreshFilter();
    if (collider->ownBody_ != nullptr) collider->FollowParent();
  }
  for (size_t i = 0; i < bodies_.Size(); ++i) bodies_[i]->BeforeStep(fixedDeltaTime);

  // Raised only around the step, where Box2D's world is locked; DeliverBeforeDestruction checks it
  // so that no callback runs in there.
  stepping_ = true;
  const Clock::time_point stepBegin = Clock::now();
  box2d_->world.Step(fixedDeltaTime, velocityIterations_, positionIterations_);
  box2dStepNanos_ += std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - stepBegin).count();
  stepping_ = false;

  // Marks the transform changes made by AfterStep as the system's own, so that bodies do not
  // answer them as teleports.
  writingTransforms_ = true;
  for (size_t i = 0; i < bodies_.Size(); ++i) bodies_[i]->AfterStep();
  writingTransforms_ = false;

  // The search needs the poses the step has just produced, and delivery comes last so that
  // callbacks meet an unlocked world and find both kinds of contact in one queue.
  FindOwnPairs();
  Deliver();
  fixedStepNanos_ += std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - begin).count();
}

// Rebuilds the full set of touching own pairs, then compares it with the previous step's set to
// queue only the changes.
void PhysicsSystem::FindOwnPairs() {
  scratchPairs_.clear();
  auto& found = box2d_->scratchFixtures;
  found.clear();
  FixtureCollector collector(found);
  for (Collider2D* collider : colliders_) {
    b2Fixture* fixture = collider->fixture_;
    if (fixture == nullptr) continue;
    b2Body* body = fixture->GetBody();
    // Scans start from kinematic bodies only, so a kinematic and static pair is found from its
    // kinematic side and two static bodies are not examined.
    if (body->GetType() != b2_kinematicBody) continue;
    found.clear();
    box2d_->world.QueryAABB(&collector, fixture->GetAABB(0));
    for (b2Fixture* otherFixture : found) {
      Collider2D* other = ColliderOf(otherFixture);
      b2Body* otherBody = otherFixture->GetBody();
      // Pairs with a dynamic body are left out because Box2D reports those itself; including them
      // would deliver them twice.
      if (other == nullptr || otherBody == body || otherBody->GetType() == b2_dynamicBody) continue;
      // Two kinematic bodies: the scan from the one with the lower id reports the pair.
      if (otherBody->GetType() == b2_kinematicBody && other->Id() < collider->Id()) continue;
      if (!fixture->IsSensor() && !otherFixture->IsSensor()) continue;
      if (!FiltersPass(fixture->GetFilterData(), otherFixture->GetFilterData())) continue;
      // The box query yields candidates only; this tests the actual shapes.
      if (!b2TestOverlap(fixture->GetShape(), 0, otherFixture->GetShape(), 0, body->GetTransform(),
                         otherBody->GetTransform())) {
        continue;
      }
      OwnPair pair;
      // Lower id first, whichever side scanned, so the key stays the same from step to step: a
      // kinematic 9 over a static 4 is stored as (4, 9).
      pair.a = collider->Id() < other->Id() ? collider : other;
      pair.b = pair.a == collider ? other : collider;
      pair.key = PairKey(*pair.a, *pair.b);
      scratchPairs_.push_back(pair);
    }
  }
  // Sorting brings equal keys together for unique and gives the walk below its order.
  std::sort(scratchPairs_.begin(), scratchPairs_.end());
  scratchPairs_.erase(std::unique(scratchPairs_.begin(), scratchPairs_.end(),
                                  [](const OwnPair& x, const OwnPair& y) { return x.key == y.key; }),
                      scratchPairs_.end());

  // Both lists are sorted by key: one walk finds the pairs that began and the ones that ended.
  size_t oldAt = 0;
  size_t newAt = 0;
  while (oldAt < ownPairs_.size() || newAt < scratchPairs_.size()) {
    // The end checks come first so neither list is indexed past its end. With old keys 10, 20 and
    // new keys 20, 30, the walk queues an exit for 10, nothing for 20 and an enter for 30.
    if (newAt == scratchPairs_.size() ||
        (oldAt < ownPairs_.size() && ownPairs_[oldAt].key < scratchPairs_[newAt].key)) {
      Queue(ContactKind::TriggerExit, *ownPairs_[oldAt].a, *ownPairs_[oldAt].b);
      ++oldAt;
    } else if (oldAt == ownPairs_.size() || scratchPairs_[newAt].key < ownPairs_[oldAt].key) {
      Queue(ContactKind::TriggerEnter, *scratchPairs_[newAt].a, *scratchPairs_[newAt].b);
      ++newAt;
    } else {
      ++oldAt;
      ++newAt;
    }
  }
  // The new set becomes the one to compare with next time, and the old storage is reused as
  // scratch.
  ownPairs_.swap(scratchPairs_);
}

void PhysicsSystem::DeliverBeforeDestruction() {
  // frameTail_ limits this to the end of a frame. Inside the step the world is locked, and inside
  // a delivery the running pass already drains the queue.
  if (frameTail_ && !stepping_ && !deliveringNow_) Deliver();
}

void PhysicsSystem::Deliver() {
  // Callbacks may end more contacts (a ball returned to its pool): those are delivered in the same pass, up to
  // a bound so two callbacks that keep re-enabling each other cannot hold the frame.
  if (deliveringNow_) return;
  deliveringNow_ = true;
  for (int32_t round = 0; round < 8 && !queue_.empty(); ++round) {
    // Callbacks add to queue_ while this loop reads delivering_, so the vector being walked is
    // never reallocated. Whatever is still queued after eight rounds waits for the next delivery.
    delivering_.swap(queue_);
    for (const QueuedContact& contact : delivering_) {
      DeliverSide(contact, true);
      DeliverSide(contact, false);
    }
    delivering_.clear();
  }
  deliveringNow_ = false;
}

// Tells one collider of the pair about the contact; self is the side that hears and other is the
// one it is told about.
void PhysicsSystem::DeliverSide(const QueuedContact& contact, bool sideA) {
  Collider2D* self = sideA ? contact.a.Get() : contact.b.Get();
  Collider2D* other = sideA ? contact.b.Get() : contact.a.Get();
  // Once either collider is destroyed there is nothing to name in the callback, so neither side is
  // told.
  if (self == nullptr || other == nullptr) return;
  const uint32_t selfSerial = sideA ? contact.serialA : contact.serialB;
  const uint32_t otherSerial = sideA ? contact.serialB : contact.serialA;
  const bool begins = contact.kind == ContactKind::TriggerEnter || contact.kind == ContactKind::CollisionEnter;

  // An end is still told to the side that stays; a beginning needs both sides where they were.
  auto stillValid = [&] {
    if (!SameActivation(*self, selfSerial)) return false;
    if (!begins) return true;
    return SameActivation(*other, otherSerial) && self->IsActiveAndEnabled() && other->IsActiveAndEnabled();
  };
  const uint64_t sideKey = PairKey(*self, *other);
  const auto unheard = std::find(unheard_.begin(), unheard_.end(), sideKey);
  // This end matches a beginning that self never heard; the mark is used up so the next beginning
  // and end count normally.
  if (!begins && unheard != unheard_.end()) {
    unheard_.erase(unheard);
    return;
  }
  if (!stillValid()) {
    // A side that stays but never heard the beginning must not hear the end either.
    if (begins && unheard == unheard_.end() && SameActivation(*self, selfSerial)) unheard_.push_back(sideKey);
    return;
  }
  // This beginning will be heard, so a mark left by an earlier one must not swallow its end.
  if (begins && unheard != unheard_.end()) unheard_.erase(unheard);

  Collision2D collision;
  const bool solid = contact.kind == ContactKind::CollisionEnter || contact.kind == ContactKind::CollisionExit;
  if (solid) {
    collision.collider = other;
    collision.otherCollider = self;
    collision.rigidbody = other->AttachedRigidbody();
    collision.point = contact.point;
    // The stored normal points from a to b, so flipping it for b makes it point from self to other
    // on both sides.
    collision.normal = sideA ? contact.normal : -contact.normal;
    // Always other minus self: with a moving at (3, 0) and b still, a is told (-3, 0) and b is
    // told (3, 0).
    collision.relativeVelocity = sideA ? contact.velocityB - contact.velocityA : contact.velocityA - contact.velocityB;
  }

  Engine& engine = Engine::Current();
  GameObject* targets[2] = {&self->Object(), nullptr};
  // A collider on a child object also reports to the object carrying its body; when both are the
  // same object it is listed once, so listeners are not called twice.
  if (Rigidbody2D* body = self->AttachedRigidbody(); body != nullptr && &body->Object() != targets[0]) {
    targets[1] = &body->Object();
  }
  for (GameObject* target : targets) {
    if (target == nullptr) continue;
    const ObjectHandle targetHandle = target->Handle();
    // Indexed, with the size read again each turn, because a callback may add or remove components
    // and invalidate iterators.
    for (size_t i = 0; i < target->Components().size(); ++i) {
      Component* component = target->Components()[i].get();
      auto* listener = ComponentCast<ContactListener>(component);
      if (listener == nullptr || !component->IsActiveAndEnabled()) continue;
      switch (contact.kind) {
        case ContactKind::TriggerEnter:
          engine.Invoke(component, "OnTriggerEnter2D", [&] { listener->OnTriggerEnter2D(*other); });
          break;
        case ContactKind::TriggerExit:
          engine.Invoke(component, "OnTriggerExit2D", [&] { listener->OnTriggerExit2D(*other); });
          break;
        case ContactKind::CollisionEnter:
          engine.Invoke(component, "OnCollisionEnter2D", [&] { listener->OnCollisionEnter2D(collision); });
          break;
        case ContactKind::CollisionExit:
          engine.Invoke(component, "OnCollisionExit2D", [&] { listener->OnCollisionExit2D(collision); });
          break;
      }
      ++delivered_;
      // The callback may have sent either object away, or destroyed one outright.
      if (engine.Resolve(targetHandle) == nullptr || contact.a.Get() == nullptr || contact.b.Get() == nullptr) return;
      // Must follow the handle checks, because it dereferences self and other. It stops the
      // remaining listeners from hearing a contact that an earlier callback has made stale.
      if (!stillValid()) return;
    }
  }
}

void PhysicsSystem::OverlapCircle(Vec2 center, float radius, int32_t layerMask, std::vector<Collider2D*>& out) {
  // Written as a negation so that a NaN radius is turned away along with zero and negative ones.
  if (!(radius > 0)) return;
  b2CircleShape circle;
  circle.m_radius = radius;
  const b2Transform at(b2Vec2(center.x, center.y), b2Rot(0));
  b2AABB box;
  box.lowerBound.Set(center.x - radius, center.y - radius);
  box.upperBound.Set(center.x + radius, center.y + radius);
  auto& found = box2d_->scratchFixtures;
  found.clear();
  FixtureCollector collector(found);
  box2d_->world.QueryAABB(&collector, box);
  // Entries already in out belong to the caller; only those from here on are sorted.
  const size_t first = out.size();
  for (b2Fixture* fixture : found) {
    Collider2D* collider = ColliderOf(fixture);
    if (collider == nullptr) continue;
    const int32_t layer = collider->Object().Layer();
    // The range check keeps the shift defined, and the unsigned cast lets bit 31 work. A mask of 5
    // admits layers 0 and 2.
    if (layer < 0 || layer >= 32 || (static_cast<uint32_t>(layerMask) & (1u << layer)) == 0) continue;
    if (!b2TestOverlap(&circle, 0, fixture->GetShape(), 0, at, fixture->GetBody()->GetTransform())) continue;
    out.push_back(collider);
  }
  // The broad-phase tree returns fixtures in an order that depends on its shape, so sorting by id
  // makes the result repeatable.
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
            [](const Collider2D* x, const Collider2D* y) { return x->Id() < y->Id(); });
}

}  // namespace runtime
