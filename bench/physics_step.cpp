// The physics step through our wrapper against the bare Box2D step for the same 1,000 bodies, in one run.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/physics/box_collider_2d.h"
#include "runtime/physics/circle_collider_2d.h"
#include "runtime/physics/contact_listener.h"
#include "runtime/physics/physics_system.h"
#include "runtime/physics/rigidbody_2d.h"

namespace {

// The field: balls with a solid core and a wider trigger, bouncing between four walls, plus a few flags.
constexpr int kBodies = 1000;
// Half extents of the open field, which is 30 by 20 units. The walls are placed half a unit
// further out, so their inner faces lie exactly at 15 and 10.
constexpr float kHalfWidth = 15;
constexpr float kHalfHeight = 10;
// Two cores collide at a centre distance of 0.24, while two triggers already overlap at 0.5. Most
// meetings therefore yield trigger events without a bounce.
constexpr float kCore = 0.12f;
constexpr float kTrigger = 0.25f;
constexpr int kFlags = 12;

struct Placement {
  b2Vec2 position;
  b2Vec2 velocity;
};

// The fixed seed gives every call the same list, so the wrapper and the bare world start from
// identical positions and velocities. The margin of 1 keeps each ball, trigger included, clear of
// the walls at the start.
std::vector<Placement> Placements() {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(-kHalfWidth + 1, kHalfWidth - 1);
  std::uniform_real_distribution<float> y(-kHalfHeight + 1, kHalfHeight - 1);
  std::uniform_real_distribution<float> v(-4, 4);
  std::vector<Placement> placements(kBodies);
  // Braced initialisers are evaluated left to right, so the draws go x, y, then the two velocity
  // parts. Function arguments would not guarantee that order.
  for (auto& each : placements) each = {{x(random), y(random)}, {v(random), v(random)}};
  return placements;
}

// Flags stand 2.2 apart and alternate between the upper and lower half: flag 0 is at (-12, 4),
// flag 1 at (-9.8, -4), and flag 11 at (12.2, -4), still inside the walls.
b2Vec2 FlagAt(int i) { return {-12.0f + 2.2f * static_cast<float>(i), (i % 2 == 0) ? 4.0f : -4.0f}; }

// What a game component does with a contact: look at the other side and count.
class Counter : public runtime::Component, public runtime::ContactListener {
 public:
  // Adding 1 for a trigger and 2 for a solid collider forces a read of the other side, so seen is
  // a work total rather than a number of contacts.
  void OnTriggerEnter2D(runtime::Collider2D& other) override { seen += other.IsTrigger() ? 1 : 2; }
  void OnTriggerExit2D(runtime::Collider2D&) override { ++seen; }
  void OnCollisionEnter2D(const runtime::Collision2D&) override { ++seen; }
  int64_t seen = 0;
};

// Setup must stay in step with BareWorld: a change to a radius, wall, flag or material in one
// world has to be made in the other, or the ratio compares different simulations.
struct WrapperWorld {
  WrapperWorld() {
    physics = engine.AddSystem(std::make_unique<runtime::PhysicsSystem>());
    physics->SetGravity({0, 0});
    const auto placements = Placements();
    for (const Placement& each : placements) {
      // The ball is created with false and activated only after its body, both colliders and the
      // counter are configured. Walls and flags follow the same order.
      runtime::GameObject* ball = engine.CreateObject("Ball", nullptr, false);
      ball->GetTransform().SetPosition(runtime::Vec3(each.position.x, each.position.y, 0));
      auto* body = ball->AddComponent<runtime::Rigidbody2D>();
      body->SetGravityScale(0);
      body->SetFixedRotation(true);
      body->SetVelocity({each.velocity.x, each.velocity.y});
      auto* core = ball->AddComponent<runtime::CircleCollider2D>();
      core->SetRadius(kCore);
      auto* trigger = ball->AddComponent<runtime::CircleCollider2D>();
      trigger->SetRadius(kTrigger);
      trigger->SetIsTrigger(true);
      ball->AddComponent<Counter>();
      ball->SetActive(true);
    }
    // Each row is a centre and a full size. The top wall is centred at y = 10.5 and 1 high, so its
    // inner face is at 10. Its width of 32 overlaps the side walls and closes the corners.
    const runtime::Vec2 walls[4][2] = {{{0, kHalfHeight + 0.5f}, {2 * kHalfWidth + 2, 1}},
                                       {{0, -kHalfHeight - 0.5f}, {2 * kHalfWidth + 2, 1}},
                                       {{kHalfWidth + 0.5f, 0}, {1, 2 * kHalfHeight + 2}},
                                       {{-kHalfWidth - 0.5f, 0}, {1, 2 * kHalfHeight + 2}}};
    for (const auto& wall : walls) {
      runtime::GameObject* object = engine.CreateObject("Wall", nullptr, false);
      object->GetTransform().SetPosition(wall[0]);
      auto* box = object->AddComponent<runtime::BoxCollider2D>();
      box->SetSize(wall[1]);
      object->SetActive(true);
    }
    for (int i = 0; i < kFlags; ++i) {
      runtime::GameObject* flag = engine.CreateObject("Flag", nullptr, false);
      flag->GetTransform().SetPosition(runtime::Vec2{FlagAt(i).x, FlagAt(i).y});
      auto* hole = flag->AddComponent<runtime::CircleCollider2D>();
      hole->SetRadius(0.6f);
      hole->SetIsTrigger(true);
      flag->AddComponent<Counter>();
      flag->SetActive(true);
    }
    // Bounces: the walls and cores keep every ball moving.
    for (auto* collider : engine.FindObjectsOfType<runtime::Collider2D>()) {
      // Restitution and friction go straight to the Box2D fixtures, so this pass has to follow the
      // activation of all objects. A collider without a fixture is skipped. Triggers get the
      // values too, but sensors have no collision response.
      if (b2Fixture* fixture = collider->Fixture()) {
        fixture->SetRestitution(1);
        fixture->SetFriction(0);
      }
    }
  }
  runtime::Engine engine;
  // Points to the system whose ownership was handed to the engine, so it is valid only as long as
  // the engine.
  runtime::PhysicsSystem* physics = nullptr;
};

// The same world in Box2D alone, with a listener that keeps what a game would need from each contact.
class BareListener : public b2ContactListener {
 public:
  // Box2D calls this from inside its step while the world is locked, when bodies and fixtures may
  // not be created or destroyed. Recording the pair is enough here.
  void BeginContact(b2Contact* contact) override {
    events.push_back({contact->GetFixtureA(), contact->GetFixtureB(), true});
  }
  void EndContact(b2Contact* contact) override {
    events.push_back({contact->GetFixtureA(), contact->GetFixtureB(), false});
  }
  struct Event {
    b2Fixture* a;
    b2Fixture* b;
    bool begin;
  };
  // Clearing keeps the vector's capacity, so once it has grown to the busiest step, recording no
  // longer allocates.
  std::vector<Event> events;
};

struct BareWorld {
  BareWorld() : world(b2Vec2(0, 0)) {
    // Without this, Box2D could put slow bodies to sleep and skip them, and the cost per step
    // would drift as the run goes on.
    world.SetAllowSleeping(false);
    // Box2D stores this pointer, so the listener must stay at the same address while the world
    // steps.
    world.SetContactListener(&listener);
    for (const Placement& each : Placements()) {
      b2BodyDef definition;
      definition.type = b2_dynamicBody;
      definition.position = each.position;
      definition.linearVelocity = each.velocity;
      definition.fixedRotation = true;
      definition.gravityScale = 0;
      b2Body* body = world.CreateBody(&definition);
      b2CircleShape core;
      core.m_radius = kCore;
      b2FixtureDef solid;
      solid.shape = &core;
      solid.density = 1;
      solid.restitution = 1;
      solid.friction = 0;
      // CreateFixture copies the shape, which is why the shapes can be locals of this loop.
      body->CreateFixture(&solid);
      b2CircleShape wide;
      wide.m_radius = kTrigger;
      b2FixtureDef trigger;
      trigger.shape = &wide;
      // The sensor keeps the default density of 0, so the ball's mass comes from the core alone.
      trigger.isSensor = true;
      body->CreateFixture(&trigger);
      bodies.push_back(body);
    }
    // SetAsBox takes half extents, so these are half the wrapper's sizes: 16 by 0.5 here describes
    // the same wall as 32 by 1 there.
    const b2Vec2 walls[4][2] = {{{0, kHalfHeight + 0.5f}, {kHalfWidth + 1, 0.5f}},
                                {{0, -kHalfHeight - 0.5f}, {kHalfWidth + 1, 0.5f}},
                                {{kHalfWidth + 0.5f, 0}, {0.5f, kHalfHeight + 1}},
                                {{-kHalfWidth - 0.5f, 0}, {0.5f, kHalfHeight + 1}}};
    for (const auto& wall : walls) {
      b2BodyDef definition;
      definition.position = wall[0];
      b2Body* body = world.CreateBody(&definition);
      b2PolygonShape box;
      box.SetAsBox(wall[1].x, wall[1].y);
      b2FixtureDef fixture;
      fixture.shape = &box;
      fixture.restitution = 1;
      fixture.friction = 0;
      body->CreateFixture(&fixture);
    }
    for (int i = 0; i < kFlags; ++i) {
      b2BodyDef definition;
      definition.position = FlagAt(i);
      b2Body* body = world.CreateBody(&definition);
      b2CircleShape hole;
      hole.m_radius = 0.6f;
      b2FixtureDef fixture;
      fixture.shape = &hole;
      fixture.isSensor = true;
      body->CreateFixture(&fixture);
    }
  }
  void Step() {
    // Clearing at the start leaves the latest step's events readable after Step returns.
    listener.events.clear();
    // 0.02 s equals the 20000 us passed to the wrapper's Frame. The other arguments are 8 velocity
    // and 3 position iterations.
    world.Step(0.02f, 8, 3);
    // A game reads every body's place after the step.
    for (b2Body* body : bodies) checksum += body->GetPosition().x;
  }
  b2World world;
  BareListener listener;
  std::vector<b2Body*> bodies;
  double checksum = 0;
};

void BM_PhysicsWrapperStep(benchmark::State& state) {
  WrapperWorld world;
  // Fifty frames, one simulated second, let the buffers grow and the first contacts appear before
  // timing starts.
  for (int i = 0; i < 50; ++i) world.engine.Frame(20000);
  for (auto _ : state) world.engine.Frame(20000);
  // The contact total includes the 50 warm-up frames, so they belong in the divisor: 950 timed
  // iterations divide by 1000.
  state.counters["contacts_per_step"] =
      static_cast<double>(world.physics->DeliveredContacts()) / static_cast<double>(state.iterations() + 50);
}
BENCHMARK(BM_PhysicsWrapperStep)->Unit(benchmark::kMicrosecond);

void BM_PhysicsBareBox2DStep(benchmark::State& state) {
  BareWorld world;
  for (int i = 0; i < 50; ++i) world.Step();
  for (auto _ : state) world.Step();
  // Using the sum here keeps the compiler from dropping the position reads in Step.
  benchmark::DoNotOptimize(world.checksum);
}
BENCHMARK(BM_PhysicsBareBox2DStep)->Unit(benchmark::kMicrosecond);

// Both worlds stepped in turn in one loop, so the ratio is taken under the same machine load.
void BM_PhysicsWrapperOverBare(benchmark::State& state) {
  WrapperWorld wrapped;
  BareWorld bare;
  for (int i = 0; i < 50; ++i) {
    wrapped.engine.Frame(20000);
    bare.Step();
  }
  using Clock = std::chrono::steady_clock;
  Clock::duration wrapperTime{};
  Clock::duration bareTime{};
  for (auto _ : state) {
    const auto start = Clock::now();
    wrapped.engine.Frame(20000);
    // One reading ends the wrapper's span and begins the bare one, so the two spans meet without a
    // gap.
    const auto middle = Clock::now();
    bare.Step();
    const auto end = Clock::now();
    wrapperTime += middle - start;
    bareTime += end - middle;
  }
  const double steps = static_cast<double>(state.iterations());
  state.counters["wrapper_us"] = std::chrono::duration<double, std::micro>(wrapperTime).count() / steps;
  state.counters["bare_us"] = std::chrono::duration<double, std::micro>(bareTime).count() / steps;
  // A quotient of the summed times, not a mean of per-step ratios, so one odd step has little
  // weight. With 300 us against 200 us per step it is 1.5.
  state.counters["ratio"] =
      std::chrono::duration<double>(wrapperTime).count() / std::chrono::duration<double>(bareTime).count();
  benchmark::DoNotOptimize(bare.checksum);
}
BENCHMARK(BM_PhysicsWrapperOverBare)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
