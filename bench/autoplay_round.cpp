// A whole round of the real game, headless, with the autoplay bot playing from the main menu: per-frame time
// (median, 99th percentile, maximum) with drawing and without it (render.draw=never), heap allocations per frame
// in the steady part, the share of the frame spent in the physics step, and the bare Box2D step on the same
// bodies (the world's bodies and fixtures copied into a fresh b2World at the end, stepped as often), once with the
// game's filters and once with the balls' triggers meeting one another as they did before that pair was ignored.
// Allocations are counted at malloc and split: the game's and the runtime's own, and SDL's (its software renderer).
// Usage: bench_autoplay_round [FRAMES [WARM_UP_SECONDS]] (default 3000 frames after 20 s of play).
#include <box2d/box2d.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "game/autoplay/autoplay_bot.h"
#include "game/spawner/spawn_controller.h"
#include "runtime/core/log.h"
#include "runtime/core/time.h"
#include "runtime/host/host.h"
#include "runtime/host/launch_options.h"
#include "runtime/physics/physics_system.h"
#include "runtime/physics/physics_world.h"

namespace {

using Clock = std::chrono::steady_clock;

// Seconds of game time per frame, given to the host and used again to work out how many physics
// steps the copied world needs per frame.
constexpr double kFrameTime = 0.02;
// Fixed, so the runs with and without drawing start from the same random sequence.
constexpr uint32_t kSeed = 7;

// Microseconds: Of divides its nanosecond samples by 1000.
struct Percentiles {
  double median = 0;
  double p99 = 0;
  double max = 0;
};

// Takes the samples by value because sorting reorders them. For 3000 samples the median is index
// 1500, the 99th percentile index 2970 and the maximum index 2999. No samples give all zeros.
Percentiles Of(std::vector<int64_t> nanos) {
  Percentiles p;
  if (nanos.empty()) return p;
  std::sort(nanos.begin(), nanos.end());
  const auto at = [&](size_t i) { return static_cast<double>(nanos[std::min(i, nanos.size() - 1)]) / 1000.0; };
  p.median = at(nanos.size() / 2);
  p.p99 = at(nanos.size() * 99 / 100);
  p.max = at(nanos.size() - 1);
  return p;
}

// Gives the copied world a listener to call for contacts. A touch that begins and ends adds two to
// the count.
class CountingListener : public b2ContactListener {
 public:
  void BeginContact(b2Contact*) override { ++contacts; }
  void EndContact(b2Contact*) override { ++contacts; }
  int64_t contacts = 0;
};

struct Figures {
  Percentiles frame;
  double allocationsPerFrame = 0;
  int64_t framesThatAllocated = 0;
  double physicsShare = 0;     // whole fixed steps over whole frames
  double box2dShare = 0;       // b2World::Step alone over whole frames
  double box2dInFrameUs = 0;   // the game's own b2World::Step per frame, median of the frames
  Percentiles bare;            // the copied world, per frame's worth of steps
  Percentiles bareMet;         // the same with the balls' triggers meeting one another
  double outsidePerFrame = 0;  // allocations by SDL and the libraries beneath it
  int32_t bodies = 0;
  int32_t fixtures = 0;
  int32_t liveBalls = 0;
  int32_t rounds = 0;  // rounds ended during the measured frames (0 is a steady round)
  bool ok = false;
};

// Steps a fresh b2World holding copies of the game's bodies, as many steps as the game made per frame.
// `metBits`: fixtures of these categories meet one another again, as the balls' triggers did before the game
// ignored that pair (0: the filters as the game has them).
Percentiles BareBox2D(const b2World& source, int32_t stepsPerFrame, float fixedStep, int32_t velocityIterations,
                      int32_t positionIterations, int64_t frames, int32_t& bodies, int32_t& fixtures,
                      uint16_t metBits = 0) {
  b2World bare(source.GetGravity());
  CountingListener listener;
  bare.SetContactListener(&listener);
  bodies = 0;
  fixtures = 0;
  for (const b2Body* body = source.GetBodyList(); body != nullptr; body = body->GetNext()) {
    b2BodyDef def;
    def.type = body->GetType();
    def.position = body->GetPosition();
    def.angle = body->GetAngle();
    def.linearVelocity = body->GetLinearVelocity();
    def.angularVelocity = body->GetAngularVelocity();
    def.fixedRotation = body->IsFixedRotation();
    def.bullet = body->IsBullet();
    def.gravityScale = body->GetGravityScale();
    def.awake = body->IsAwake();
    def.allowSleep = body->IsSleepingAllowed();
    def.enabled = body->IsEnabled();
    b2Body* copy = bare.CreateBody(&def);
    ++bodies;
    for (const b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
      b2FixtureDef fixtureDef;
      fixtureDef.shape = fixture->GetShape();
      fixtureDef.density = fixture->GetDensity();
      fixtureDef.friction = fixture->GetFriction();
      fixtureDef.restitution = fixture->GetRestitution();
      fixtureDef.isSensor = fixture->IsSensor();
      fixtureDef.filter = fixture->GetFilterData();
      if ((fixtureDef.filter.categoryBits & metBits) != 0) fixtureDef.filter.maskBits |= metBits;
      copy->CreateFixture(&fixtureDef);
      ++fixtures;
    }
  }
  std::vector<int64_t> nanos;
  nanos.reserve(static_cast<size_t>(frames));
  for (int64_t frame = 0; frame < frames; ++frame) {
    const Clock::time_point begin = Clock::now();
    for (int32_t step = 0; step < stepsPerFrame; ++step) bare.Step(fixedStep, velocityIterations, positionIterations);
    nanos.push_back(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - begin).count());
  }
  return Of(nanos);
}

Figures Measure(const std::string& draw, double density, int64_t frames, double warmUpSeconds, bool bare) {
  Figures figures;
  const auto folder = std::filesystem::temp_directory_path() / ("fairway_bench_round_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  runtime::LaunchOptions options;
  options.headless = true;
  options.seed = kSeed;
  options.frameTime = kFrameTime;
  options.dataDir = folder.string();
  options.settingOverrides.push_back("render.draw=" + draw);
  options.settingOverrides.push_back("game.density=" + std::to_string(density));
  {
    runtime::Host host(options);
    runtime::Result ready = host.Start();
    if (ready) ready = host.LoadFirstScene();
    if (!ready) {
      std::fprintf(stderr, "cannot start: %s\n", ready.error.c_str());
      return figures;
    }
    game::AutoplayBot::Options botOptions;
    botOptions.QuitWhenDone = false;
    botOptions.Touch = [&host](runtime::InputSystem::RawEvent event) { host.PushRaw(std::move(event)); };
    const game::AutoplayBot* bot = game::AutoplayBot::Install(host.GetEngine(), botOptions);
    for (int64_t i = 0; i < 100000 && !(bot->InRound() && bot->RoundSeconds() >= warmUpSeconds); ++i) {
      host.StepFrame();
    }
    if (!bot->InRound()) {
      std::fprintf(stderr, "the bot never got into a round\n");
      return figures;
    }
    runtime::PhysicsSystem* physics = host.GetEngine().GetSystem<runtime::PhysicsSystem>();
    const size_t reportsBefore = bot->Reports().size();
    std::vector<int64_t> nanos;
    std::vector<int64_t> box2dNanos;
    nanos.reserve(static_cast<size_t>(frames));
    box2dNanos.reserve(static_cast<size_t>(frames));
    int64_t allocations = 0;
    int64_t outside = 0;
    int64_t total = 0;
    const int64_t physicsBefore = physics->FixedStepNanos();
    const int64_t box2dBefore = physics->Box2DStepNanos();
    // FAIRWAY_TRACE_ALLOCATIONS=1 prints where each allocation of the measured frames came from.
    const bool trace = std::getenv("FAIRWAY_TRACE_ALLOCATIONS") != nullptr;
    fairway_bench::TraceAllocations(trace);
    for (int64_t frame = 0; frame < frames; ++frame) {
      const int64_t heapBefore = fairway_bench::HeapAllocations();
      const int64_t outsideBefore = fairway_bench::OutsideAllocations();
      const int64_t stepBefore = physics->Box2DStepNanos();
      const Clock::time_point begin = Clock::now();
      host.StepFrame();
      const int64_t spent = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - begin).count();
      const int64_t made = fairway_bench::HeapAllocations() - heapBefore;
      allocations += made;
      outside += fairway_bench::OutsideAllocations() - outsideBefore;
      figures.framesThatAllocated += made > 0 ? 1 : 0;
      nanos.push_back(spent);
      box2dNanos.push_back(physics->Box2DStepNanos() - stepBefore);
      total += spent;
    }
    fairway_bench::TraceAllocations(false);
    figures.frame = Of(nanos);
    figures.box2dInFrameUs = Of(box2dNanos).median;
    figures.allocationsPerFrame = static_cast<double>(allocations) / static_cast<double>(frames);
    figures.outsidePerFrame = static_cast<double>(outside) / static_cast<double>(frames);
    figures.physicsShare = static_cast<double>(physics->FixedStepNanos() - physicsBefore) / static_cast<double>(total);
    figures.box2dShare = static_cast<double>(physics->Box2DStepNanos() - box2dBefore) / static_cast<double>(total);
    figures.rounds = static_cast<int32_t>(bot->Reports().size() - reportsBefore);
    if (const game::SpawnController* spawner = game::SpawnController::Instance()) {
      figures.liveBalls = spawner->SpawnedGolfBallCount();
    }
    if (bare) {
      const float fixedStep = runtime::Time::FixedDeltaTime();
      const auto stepsPerFrame = static_cast<int32_t>(kFrameTime / fixedStep + 0.5);
      figures.bare =
          BareBox2D(physics->Native().world, std::max(stepsPerFrame, 1), fixedStep, physics->VelocityIterations(),
                    physics->PositionIterations(), frames, figures.bodies, figures.fixtures);
      const int32_t ball = host.GetEngine().LayerIndex("Ball");
      int32_t bodies = 0;
      int32_t fixtures = 0;
      figures.bareMet = BareBox2D(physics->Native().world, std::max(stepsPerFrame, 1), fixedStep,
                                  physics->VelocityIterations(), physics->PositionIterations(), frames, bodies,
                                  fixtures, ball >= 0 ? physics->CategoryBits(ball) : 0);
    }
    figures.ok = true;
  }
  std::filesystem::remove_all(folder);
  return figures;
}

void Print(const Figures& plain, const Figures& drawn, int64_t frames, double warmUp, double density) {
  std::printf("%lld frames of %.0f ms after %.0f s of play, seed %u, density %.1f\n", static_cast<long long>(frames),
              kFrameTime * 1000, warmUp, kSeed, density);
  std::printf(
      "| frame | median | 99th percentile | maximum | allocations per frame | frames that allocated | SDL's "
      "allocations per frame |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  for (const auto& [name, f] : {std::pair{"without drawing", plain}, std::pair{"drawn", drawn}}) {
    std::printf("| %s | %.1f us | %.1f us | %.1f us | %.3f | %lld | %.2f |\n", name, f.frame.median, f.frame.p99,
                f.frame.max, f.allocationsPerFrame, static_cast<long long>(f.framesThatAllocated), f.outsidePerFrame);
  }
  if (!fairway_bench::CountsMalloc()) std::printf("(a sanitized build: only operator new is counted)\n");
  std::printf(
      "physics step (whole fixed steps, contact delivery included): %.1f%% of the frame without drawing, "
      "%.1f%% drawn; b2World::Step alone: %.1f%% / %.1f%%\n",
      plain.physicsShare * 100, drawn.physicsShare * 100, plain.box2dShare * 100, drawn.box2dShare * 100);
  std::printf("the game's own b2World::Step: median %.1f us a frame\n", plain.box2dInFrameUs);
  std::printf(
      "bare Box2D on a copy of the %d bodies (%d fixtures) at the end: median %.1f us, 99th %.1f us, "
      "max %.1f us a frame\n",
      plain.bodies, plain.fixtures, plain.bare.median, plain.bare.p99, plain.bare.max);
  std::printf("the same with the balls' triggers meeting one another: median %.1f us, 99th %.1f us a frame\n",
              plain.bareMet.median, plain.bareMet.p99);
  if (plain.bare.median > 0 && plain.bareMet.median > 0) {
    std::printf(
        "frame without drawing / bare Box2D step: %.2f (median), %.2f (99th percentile); against the bare "
        "step with the balls' pair met: %.2f (median)\n",
        plain.frame.median / plain.bare.median, plain.frame.p99 / plain.bare.p99,
        plain.frame.median / plain.bareMet.median);
  }
  std::printf("live balls at the end: %d; rounds ended while measuring: %d without drawing, %d drawn\n",
              plain.liveBalls, plain.rounds, drawn.rounds);
}

}  // namespace

int main(int argc, char** argv) {
  const int64_t frames = argc > 1 ? std::atoll(argv[1]) : 3000;
  const double warmUp = argc > 2 ? std::atof(argv[2]) : 20;
  const int32_t quiet = runtime::Log::AddListener([](const std::string&, const std::string&, runtime::Log::Level) {});
  // Density 1 always runs first; a third argument replaces the 10 of the second pass.
  const double densities[] = {1, argc > 3 ? std::atof(argv[3]) : 10};
  for (const double density : densities) {
    // Both runs share seed, density, warm-up and frame count, so drawing is the setting that
    // differs between them.
    const Figures plain = Measure("never", density, frames, warmUp, true);
    const Figures drawn = Measure("every", density, frames, warmUp, false);
    if (!plain.ok || !drawn.ok) {
      runtime::Log::RemoveListener(quiet);
      return 1;
    }
    Print(plain, drawn, frames, warmUp, density);
  }
  runtime::Log::RemoveListener(quiet);
  return 0;
}
