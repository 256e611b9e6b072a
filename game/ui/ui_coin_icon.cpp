// A coin icon's flight: eased in towards the purse, which it follows should the counter move meanwhile.
#include "game/ui/ui_coin_icon.h"

#include "game/pool/pool_controller.h"
#include "game/ui/ui_coin_flight.h"
#include "runtime/core/game_object.h"
#include "runtime/core/transform.h"
#include "runtime/core/type_builder.h"
#include "runtime/tween/tweens.h"

namespace game {

// Moves a pooled icon along a straight line to the purse. Fly starts a tween from 0 to 1 that
// feeds Place, and its end calls Land, which reports to the flight and gives the icon back to the
// pool. OnDisable covers an icon switched off on the way. The flying_ flag makes sure a flight is
// reported once, by one of the two.
void UICoinIcon::Describe(runtime::TypeBuilder<UICoinIcon>& type) {
  type.Base<PooledObject>().Property("Flying", &UICoinIcon::Flying);
}

void UICoinIcon::Fly(UICoinFlight& flight, runtime::Vec2 from) {
  flight_ = &flight;
  from_ = from;
  flying_ = true;
  Object().SetActive(true);
  // Puts the icon at its start before the tween's first step, so a reused one does not show where
  // it last landed.
  Place(0);
  UICoinIcon* self = this;
  // Game time: a pause holds the icon where it is, as it holds the round.
  tween_ = runtime::Tweens::To([] { return 0.0f; }, [self](float progress) { self->Place(progress); }, 1.0f,
                               flight.FlightDuration(), Object().Handle(), &GetTransform())
               .SetEase(flight.FlightEase())
               .OnComplete([self] { self->Land(); });
  // With no tween there is no completion call to wait for, so the icon lands now.
  if (!tween_) Land();
}

void UICoinIcon::Place(float progress) {
  const UICoinFlight* flight = flight_.Get();
  if (flight == nullptr) return;
  const runtime::Vec2 to = flight->TargetPoint();
  runtime::Transform& transform = GetTransform();
  const runtime::Vec3 at = transform.Position();
  transform.SetPosition({from_.x + (to.x - from_.x) * progress, from_.y + (to.y - from_.y) * progress, at.z});
  // With an end scale of 0.8, halfway gives 1 + (0.8 - 1) * 0.5 = 0.9.
  const float scale = 1 + (flight->IconEndScale() - 1) * progress;
  transform.SetLocalScale({scale, scale, 1});
}

void UICoinIcon::Land() {
  if (!flying_) return;
  // Cleared before the return to the pool: if that disables the object, OnDisable must not report
  // the same coin again.
  flying_ = false;
  const runtime::Vec3 at = GetTransform().Position();
  if (UICoinFlight* flight = flight_.Get()) flight->IconLanded({at.x, at.y});
  ReturnToPool();
}

void UICoinIcon::OnDisable() {
  if (!flying_) return;
  flying_ = false;
  tween_.Kill();
  if (UICoinFlight* flight = flight_.Get()) flight->IconCutShort();
}

void UICoinIcon::ReturnToPool() {
  if (PoolController* pool = PoolController::Instance()) pool->ReturnPooledObject(_objectType, &Object());
}

FAIRWAY_REGISTER_COMPONENT(UICoinIcon);

}  // namespace game
