// Emitting, moving and drawing particles; nothing is allocated once an effect has been played once.
#include "runtime/fx/particle_system.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "runtime/core/component_cast.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/core/time.h"
#include "runtime/fx/effects_system.h"
#include "runtime/render/affine.h"
#include "runtime/render/render_context.h"
#include "runtime/render/render_system.h"

namespace runtime {

// Simulates one particle effect on the CPU and draws it as sprite quads. While enabled, the effect
// is listed with the effects system, which steps it on game time, and with the render system as a
// layer. A step first ages and moves the particles in flight, then emits new ones from bursts and
// from a steady rate, so a new particle first moves in the next step. Playing, stopping and
// stepping share the emitting flag, the elapsed microseconds and the fractional emission debt.
// Stopping ends emission only, unless a clear is asked for, and the remaining particles live out
// their time.
FAIRWAY_REGISTER_COMPONENT(ParticleSystem);

namespace {

constexpr float kGravity = -9.81f;
constexpr int32_t kMostParticles = 10000;

// Used when no effects system exists to hand out a seed. The multiplier is odd, so different
// counter values give different seeds modulo 2^32.
uint32_t NextSeed() {
  static std::atomic<uint32_t> next{1};
  return next.fetch_add(1) * 2654435761u;
}

// Adds up local depths only; the scale and rotation of the parents do not enter.
float WorldZ(const GameObject& object) {
  float z = 0;
  for (const GameObject* at = &object; at != nullptr; at = at->Parent()) z += at->GetTransform().LocalPosition().z;
  return z;
}

}  // namespace

void ParticleBurst::Describe(RecordBuilder<ParticleBurst>& record) {
  record.Field("time", &ParticleBurst::time).Min(0).Field("count", &ParticleBurst::count).Min(0);
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& type) {
  type.Field("duration", &ParticleSystem::duration_)
      .Min(0)
      .Field("looping", &ParticleSystem::looping_)
      .Field("playOnAwake", &ParticleSystem::playOnAwake_)
      .Field("startLifetime", &ParticleSystem::startLifetime_)
      .Field("startSpeed", &ParticleSystem::startSpeed_)
      .Field("startSize", &ParticleSystem::startSize_)
      .Field("startColor", &ParticleSystem::startColor_)
      .Field("gravityModifier", &ParticleSystem::gravityModifier_)
      .Field("maxParticles", &ParticleSystem::maxParticles_)
      .Field("simulationSpace", &ParticleSystem::simulationSpace_)
      .Field("rateOverTime", &ParticleSystem::rateOverTime_)
      .Min(0)
      .Field("bursts", &ParticleSystem::bursts_)
      .Field("radius", &ParticleSystem::radius_)
      .Min(0)
      .Field("direction", &ParticleSystem::direction_)
      .Field("spread", &ParticleSystem::spread_)
      .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime_)
      .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime_)
      .Field("sprite", &ParticleSystem::sprite_)
      .Field("sortingOrder", &ParticleSystem::sortingOrder_)
      .Field("randomSeed", &ParticleSystem::randomSeed_)
      .Property("isPlaying", &ParticleSystem::IsPlaying)
      .Property("isEmitting", &ParticleSystem::IsEmitting)
      .Property("particleCount", &ParticleSystem::ParticleCount)
      .Operation("Play", &ParticleSystem::PlayOperation)
      .Operation("Stop", &ParticleSystem::StopOperation)
      .Operation("StopAndClear", &ParticleSystem::StopAndClearOperation)
      .Operation("Clear", &ParticleSystem::ClearOperation)
      .Operation("Emit", &ParticleSystem::Emit);
}

// Brings the settings into the ranges the simulation relies on. The negated comparisons also catch
// NaN, and a duration of 0 becomes 1. A reversed pair is swapped, so {5, 2} reads as {2, 5}.
// Lifetimes stay at 0.001 or more, because SizeOf and ColorOf divide by them.
void ParticleSystem::Clamp() {
  if (maxParticles_ < 0 || maxParticles_ > kMostParticles) {
    Log::Warning(fmt::format("ParticleSystem on \"{}\": maxParticles {} is out of 0..{}; clamped", Object().Path(),
                             maxParticles_, kMostParticles));
    maxParticles_ = std::clamp(maxParticles_, 0, kMostParticles);
  }
  if (!(duration_ > 0)) duration_ = 1;
  if (!(rateOverTime_ >= 0)) rateOverTime_ = 0;
  for (Vec2* range : {&startLifetime_, &startSpeed_, &startSize_}) {
    if (range->y < range->x) std::swap(range->x, range->y);
  }
  startLifetime_.x = std::max(startLifetime_.x, 0.001f);
  startLifetime_.y = std::max(startLifetime_.y, startLifetime_.x);
}

// Lowering the limit removes no living particles; EmitOne merely refuses new ones until enough
// have died. The reserve keeps later emission within existing capacity.
void ParticleSystem::SetMaxParticles(int32_t count) {
  maxParticles_ = count;
  Clamp();
  particles_.reserve(static_cast<size_t>(maxParticles_));
}

void ParticleSystem::SetStartLifetime(Vec2 range) {
  startLifetime_ = range;
  Clamp();
}

void ParticleSystem::Awake() {
  Clamp();
  EffectsSystem* effects = EffectsSystem::Current();
  // A seed of 0 means none was chosen. The effects system's counter is preferred to the
  // process-wide one because it starts afresh with each engine.
  random_.seed(randomSeed_ != 0 ? randomSeed_ : effects != nullptr ? effects->NextSeed() : NextSeed());
  particles_.reserve(static_cast<size_t>(maxParticles_));
}

void ParticleSystem::OnEnable() {
  // Both systems are kept in members so that OnDisable leaves the same ones this call joined.
  system_ = EffectsSystem::Current();
  if (system_ != nullptr) system_->Add(*this);
  render_ = RenderSystem::Current();
  if (render_ != nullptr) render_->AddLayer(this);
  if (playOnAwake_) PlayOne();
}

void ParticleSystem::OnDisable() {
  // A deactivated effect is over: a pooled one comes back empty.
  StopOne(StopBehavior::StopEmittingAndClear);
  // Removal only empties the slot in the system's list, so an effect disabled during the frame
  // step does not shift the ones still to be stepped.
  if (system_ != nullptr) system_->Remove(*this);
  if (render_ != nullptr) render_->RemoveLayer(this);
  system_ = nullptr;
  render_ = nullptr;
}

// Visits the object's own effects, then its children depth first. An inactive child is skipped
// with its whole subtree. Sizes are read again at each step rather than held across the calls to
// fn.
template <class Fn>
void ParticleSystem::ForEachBelow(GameObject& object, Fn&& fn) {
  for (size_t i = 0; i < object.Components().size(); ++i) {
    if (auto* effect = ComponentCast<ParticleSystem>(object.Components()[i].get())) fn(*effect);
  }
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    GameObject* child = object.Child(i);
    if (child != nullptr && child->ActiveInHierarchy()) ForEachBelow(*child, fn);
  }
}

void ParticleSystem::Play(bool withChildren) {
  if (!withChildren) {
    PlayOne();
    return;
  }
  ForEachBelow(Object(), [](ParticleSystem& effect) { effect.PlayOne(); });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
  if (!withChildren) {
    StopOne(behavior);
    return;
  }
  ForEachBelow(Object(), [behavior](ParticleSystem& effect) { effect.StopOne(behavior); });
}

void ParticleSystem::Clear(bool withChildren) {
  if (!withChildren) {
    particles_.clear();
    return;
  }
  ForEachBelow(Object(), [](ParticleSystem& effect) { effect.particles_.clear(); });
}

// Restarts the emission clock even if the effect is already playing; particles in flight are kept.
void ParticleSystem::PlayOne() {
  if (!IsActiveAndEnabled()) {
    Log::Warning(fmt::format("ParticleSystem on \"{}\": Play ignored, the effect is not active", Object().Path()));
    return;
  }
  emitting_ = true;
  elapsedMicros_ = 0;
  emitDebt_ = 0;
  // Bursts at time 0 leave at once, so an effect played this frame shows this frame.
  for (const ParticleBurst& burst : bursts_) {
    if (burst.time <= 0) {
      for (int32_t i = 0; i < burst.count; ++i) EmitOne();
    }
  }
}

// Elapsed time is left alone because PlayOne resets it.
void ParticleSystem::StopOne(StopBehavior behavior) {
  emitting_ = false;
  emitDebt_ = 0;
  if (behavior == StopBehavior::StopEmittingAndClear) particles_.clear();
}

// Works without Play, since particles are aged whether or not the effect is emitting. Zero or a
// negative count emits nothing, and the particle limit still applies.
void ParticleSystem::Emit(int32_t count) {
  for (int32_t i = 0; i < count; ++i) EmitOne();
}

float ParticleSystem::Range(Vec2 range) {
  // A collapsed range returns its value without drawing a random number, so widening one shifts
  // the later draws of the same seed.
  if (range.y <= range.x) return range.x;
  return std::uniform_real_distribution<float>(range.x, range.y)(random_);
}

// The order of the random draws is part of what a seed reproduces: reordering them changes how
// every seeded effect looks.
void ParticleSystem::EmitOne() {
  if (static_cast<int32_t>(particles_.size()) >= maxParticles_) return;
  Particle particle;
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  Vec2 start;
  if (radius_ > 0) {
    const float angle = unit(random_) * 360.0f * kDegToRad;
    // The square root spreads starts evenly over the disc's area: a draw of 0.25 gives half the
    // radius, and that inner circle holds a quarter of the area.
    const float distance = radius_ * std::sqrt(unit(random_));
    start = {std::cos(angle) * distance, std::sin(angle) * distance};
  }
  // World-space particles take the object's position once, here, and do not follow it later. Local
  // ones are placed by the object's transform in Draw.
  if (simulationSpace_ == SimulationSpace::World) start += GetTransform().Position().XY();
  // Spread is the full angle centred on the direction: direction 90 with spread 30 gives headings
  // from 75 to 105 degrees.
  const float heading = (direction_ + (unit(random_) - 0.5f) * spread_) * kDegToRad;
  const float speed = Range(startSpeed_);
  particle.position = start;
  particle.velocity = {std::cos(heading) * speed, std::sin(heading) * speed};
  particle.lifetime = Range(startLifetime_);
  particle.size = Range(startSize_);
  particles_.push_back(particle);
}

void ParticleSystem::Simulate(float seconds) { SimulateMicros(SecondsToMicros(seconds)); }

void ParticleSystem::SimulateMicros(int64_t micros) {
  if (micros <= 0) return;
  const float seconds = static_cast<float>(MicrosToSeconds(micros));
  // Age and move what flies; the dead leave by swapping with the last, so nothing is allocated.
  const float fall = kGravity * gravityModifier_ * seconds;
  // The index stays put after a removal, because the particle swapped in from the end has not been
  // stepped yet.
  for (size_t i = 0; i < particles_.size();) {
    Particle& particle = particles_[i];
    particle.age += seconds;
    if (particle.age >= particle.lifetime) {
      particle = particles_.back();
      particles_.pop_back();
      continue;
    }
    particle.velocity.y += fall;
    particle.position += particle.velocity * seconds;
    ++i;
  }
  if (!emitting_) return;

  // At least one microsecond, since the pass numbers below divide by it.
  const int64_t duration = std::max<int64_t>(SecondsToMicros(duration_), 1);
  const int64_t before = elapsedMicros_;
  elapsedMicros_ += micros;
  // Bursts whose time this step passed (those at 0 left at Play), once per pass through the duration.
  for (const ParticleBurst& burst : bursts_) {
    const int64_t at = SecondsToMicros(burst.time);
    const int64_t firstPass = looping_ ? before / duration : 0;
    // A step covers at most five passes, which bounds the work after a long step over a very short
    // duration.
    const int64_t lastPass = looping_ ? std::min(elapsedMicros_ / duration, firstPass + 4) : 0;
    for (int64_t pass = firstPass; pass <= lastPass; ++pass) {
      const int64_t when = at + pass * duration;
      // The interval excludes its start and includes its end, so adjoining steps never fire a
      // burst twice. Looping over 1 s with a burst at 0.5 s, a step from 1.4 s to 1.6 s is in pass
      // 1 and fires at 1.5 s.
      if (when > before && when <= elapsedMicros_ && (looping_ || when <= duration)) {
        for (int32_t i = 0; i < burst.count; ++i) EmitOne();
      }
    }
  }
  if (rateOverTime_ > 0) {
    // Without looping, only the part of the step inside the duration counts: with 1 s, a step from
    // 0.99 s to 1.01 s earns 0.01 s of emission.
    const int64_t active = looping_ ? micros : std::max<int64_t>(0, std::min(elapsedMicros_, duration) - before);
    // The fraction carries over between steps: 10 per second at 0.02 s a step adds 0.2, so one
    // particle leaves every fifth step.
    emitDebt_ += static_cast<double>(rateOverTime_) * MicrosToSeconds(active);
    // A hair of rounding must not hold back the last particle of a duration.
    while (emitDebt_ >= 1 - 1e-9) {
      EmitOne();
      // The debt is paid even when EmitOne refuses at the limit, so a full effect does not build
      // up a backlog to release later.
      emitDebt_ -= 1;
    }
  }
  if (!looping_ && elapsedMicros_ >= duration) emitting_ = false;
}

// Scales the start size linearly from the curve's x at birth to its y at death: size 2 with {1, 0}
// is 1 at half its life.
float ParticleSystem::SizeOf(const Particle& particle) const {
  const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
  return particle.size * (sizeOverLifetime_.x + (sizeOverLifetime_.y - sizeOverLifetime_.x) * t);
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
  Color over = Color::White();
  if (colorOverLifetime_.size() == 1) {
    over = colorOverLifetime_[0];
  } else if (colorOverLifetime_.size() > 1) {
    const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    const float scaled = t * static_cast<float>(colorOverLifetime_.size() - 1);
    // Colours are evenly spaced keys. With three, t = 0.75 scales to 1.5, halfway between the
    // second and third. The cap matters at t = 1, where key + 1 would otherwise run past the end.
    const size_t key = std::min(static_cast<size_t>(scaled), colorOverLifetime_.size() - 2);
    over = Color::Lerp(colorOverLifetime_[key], colorOverLifetime_[key + 1], scaled - static_cast<float>(key));
  }
  return {startColor_.r * over.r, startColor_.g * over.g, startColor_.b * over.b, startColor_.a * over.a};
}

void ParticleSystem::Draw(RenderContext& context) {
  const Sprite* sprite = sprite_.Get();
  if (sprite == nullptr || particles_.empty()) return;
  const Projection& view = context.projection;
  // One scale serves the whole effect, taken at the object's depth.
  const float ppu = view.PixelsPerUnit(WorldZ(Object()));
  if (ppu <= 0) return;
  const Vec2 unit = sprite->UnitSize();
  // A particle's size is the length of the sprite's longer side: a 2 by 1 sprite at size 3 is
  // drawn 3 by 1.5.
  const float natural = std::max(unit.x, unit.y);
  if (!(natural > 0)) return;
  // One raster for the whole effect, at the largest size a particle is drawn.
  const float largest = startSize_.y * std::max(sizeOverLifetime_.x, sizeOverLifetime_.y);
  const AtlasRegion& region = context.sprites.Get(
      *sprite, view.rasterPixelsPerUnit / sprite->PixelsPerUnit() * std::max(largest / natural, 0.01f));
  if (!region.Valid()) return;
  const bool local = simulationSpace_ == SimulationSpace::Local;
  const Affine world = local ? Affine::World(Object()) : Affine{};
  const float width = static_cast<float>(context.width);
  const float height = static_cast<float>(context.height);
  for (const Particle& particle : particles_) {
    const Color color = ColorOf(particle);
    if (color.a <= 0) continue;
    const float size = SizeOf(particle);
    const Vec2 half{unit.x / natural * size * 0.5f, unit.y / natural * size * 0.5f};
    // Only the centre goes through the object's transform, so its rotation and scale move local
    // particles without turning or resizing their quads.
    const Vec2 center = local ? world.Apply(particle.position) : particle.position;
    SDL_FPoint corners[4] = {view.ToPixel({center.x - half.x, center.y + half.y}, ppu),
                             view.ToPixel({center.x + half.x, center.y + half.y}, ppu),
                             view.ToPixel({center.x + half.x, center.y - half.y}, ppu),
                             view.ToPixel({center.x - half.x, center.y - half.y}, ppu)};
    // Corners run top left, top right, bottom right, bottom left, with pixel y growing downwards;
    // a quad wholly beyond one screen edge is skipped.
    if (corners[1].x < 0 || corners[3].y < 0 || corners[0].x > width || corners[0].y > height) continue;
    context.draw.Quad(region, corners, DrawList::ToSdl(color));
  }
}

}  // namespace runtime
