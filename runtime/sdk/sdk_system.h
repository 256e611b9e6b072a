// Owns the SDK stand-ins of a running game (the ads SDK, the web views, the advertising-id bridge), steps them
// once per frame, draws their pictures above the UI and hands them the taps that land on them.
//
// Taps go to a full-screen ad first (it takes every tap and every key while it is up), then to the banners and
// the web views, and only what none of them took reaches the UI and the game. Pictures are drawn as one screen
// layer just under the debug overlay: web views, then banners, then a full-screen ad.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/core/engine.h"

namespace runtime {

class AdvertisingId;
class MobileAds;
class PlatformServices;
class RenderSystem;
class WebView;

class SdkSystem : public System {
 public:
  // Drawn just under the debug overlay's canvas (sorting order 100).
  static constexpr int32_t kSortingOrder = 99;

  // `render` may be null (nothing is drawn; taps are still routed).
  SdkSystem(PlatformServices& platform, RenderSystem* render);
  ~SdkSystem() override;

  // The system of the current engine, or null when the host installed none.
  static SdkSystem* Current();

  MobileAds& Ads() { return *ads_; }
  AdvertisingId& AdvertisingIdBridge() { return *advertisingId_; }
  // A web view drawn and tapped by the system for as long as the caller keeps it.
  std::shared_ptr<WebView> CreateWebView();

  void OnInput() override;

 private:
  class Layer;
  // True when the screen point (pixels, origin top-left) went to an ad or a web view.
  bool RouteTap(int32_t x, int32_t y);

  PlatformServices& platform_;
  RenderSystem* render_;
  std::unique_ptr<MobileAds> ads_;
  std::unique_ptr<AdvertisingId> advertisingId_;
  std::vector<std::weak_ptr<WebView>> webViews_;
  std::unique_ptr<Layer> layer_;
};

}  // namespace runtime
