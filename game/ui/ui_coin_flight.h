// The coins' way into the purse: a picked coin's icon flies from the field to the coin counter, and the counter
// punches as each one lands.
//
// The save counts a coin the moment it is picked up; only the number on screen waits for its icon, so a round
// that ends or a game that quits mid-flight loses nothing. Icons come from the CoinIcon pool; with every icon in
// the air the coin shows at once, with the punch.
#pragma once

#include <cstdint>

#include "runtime/core/component.h"
#include "runtime/core/math_types.h"
#include "runtime/core/object_handle.h"
#include "runtime/core/type_builder_fwd.h"
#include "runtime/tween/tween.h"
#include "runtime/ui/rect_transform.h"

namespace game {

class UICoinIcon;
class UIViewCoin;

class UICoinFlight : public runtime::Component {
 public:
  static void Describe(runtime::TypeBuilder<UICoinFlight>& type);

  // A coin picked up at this world point, already added to the purse.
  void FlyCoinFrom(runtime::Vec3 worldPosition);
  // The same from a point of the screen (pixels, origin bottom-left).
  void FlyCoinFromScreen(runtime::Vec2 screen);

  int32_t IconsInFlight() const { return inFlight_; }
  int32_t Landings() const { return landings_; }
  // Where the last icon came down, in screen pixels.
  runtime::Vec2 LastLanding() const { return lastLanding_; }
  bool Punching() const { return static_cast<bool>(punch_); }
  float FlightDuration() const { return _flightDuration; }
  runtime::Tween::Ease FlightEase() const { return _flightEase; }
  float IconEndScale() const { return _iconEndScale; }
  // Where icons end: the middle of the counter's coin picture, in screen pixels.
  runtime::Vec2 TargetPoint() const;

  // Called by the icons: landed shows the coin and punches the counter; cut short only shows it.
  void IconLanded(runtime::Vec2 at);
  void IconCutShort();

 protected:
  // Room for every icon of the pool at once, so a burst bigger than any before does not grow the layer's list.
  void Start() override;

 private:
  void Punch();
  UIViewCoin* View() const { return _uiViewCoin.Get(); }

  runtime::Handle<runtime::RectTransform> _coinTarget;
  runtime::ObjectHandle _punchTarget;
  runtime::Handle<UIViewCoin> _uiViewCoin;
  float _flightDuration = 0.5f;
  runtime::Tween::Ease _flightEase = runtime::Tween::Ease::InQuad;
  float _iconEndScale = 0.8f;
  float _punchScale = 0.25f;
  float _punchDuration = 0.3f;
  int32_t _punchVibrato = 6;

  int32_t inFlight_ = 0;
  int32_t landings_ = 0;
  runtime::Vec2 lastLanding_;
  runtime::Tween punch_;
};

}  // namespace game
