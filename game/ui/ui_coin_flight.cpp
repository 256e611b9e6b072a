// Launching coin icons at the purse, and the counter's punch as they land.
#include "game/ui/ui_coin_flight.h"

#include "game/pool/pool_controller.h"
#include "game/ui/ui_coin_icon.h"
#include "game/ui/ui_view_coin.h"
#include "runtime/core/game_object.h"
#include "runtime/core/transform.h"
#include "runtime/core/type_builder.h"
#include "runtime/render/camera.h"
#include "runtime/tween/tweens.h"

namespace game {

void UICoinFlight::Describe(runtime::TypeBuilder<UICoinFlight>& type) {
  type.Field("_coinTarget", &UICoinFlight::_coinTarget)
      .Field("_punchTarget", &UICoinFlight::_punchTarget)
      .Field("_uiViewCoin", &UICoinFlight::_uiViewCoin)
      .Field("_flightDuration", &UICoinFlight::_flightDuration)
      .Min(0)
      .Field("_flightEase", &UICoinFlight::_flightEase)
      .Field("_iconEndScale", &UICoinFlight::_iconEndScale)
      .Min(0)
      .Field("_punchScale", &UICoinFlight::_punchScale)
      .Field("_punchDuration", &UICoinFlight::_punchDuration)
      .Min(0)
      .Field("_punchVibrato", &UICoinFlight::_punchVibrato)
      .Min(1)
      .Property("IconsInFlight", &UICoinFlight::IconsInFlight)
      .Property("Landings", &UICoinFlight::Landings)
      .Property("Punching", &UICoinFlight::Punching);
}

void UICoinFlight::Start() {
  if (const PoolController* pool = PoolController::Instance()) {
    Object().ReserveChildren(Object().ChildCount() + pool->PooledObjects(PoolController::ObjectType::CoinIcon).size());
  }
}

void UICoinFlight::FlyCoinFrom(runtime::Vec3 worldPosition) {
  const runtime::Camera* camera = runtime::Camera::Main();
  if (camera == nullptr) {
    Punch();
    return;
  }
  FlyCoinFromScreen(camera->WorldToScreenPoint(worldPosition));
}

void UICoinFlight::FlyCoinFromScreen(runtime::Vec2 screen) {
  PoolController* pool = PoolController::Instance();
  runtime::GameObject* object =
      pool != nullptr && IsActiveAndEnabled() ? pool->GetPooledObject(PoolController::ObjectType::CoinIcon) : nullptr;
  UICoinIcon* icon = object != nullptr ? object->GetComponent<UICoinIcon>() : nullptr;
  if (icon == nullptr) {
    // No icon to spare (or none configured): the counter already shows the coin, so it only punches.
    Punch();
    return;
  }
  // The number on screen waits for the icon; the save already holds the coin.
  ++inFlight_;
  if (UIViewCoin* view = View()) view->HoldCoins(1);
  object->SetParent(&Object());
  object->SetAsLastSibling();
  icon->Fly(*this, screen);
}

runtime::Vec2 UICoinFlight::TargetPoint() const {
  if (const runtime::RectTransform* target = _coinTarget.Get()) {
    const auto corners = target->WorldCorners();
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  }
  const runtime::Vec3 own = GetTransform().Position();
  return {own.x, own.y};
}

void UICoinFlight::IconLanded(runtime::Vec2 at) {
  IconCutShort();
  ++landings_;
  lastLanding_ = at;
  Punch();
}

void UICoinFlight::IconCutShort() {
  if (inFlight_ > 0) --inFlight_;
  if (UIViewCoin* view = View()) view->ReleaseCoins(1);
}

void UICoinFlight::Punch() {
  runtime::GameObject* target = _punchTarget.Get();
  if (target == nullptr || !target->ActiveInHierarchy()) return;
  // A punch still swinging is first put back to rest, so quick landings never leave the counter grown.
  punch_.Kill(true);
  punch_ = runtime::Tweens::PunchScale(*target, {_punchScale, _punchScale, 0}, _punchDuration, _punchVibrato, 1);
}

FAIRWAY_REGISTER_COMPONENT(UICoinFlight);

}  // namespace game
