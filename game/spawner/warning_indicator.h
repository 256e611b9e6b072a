// The mark that warns where a pattern's entity is about to appear: it pulses while it stands on the field.
#pragma once

#include "game/pool/pooled_object.h"
#include "runtime/core/type_builder_fwd.h"

namespace game {

class WarningIndicator : public PooledObject {
 public:
  WarningIndicator() { UsePhases(PhaseFlags::Update); }
  static void Describe(runtime::TypeBuilder<WarningIndicator>& type);

  void Setup() override { pulseTime_ = 0; }
  // The timer that placed it takes it back; on its own it only leaves the field.
  void ReturnToPool() override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  // Pulses per second and how far the scale swings around 1.
  float _pulseRate = 3;
  float _pulseAmount = 0.15f;
  float pulseTime_ = 0;
  bool still_ = false;
};

}  // namespace game
