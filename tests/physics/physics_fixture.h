// A small world for physics tests: an engine with the physics system, body makers and a contact journal.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/core/type_builder.h"
#include "runtime/physics/box_collider_2d.h"
#include "runtime/physics/circle_collider_2d.h"
#include "runtime/physics/contact_listener.h"
#include "runtime/physics/physics_system.h"
#include "runtime/physics/rigidbody_2d.h"

namespace runtime::testing {

// Writes "Self enter Other" style lines for every contact its object hears.
class ContactJournal : public runtime::Component, public runtime::ContactListener {
 public:
  static void Describe(runtime::TypeBuilder<ContactJournal>& type);

  // Not owned. While it is null no line is written, but onEnter still runs and lastCollision is
  // still kept.
  std::vector<std::string>* journal = nullptr;
  // Runs after the line is written, to act from inside the delivery.
  std::function<void(ContactJournal& self, runtime::Collider2D& other)> onEnter;

  void OnTriggerEnter2D(runtime::Collider2D& other) override {
    Write("trigger-enter", other);
    if (onEnter) onEnter(*this, other);
  }
  void OnTriggerExit2D(runtime::Collider2D& other) override { Write("trigger-exit", other); }
  // The collision is copied before onEnter runs, so the hook can already read self.lastCollision.
  // The collider pointer is dereferenced without a check, so a delivered collision must carry one.
  void OnCollisionEnter2D(const runtime::Collision2D& collision) override {
    Write("collision-enter", *collision.collider);
    lastCollision = collision;
    if (onEnter) onEnter(*this, *collision.collider);
  }
  void OnCollisionExit2D(const runtime::Collision2D& collision) override {
    Write("collision-exit", *collision.collider);
  }

  // Holds the latest enter only. An exit leaves it as it was, so it can still be read after the
  // contact has ended.
  runtime::Collision2D lastCollision;

 private:
  // For objects named A and B a line reads "A trigger-enter B", with the listening object first.
  void Write(const char* what, runtime::Collider2D& other) {
    if (journal != nullptr) journal->push_back(Object().Name() + " " + what + " " + other.Object().Name());
  }
};

class PhysicsWorld {
 public:
  PhysicsWorld() {
    // The engine takes ownership of the system, and physics is only a borrowed pointer that is
    // valid as long as the engine lives.
    physics = engine.AddSystem(std::make_unique<runtime::PhysicsSystem>());
    physics->SetGravity({0, 0});
    engine.SetLayerNames({"Default", "Ball", "Enemy", "Prop", "Item", "Player"});
  }

  struct Made {
    runtime::GameObject* object = nullptr;
    runtime::Rigidbody2D* body = nullptr;  // null for a bare collider
    runtime::Collider2D* collider = nullptr;
    ContactJournal* listener = nullptr;
  };

  // Make casts these by number to Rigidbody2D::BodyType, so the first three must keep the order of
  // that enum. None has no counterpart and is tested before the cast.
  enum class Body : int32_t { Dynamic, Kinematic, Static, None };

  // Activation comes last, once the layer, body, radius, trigger flag and journal are set, so that
  // the object does not go live half configured. The layer must be one of the names given in the
  // constructor.
  Made Make(const std::string& name, runtime::Vec2 at, Body body, bool trigger, float radius = 0.5f,
            const std::string& layer = "Default") {
    Made made;
    made.object = engine.CreateObject(name, nullptr, false);
    made.object->GetTransform().SetPosition(at);
    made.object->SetLayer(engine.LayerIndex(layer));
    if (body != Body::None) {
      made.body = made.object->AddComponent<runtime::Rigidbody2D>();
      made.body->SetBodyType(static_cast<runtime::Rigidbody2D::BodyType>(static_cast<int32_t>(body)));
      made.body->SetGravityScale(0);
    }
    auto* circle = made.object->AddComponent<runtime::CircleCollider2D>();
    circle->SetRadius(radius);
    circle->SetIsTrigger(trigger);
    made.collider = circle;
    made.listener = made.object->AddComponent<ContactJournal>();
    made.listener->journal = &journal;
    made.object->SetActive(true);
    return made;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Frame(20000);
  }

  std::vector<std::string> journal;  // outlives the engine, whose teardown may still write to it
  runtime::Engine engine;
  runtime::PhysicsSystem* physics = nullptr;
};

}  // namespace runtime::testing
