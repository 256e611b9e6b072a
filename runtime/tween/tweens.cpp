// The tween factories: values read at start, eased towards their ends; punch and shake shapes.
#include "runtime/tween/tweens.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/transform.h"
#include "runtime/tween/tween_system.h"

namespace runtime {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// The fraction is not clamped here, so an ease that overshoots carries the value past its end and
// back.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)}; }
Color Lerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

// A value's start lives in the tween's own state, as four floats.
void Store(float value, float* to) { to[0] = value; }
void Store(Vec2 value, float* to) { to[0] = value.x, to[1] = value.y; }
void Store(Vec3 value, float* to) { to[0] = value.x, to[1] = value.y, to[2] = value.z; }
// A colour fills all four floats of TweenState::start. Load must be called with the same type that
// was stored, as nothing records which one it was.
void Store(Color value, float* to) { to[0] = value.r, to[1] = value.g, to[2] = value.b, to[3] = value.a; }
// Left without a general body, so only the four types specialised below can be loaded.
template <class T>
T Load(const float* from);
template <>
float Load<float>(const float* from) {
  return from[0];
}
template <>
Vec2 Load<Vec2>(const float* from) {
  return {from[0], from[1]};
}
template <>
Vec3 Load<Vec3>(const float* from) {
  return {from[0], from[1], from[2]};
}
template <>
Color Load<Color>(const float* from) {
  return {from[0], from[1], from[2], from[3]};
}

// Shared body of the To overloads. The getter runs when the tween begins, not when it is created,
// so a tween placed later in a sequence starts from whatever value the earlier ones left. Without
// a tween system, or with an empty getter or setter, the result is an inactive handle.
template <class T>
Tween MakeValue(std::function<T()> get, std::function<void(T)> set, T to, float duration, ObjectHandle owner,
                const void* target) {
  TweenSystem* system = TweenSystem::Current();
  if (system == nullptr || !get || !set) return {};
  TweenDriver driver;
  driver.owner = owner;
  driver.begin = [get = std::move(get)](TweenState& state) { Store(get(), state.start); };
  // The end value is copied into the driver, while the start is read back from the row's state on
  // every step.
  driver.apply = [set = std::move(set), to](TweenState& state, float eased, float) {
    set(Lerp(Load<T>(state.start), to, eased));
  };
  return system->Create(duration, std::move(driver), target);
}

// Swing shape of a punch: 0 at both ends, decaying, crossing zero `vibrato` times.
float PunchShape(float t, int32_t vibrato, float elasticity) {
  // Exactly 0 at both ends, so the punched value finishes on its start with no rounding error from
  // the sine.
  if (t <= 0 || t >= 1) return 0;
  const float swing = std::sin(t * kPi * static_cast<float>(std::max(vibrato, 1)));
  const float decay = 1 - t;
  // Elasticity scales only the backward swings, and 0 removes them. With vibrato 2 and elasticity
  // 0.5, t = 0.25 gives 1 * 0.75 = 0.75 and t = 0.75 gives -1 * 0.5 * 0.25 = -0.125.
  return (swing < 0 ? swing * std::clamp(elasticity, 0.0f, 1.0f) : swing) * decay;
}

}  // namespace

float Tweens::RotationDelta(float from, float to, Tween::RotateMode mode) {
  float delta = to - from;
  if (mode == Tween::RotateMode::Fast) {
    // The remainder keeps its sign and lies strictly between -360 and 360, so one correction is
    // enough. From 350 to 10 the difference of -340 becomes +20; exactly 180 keeps its direction.
    delta = std::fmod(delta, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
  }
  return delta;
}

float Tweens::NormalizedDegrees(float degrees) {
  const float turned = std::fmod(degrees, 360.0f);
  // fmod keeps the sign of its input, so -90 comes out as -90 and is lifted to 270.
  return turned < 0 ? turned + 360.0f : turned;
}

Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                 ObjectHandle owner, const void* target) {
  return MakeValue<float>(std::move(get), std::move(set), to, duration, owner, target);
}
Tween Tweens::To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration, ObjectHandle owner,
                 const void* target) {
  return MakeValue<Vec2>(std::move(get), std::move(set), to, duration, owner, target);
}
Tween Tweens::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration, ObjectHandle owner,
                 const void* target) {
  return MakeValue<Vec3>(std::move(get), std::move(set), to, duration, owner, target);
}
Tween Tweens::To(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration,
                 ObjectHandle owner, const void* target) {
  return MakeValue<Color>(std::move(get), std::move(set), to, duration, owner, target);
}

Tween Tweens::Move(GameObject& object, Vec3 to, float duration) {
  // The lambdas hold a bare Transform pointer. Passing the object's handle as owner is what stops
  // them from being called once the object is gone. The same pointer is the target, so KillTarget
  // finds the tween by its transform.
  Transform* t = &object.GetTransform();
  return To([t] { return t->Position(); }, [t](Vec3 v) { t->SetPosition(v); }, to, duration, object.Handle(), t);
}

Tween Tweens::MoveLocal(GameObject& object, Vec3 to, float duration) {
  Transform* t = &object.GetTransform();
  return To([t] { return t->LocalPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, to, duration, object.Handle(),
            t);
}

Tween Tweens::Scale(GameObject& object, Vec3 to, float duration) {
  Transform* t = &object.GetTransform();
  return To([t] { return t->LocalScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, to, duration, object.Handle(), t);
}

// Rotation does not go through MakeValue, because the way round can be chosen only once the start
// angle is known.
static Tween MakeRotate(Transform& transform, float to, float duration, Tween::RotateMode mode, bool local,
                        ObjectHandle owner) {
  TweenSystem* system = TweenSystem::Current();
  if (system == nullptr) return {};
  Transform* t = &transform;
  TweenDriver driver;
  driver.owner = owner;
  driver.begin = [t, to, mode, local](TweenState& state) {
    state.start[0] = local ? t->LocalRotation() : t->Rotation();
    // Fixed once at the start, so the direction cannot flip halfway through the turn.
    state.delta = Tweens::RotationDelta(state.start[0], to, mode);
  };
  driver.apply = [t, local](TweenState& state, float eased, float) {
    // The angle is not wrapped: from 350 with a delta of 20, the halfway point is 360.
    const float angle = state.start[0] + state.delta * eased;
    if (local) {
      t->SetLocalRotation(angle);
    } else {
      t->SetRotation(angle);
    }
  };
  return system->Create(duration, std::move(driver), t);
}

Tween Tweens::Rotate(GameObject& object, float toDegrees, float duration, Tween::RotateMode mode) {
  return MakeRotate(object.GetTransform(), toDegrees, duration, mode, false, object.Handle());
}

Tween Tweens::RotateLocal(GameObject& object, float toDegrees, float duration, Tween::RotateMode mode) {
  return MakeRotate(object.GetTransform(), toDegrees, duration, mode, true, object.Handle());
}

Tween Tweens::Punch(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 punch, float duration,
                    int32_t vibrato, float elasticity, ObjectHandle owner, const void* target) {
  TweenSystem* system = TweenSystem::Current();
  if (system == nullptr || !get || !set) return {};
  TweenDriver driver;
  driver.owner = owner;
  driver.begin = [get = std::move(get)](TweenState& state) { Store(get(), state.start); };
  // Uses the raw progress and ignores the eased one, so an ease set later does not change the
  // shape. A start of 1, a punch of 0.2 and a shape of 0.75 give 1.15.
  driver.apply = [set = std::move(set), punch, vibrato, elasticity](TweenState& state, float, float linear) {
    const float shape = PunchShape(linear, vibrato, elasticity);
    const Vec3 from = Load<Vec3>(state.start);
    set({from.x + punch.x * shape, from.y + punch.y * shape, from.z + punch.z * shape});
  };
  Tween tween = system->Create(duration, std::move(driver), target);
  tween.SetEase(Tween::Ease::Linear);
  return tween;
}

Tween Tweens::Shake(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 strength, float duration,
                    int32_t vibrato, float randomness, bool fadeOut, ObjectHandle owner, const void* target) {
  TweenSystem* system = TweenSystem::Current();
  if (system == nullptr || !get || !set) return {};
  // Vibrato counts jumps per second: 10 over 0.5 s makes 5 steps. At least 2 are kept, so that one
  // jump lies between the two resting ends.
  const int32_t steps = std::max(2, static_cast<int32_t>(std::lround(std::max(vibrato, 1) * std::max(duration, 0.0f))));
  TweenDriver driver;
  driver.owner = owner;
  driver.begin = [get = std::move(get), strength, steps, randomness, fadeOut](TweenState& state) {
    Store(get(), state.start);
    // One point more than there are steps. The first and last stay zero, so the shake leaves from
    // the start value and returns to it.
    state.points.assign(static_cast<size_t>(steps) + 1, Vec3{});
    Engine* engine = Engine::CurrentOrNull();
    // Static, so successive shakes continue one random sequence and do not all repeat the same
    // jumps.
    static std::mt19937 fallback(7);  // only without an engine, in tools
    std::mt19937& random = engine != nullptr ? engine->Random() : fallback;
    // The distribution needs its lower bound not to exceed the upper one, hence the absolute value
    // for a negative randomness.
    std::uniform_real_distribution<float> turn(-std::fabs(randomness), std::fabs(randomness));
    std::uniform_real_distribution<float> start(0.0f, 360.0f);
    float angle = start(random);
    for (int32_t i = 1; i < steps; ++i) {
      // With 5 steps the jumps fade to 0.8, 0.6, 0.4 and 0.2 of the strength.
      const float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(steps) : 1.0f;
      // Each jump goes to the opposite side, turned by up to randomness degrees. With 0 the shake
      // swings back and forth along one line.
      angle += 180.0f + turn(random);
      const float radians = angle * kDegToRad;
      const float c = std::cos(radians);
      const float s = std::sin(radians);
      // Each axis jumps by its own strength; z follows the x direction's swing.
      state.points[i] = {strength.x * c * fade, strength.y * s * fade, strength.z * c * fade};
    }
  };
  driver.apply = [set = std::move(set), steps](TweenState& state, float, float linear) {
    // Without the list filled by begin, the indexing below would run out of range.
    if (state.points.size() < static_cast<size_t>(steps) + 1) return;
    const float at = std::clamp(linear, 0.0f, 1.0f) * static_cast<float>(steps);
    // At progress 0.5 of 5 steps, at is 2.5, halfway between points 2 and 3. At progress 1 the
    // index is held at 4 and within is 1, which lands on the final zero point.
    const int32_t index = std::min(static_cast<int32_t>(at), steps - 1);
    const float within = at - static_cast<float>(index);
    const Vec3 offset = Lerp(state.points[index], state.points[index + 1], within);
    const Vec3 from = Load<Vec3>(state.start);
    set({from.x + offset.x, from.y + offset.y, from.z + offset.z});
  };
  Tween tween = system->Create(duration, std::move(driver), target);
  tween.SetEase(Tween::Ease::Linear);
  return tween;
}

Tween Tweens::PunchPosition(GameObject& object, Vec3 punch, float duration, int32_t vibrato, float elasticity) {
  Transform* t = &object.GetTransform();
  // Each step writes the start value plus an offset, so anything else that sets the local position
  // meanwhile is overwritten.
  return Punch([t] { return t->LocalPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, punch, duration, vibrato,
               elasticity, object.Handle(), t);
}

Tween Tweens::PunchScale(GameObject& object, Vec3 punch, float duration, int32_t vibrato, float elasticity) {
  Transform* t = &object.GetTransform();
  return Punch([t] { return t->LocalScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, punch, duration, vibrato,
               elasticity, object.Handle(), t);
}

Tween Tweens::PunchRotation(GameObject& object, float punchDegrees, float duration, int32_t vibrato, float elasticity) {
  Transform* t = &object.GetTransform();
  return Punch(
      [t] {
        // The angle travels in x of a Vec3 so that the vector punch can be reused; y and z stay 0
        // and are ignored by the setter.
        return Vec3{t->LocalRotation(), 0, 0};
      },
      [t](Vec3 v) { t->SetLocalRotation(v.x); }, {punchDegrees, 0, 0}, duration, vibrato, elasticity, object.Handle(),
      t);
}

Tween Tweens::ShakePosition(GameObject& object, float duration, Vec3 strength, int32_t vibrato, float randomness,
                            bool fadeOut) {
  Transform* t = &object.GetTransform();
  // Shake takes the strength before the duration, the reverse of this function's own order.
  return Shake([t] { return t->LocalPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, strength, duration, vibrato,
               randomness, fadeOut, object.Handle(), t);
}

Tween Tweens::ShakeScale(GameObject& object, float duration, Vec3 strength, int32_t vibrato, float randomness,
                         bool fadeOut) {
  Transform* t = &object.GetTransform();
  return Shake([t] { return t->LocalScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, strength, duration, vibrato,
               randomness, fadeOut, object.Handle(), t);
}

Tween Tweens::ShakeRotation(GameObject& object, float duration, float strengthDegrees, int32_t vibrato,
                            float randomness, bool fadeOut) {
  Transform* t = &object.GetTransform();
  // Only x carries strength, so the angle swings with the cosine of each random direction.
  return Shake(
      [t] {
        return Vec3{t->LocalRotation(), 0, 0};
      },
      [t](Vec3 v) { t->SetLocalRotation(v.x); }, {strengthDegrees, 0, 0}, duration, vibrato, randomness, fadeOut,
      object.Handle(), t);
}

Tween Tweens::Delay(float seconds) {
  TweenSystem* system = TweenSystem::Current();
  if (system == nullptr) return {};
  // An empty driver animates nothing; the record only lets time pass, which serves as a timer with
  // OnComplete or as a gap in a sequence. It has no target, so KillTarget does not reach it.
  return system->Create(seconds, TweenDriver{}, nullptr);
}

Sequence Tweens::NewSequence() {
  TweenSystem* system = TweenSystem::Current();
  // Without a tween system the empty sequence is still usable: its methods find no record and
  // return it unchanged.
  return system != nullptr ? system->CreateSequence() : Sequence{};
}

int32_t Tweens::KillTarget(const void* target, bool complete) {
  TweenSystem* system = TweenSystem::Current();
  return system != nullptr ? system->KillTarget(target, complete) : 0;
}

}  // namespace runtime
