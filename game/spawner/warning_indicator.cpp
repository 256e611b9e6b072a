// The warning indicator's pulse, on game time so it stands still in a pause.
#include "game/spawner/warning_indicator.h"

#include <cmath>

#include "game/core/accessibility_settings.h"
#include "game/pool/pool_controller.h"
#include "runtime/core/game_object.h"
#include "runtime/core/time.h"
#include "runtime/core/transform.h"
#include "runtime/core/type_builder.h"

namespace game {

// Each Update adds the frame's time to pulseTime_ and sets the scale from a sine around 1, while
// OnEnable restarts both, so a reused object begins at plain size. ReturnToPool offers the object
// to the pool, then deactivates it if that left it active.
void WarningIndicator::Describe(runtime::TypeBuilder<WarningIndicator>& type) {
  type.Base<PooledObject>()
      .Field("_pulseRate", &WarningIndicator::_pulseRate)
      .Min(0)
      .Field("_pulseAmount", &WarningIndicator::_pulseAmount)
      .Range(0, 0.9)
      .Operation("ReturnToPool", &WarningIndicator::ReturnToPool);
}

void WarningIndicator::OnEnable() {
  pulseTime_ = 0;
  // Read once a placement: reduced motion keeps the mark still, and its shape says enough.
  still_ = AccessibilitySettings::ReducedMotion();
  GetTransform().SetLocalScale({1, 1, 1});
}

void WarningIndicator::Update() {
  if (still_) return;
  pulseTime_ += runtime::Time::DeltaTime();
  const float scale = 1 + _pulseAmount * std::sin(pulseTime_ * _pulseRate * 2 * 3.14159265358979f);
  GetTransform().SetLocalScale({scale, scale, 1});
}

void WarningIndicator::ReturnToPool() {
  if (!IsActiveAndEnabled()) return;
  if (PoolController* pool = PoolController::Instance()) pool->ReturnPooledObject(_objectType, &Object());
  if (IsActiveAndEnabled()) Object().SetActive(false);
}

FAIRWAY_REGISTER_COMPONENT(WarningIndicator);

}  // namespace game
