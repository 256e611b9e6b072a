// The install ping and how its answer is logged; the address is never logged, since it carries the id and token.
#include "game/ads/custom_tracking_controller.h"

#include <fmt/format.h>

#include "game/ads/ad_controller.h"
#include "game/core/save_game_controller.h"
#include "game/diagnostics/debug.h"
#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/type_builder.h"
#include "runtime/platform/app_services.h"
#include "runtime/platform/http_request.h"
#include "runtime/platform/platform_services.h"
#include "runtime/sdk/advertising_id.h"
#include "runtime/sdk/sdk_system.h"

namespace game {

// Sends a tracking ping with the advertising id and the project number, and logs how it went.
// Awake keeps one registered instance alive across scene loads, and OnDestroy releases that
// registration. PingEndPoint builds the address from the settings, PingID and the ad controller's
// number, then starts RequestFeed, which waits frame by frame for the answer. The caller learns
// only whether a request was started, not whether it succeeded.
void CustomTrackingController::Describe(runtime::TypeBuilder<CustomTrackingController>& type) {
  type.Operation("PingEndPoint", &CustomTrackingController::PingEndPoint);
}

void CustomTrackingController::Awake() {
  // A disabled controller never registers, so no ping can go out in this run.
  if (!Enabled()) return;
  // A second instance destroys its whole game object, not just this component, and leaves the
  // first one registered.
  if (CustomTrackingController* existing = instance_.Get(); existing != nullptr && existing != this) {
    runtime::Engine::Current().Destroy(&Object());
    return;
  }
  instance_ = runtime::Handle<CustomTrackingController>(this);
  // The topmost parent is the one marked to survive scene loads, so everything else under that
  // root stays alive with it.
  runtime::GameObject* root = &Object();
  while (root->Parent() != nullptr) root = root->Parent();
  runtime::Engine::Current().DontDestroyOnLoad(root);
}

// The comparison matters for duplicates: one that Awake rejected must not clear the surviving
// instance's registration when it is destroyed.
void CustomTrackingController::OnDestroy() {
  if (instance_.Get() == this) instance_.Reset();
}

// An empty id does not stop the ping; PingEndPoint then sends the d parameter without a value.
std::string CustomTrackingController::PingID() const {
  const SaveGameController* save = SaveGameController::Instance();
  if (save != nullptr && save->SaveGameData().CCPAComplianceEnabled) return {};
  return GetAndroidAdvertiserId();
}

// Empty off Android, without the platform or SDK, or when the bridge has no id to give.
std::string CustomTrackingController::GetAndroidAdvertiserId() const {
  auto* platform = runtime::PlatformServices::CurrentOrNull();
  runtime::SdkSystem* sdk = runtime::SdkSystem::Current();
  if (platform == nullptr || sdk == nullptr || !platform->GetAppInfo().IsAndroid()) return {};
  return sdk->AdvertisingIdBridge().GetId().value_or(std::string());
}

bool CustomTrackingController::PingEndPoint() {
  if (!Enabled()) return false;
  auto* platform = runtime::PlatformServices::CurrentOrNull();
  if (platform == nullptr) return false;
  const std::string base = platform->GetSettings().GetString("tracking.base_url");
  if (base.empty() || !runtime::AppServices::IsWebUrl(base)) return false;
  // Without a token the service would only refuse the ping; nothing goes out.
  const std::string token = platform->GetSettings().GetString("tracking.token");
  if (token.empty()) return false;
  const AdController* ads = AdController::Instance();
  const int32_t project = ads != nullptr ? ads->AndroidOrbiselId() : 0;
  std::string address = base;
  while (!address.empty() && address.back() == '/') address.pop_back();
  address += "/?d=" + PingID() + "&a=" + token + "&project_id=" + std::to_string(project);
  StartRoutine(RequestFeed(platform->Http().Get(address)));
  return true;
}

// Failed requests log their error text and status 200 logs its code; an answer with another status
// that is not reported as an error is passed over silently.
runtime::Routine CustomTrackingController::RequestFeed(std::shared_ptr<runtime::HttpRequest> request) {
  // A plain loop: a lambda made inside a co_await operand is destroyed twice by g++ 12.
  while (!request->Done()) co_await runtime::NextFrame{};
  using Result = runtime::HttpRequest::Result;
  if (request->GetResult() == Result::ConnectionError || request->GetResult() == Result::ProtocolError) {
    Debug::Log("Custom Tracking Error: " + request->Error());
  } else if (request->StatusCode() == 200) {
    Debug::Log(fmt::format("Response Code: {}", request->StatusCode()));
  }
}

FAIRWAY_REGISTER_COMPONENT(CustomTrackingController);

}  // namespace game
