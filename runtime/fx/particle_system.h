// A particle effect on a scene object: bursts and streams of sprites that fly, fall, shrink and fade.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "runtime/core/asset_ref.h"
#include "runtime/core/component.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/math_types.h"
#include "runtime/core/type_builder.h"
#include "runtime/render/render_layer.h"
#include "runtime/render/sprite.h"

namespace runtime {

class EffectsSystem;
class RenderSystem;

// So many particles at `time` seconds after each start of the effect (each loop when it loops).
struct ParticleBurst {
  float time = 0;
  int32_t count = 10;
  static void Describe(RecordBuilder<ParticleBurst>& record);
};

class ParticleSystem : public Component, public RenderLayer {
 public:
  FAIRWAY_ENUM(StopBehavior, StopEmitting, StopEmittingAndClear);
  FAIRWAY_ENUM(SimulationSpace, World, Local);

  struct Particle {
    Vec2 position;  // world units, in the simulation space
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;  // at birth, before the size over life
  };

  static void Describe(TypeBuilder<ParticleSystem>& type);

  ParticleSystem() = default;

  // Starts emitting from the effect's beginning (particles already flying carry on); with children, every
  // effect on the objects below starts too.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
  // Removes every particle at once; emission goes on if it was on.
  void Clear(bool withChildren = true);
  // Emits now, whatever the emission settings say.
  void Emit(int32_t count);
  // True while it emits or any particle lives.
  bool IsPlaying() const { return emitting_ || !particles_.empty(); }
  bool IsEmitting() const { return emitting_; }
  int32_t ParticleCount() const { return static_cast<int32_t>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }

  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  bool Looping() const { return looping_; }
  void SetLooping(bool looping) { looping_ = looping; }
  float Duration() const { return duration_; }
  void SetDuration(float seconds) { duration_ = seconds > 0 ? seconds : duration_; }
  float RateOverTime() const { return rateOverTime_; }
  void SetRateOverTime(float rate) { rateOverTime_ = rate > 0 ? rate : 0; }
  void SetBursts(std::vector<ParticleBurst> bursts) { bursts_ = std::move(bursts); }
  void SetSprite(AssetRef<Sprite> sprite) { sprite_ = std::move(sprite); }
  int32_t MaxParticles() const { return maxParticles_; }
  void SetMaxParticles(int32_t count);
  // (shortest, longest) seconds a particle lives.
  void SetStartLifetime(Vec2 range);

  // The size and colour a particle has now, with the over-life curves applied.
  float SizeOf(const Particle& particle) const;
  Color ColorOf(const Particle& particle) const;

  // One simulation step; the effects system calls it every frame on game time, in whole microseconds so the
  // emission of a duration adds up exactly.
  void Simulate(float seconds);
  void SimulateMicros(int64_t micros);

  // RenderLayer: drawn in the world, after the sprites.
  bool IsWorldSpace() const override { return true; }
  int32_t SortingOrder() const override { return sortingOrder_; }
  void Draw(RenderContext& context) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class EffectsSystem;
  template <class>
  friend class SlotList;

  void PlayOne();
  void StopOne(StopBehavior behavior);
  void EmitOne();
  template <class Fn>
  void ForEachBelow(GameObject& object, Fn&& fn);
  float Range(Vec2 range);
  void Clamp();

  // Operations for designer-bound events.
  void PlayOperation() { Play(true); }
  void StopOperation() { Stop(true, StopBehavior::StopEmitting); }
  void StopAndClearOperation() { Stop(true, StopBehavior::StopEmittingAndClear); }
  void ClearOperation() { Clear(true); }

  // Main settings.
  float duration_ = 1;
  bool looping_ = false;
  bool playOnAwake_ = true;
  Vec2 startLifetime_{1, 1};  // (minimum, maximum) seconds
  Vec2 startSpeed_{2, 4};     // world units per second
  Vec2 startSize_{0.2f, 0.3f};
  Color startColor_ = Color::White();
  float gravityModifier_ = 0;
  int32_t maxParticles_ = 100;
  SimulationSpace simulationSpace_ = SimulationSpace::World;
  // Emission.
  float rateOverTime_ = 0;
  std::vector<ParticleBurst> bursts_;
  // Shape: a circle the particles start in, and the cone they fly out in.
  float radius_ = 0;
  float direction_ = 90;  // degrees from the x axis
  float spread_ = 360;    // degrees, the cone's full width
  // Over life: the size multiplier from birth to death, and colour keys spread evenly over the life.
  Vec2 sizeOverLifetime_{1, 1};
  std::vector<Color> colorOverLifetime_;
  // Drawing.
  AssetRef<Sprite> sprite_;
  int32_t sortingOrder_ = 0;
  uint32_t randomSeed_ = 0;  // 0: a seed of its own, different for each effect made

  std::vector<Particle> particles_;
  bool emitting_ = false;
  int64_t elapsedMicros_ = 0;
  double emitDebt_ = 0;
  std::minstd_rand random_;
  EffectsSystem* system_ = nullptr;
  RenderSystem* render_ = nullptr;
  int32_t slot_ = -1;
};

}  // namespace runtime
