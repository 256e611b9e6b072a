// The Box2D side of the physics system, for the physics module's own sources: the game never includes it.
#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "runtime/physics/physics_system.h"

namespace runtime {

struct PhysicsSystem::Box2D : public b2ContactListener {
  explicit Box2D(PhysicsSystem& owner);
  ~Box2D() override;
  Box2D(const Box2D&) = delete;
  Box2D& operator=(const Box2D&) = delete;

  // Box2D reports inside its step, when the world is locked: contacts are queued and delivered after it.
  void BeginContact(b2Contact* contact) override { Queue(*contact, true); }
  void EndContact(b2Contact* contact) override { Queue(*contact, false); }
  void Queue(b2Contact& contact, bool begin);

  PhysicsSystem& system;
  b2World world;
  std::vector<b2Fixture*> scratchFixtures;  // kept between queries so they allocate nothing
};

}  // namespace runtime
