// The SDK stand-ins as one system: stepping, tap routing and drawing.
#include "runtime/sdk/sdk_system.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "runtime/core/time.h"
#include "runtime/input/input.h"
#include "runtime/platform/platform_services.h"
#include "runtime/render/draw_list.h"
#include "runtime/render/render_context.h"
#include "runtime/render/render_layer.h"
#include "runtime/render/render_system.h"
#include "runtime/sdk/advertising_id.h"
#include "runtime/sdk/mobile_ads.h"
#include "runtime/sdk/web_view.h"

namespace runtime {
namespace {

// Hosts keep positions on the screen; a stray one is held to a sane range here too, since casting a float
// beyond the int range (or not a number) is undefined.
int32_t ToPixel(float coordinate) {
  constexpr float kLimit = 1 << 20;
  return std::isfinite(coordinate) ? static_cast<int32_t>(std::clamp(coordinate, -kLimit, kLimit)) : 0;
}

}  // namespace

// Copies each picture into a texture of its size, kept from frame to frame.
class SdkSystem::Layer : public RenderLayer {
 public:
  explicit Layer(SdkSystem& owner) : owner_(owner) {}
  ~Layer() override {
    for (Slot& slot : slots_) {
      if (slot.texture != nullptr) SDL_DestroyTexture(slot.texture);
    }
  }
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  bool IsWorldSpace() const override { return false; }
  int32_t SortingOrder() const override { return kSortingOrder; }

  // A frame that is not drawn (a headless run between screenshots) still loads and lays out the web views and
  // places the ads, so pages report loaded and taps find the ads as they would on screen.
  void Arrange() override {
    for (const auto& weak : owner_.webViews_) {
      if (auto view = weak.lock()) view->Render();
    }
    if (const RenderSystem* render = owner_.render_) {
      owner_.ads_->Overlays(render->ScreenWidth(), render->ScreenHeight(), render->Dpi());
    }
  }

  void Draw(RenderContext& context) override {
    SDL_Renderer* renderer = context.system.Renderer();
    if (renderer == nullptr) return;
    pictures_.clear();
    for (const auto& weak : owner_.webViews_) {
      auto view = weak.lock();
      if (!view) continue;
      if (SDL_Surface* surface = view->Render()) pictures_.push_back({surface, view->Frame()});
    }
    for (const AdOverlay& overlay : owner_.ads_->Overlays(context.width, context.height,
                                                          owner_.render_ != nullptr ? owner_.render_->Dpi() : 160)) {
      pictures_.push_back(overlay);
    }
    if (pictures_.empty()) return;
    // What the UI batched so far goes first, so the pictures land on top of it.
    context.draw.Flush();
    if (slots_.size() < pictures_.size()) slots_.resize(pictures_.size());
    for (size_t i = 0; i < pictures_.size(); ++i) {
      SDL_Surface* surface = pictures_[i].surface;
      Slot& slot = slots_[i];
      if (slot.texture == nullptr || slot.width != surface->w || slot.height != surface->h) {
        if (slot.texture != nullptr) SDL_DestroyTexture(slot.texture);
        slot.texture =
            SDL_CreateTexture(renderer, surface->format->format, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
        slot.width = surface->w;
        slot.height = surface->h;
        if (slot.texture == nullptr) continue;
        SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_BLEND);
      }
      SDL_UpdateTexture(slot.texture, nullptr, surface->pixels, surface->pitch);
      const PixelRect& at = pictures_[i].rect;
      const SDL_Rect where{at.x, at.y, at.w, at.h};
      SDL_RenderCopy(renderer, slot.texture, nullptr, &where);
    }
  }

 private:
  struct Slot {
    SDL_Texture* texture = nullptr;
    int32_t width = 0;
    int32_t height = 0;
  };
  SdkSystem& owner_;
  std::vector<AdOverlay> pictures_;
  std::vector<Slot> slots_;
};

SdkSystem::SdkSystem(PlatformServices& platform, RenderSystem* render)
    : platform_(platform),
      render_(render),
      ads_(std::make_unique<MobileAds>(platform.GetSettings())),
      advertisingId_(
          std::make_unique<AdvertisingId>(platform.GetSettings(), platform.GetAppInfo(), platform.GetDataFolder())),
      layer_(std::make_unique<Layer>(*this)) {
  if (render_ != nullptr) render_->AddLayer(layer_.get());
}

SdkSystem::~SdkSystem() {
  if (render_ != nullptr) render_->RemoveLayer(layer_.get());
}

SdkSystem* SdkSystem::Current() {
  Engine* engine = Engine::CurrentOrNull();
  return engine != nullptr ? engine->GetSystem<SdkSystem>() : nullptr;
}

std::shared_ptr<WebView> SdkSystem::CreateWebView() {
  PlatformServices* platform = &platform_;
  auto view = std::make_shared<WebView>(&platform_.Http(),
                                        [platform](const std::string& url) { return platform->App().OpenUrl(url); });
  std::erase_if(webViews_, [](const std::weak_ptr<WebView>& weak) { return weak.expired(); });
  webViews_.push_back(view);
  return view;
}

bool SdkSystem::RouteTap(int32_t x, int32_t y) {
  if (ads_->Tap(x, y)) return true;
  // The newest view is on top.
  for (auto it = webViews_.rbegin(); it != webViews_.rend(); ++it) {
    if (auto view = it->lock(); view && view->Tap(x, y)) return true;
  }
  return false;
}

void SdkSystem::OnInput() {
  ads_->Update(Time::UnscaledDeltaTime());
  for (const auto& weak : webViews_) {
    if (auto view = weak.lock()) view->Update();
  }
  InputSystem* input = InputSystem::Current();
  if (input == nullptr) return;
  const int32_t height = render_ != nullptr ? render_->ScreenHeight() : 960;
  if (render_ != nullptr) ads_->SetScreenSize(render_->ScreenWidth(), render_->ScreenHeight());
  const auto tapped = [&](Vec2 screen) {
    // Input has its origin at the bottom-left, the pictures at the top-left.
    const auto x = ToPixel(screen.x);
    const auto y = height - 1 - ToPixel(screen.y);
    // A full-screen ad takes the tap even where it has nothing to do with it.
    const bool fullScreen = ads_->FullScreenShowing();
    return RouteTap(x, y) || fullScreen;
  };
  // A touch that begins on an ad is taken out of the input state altogether: its later moves and lift find no
  // touch, so nothing after this system ever sees that finger until it presses again.
  bool fingerZeroTaken = false;
  const bool anyTouch = !input->touches.empty();
  std::erase_if(input->touches, [&](const Touch& touch) {
    if (touch.phase != TouchPhase::Began || !tapped(touch.position)) return false;
    fingerZeroTaken = fingerZeroTaken || touch.fingerId == 0;
    return true;
  });
  // The host mirrors the first finger onto the mouse; a mouse press without fingers is routed on its own. A
  // press that went to an ad leaves the button up, so its release is a lone one that nothing answers.
  const bool mouseTaken = !anyTouch && input->mouseDown[0] && tapped(input->mousePosition);
  if (fingerZeroTaken || mouseTaken) input->mouseDown[0] = input->mouseHeld[0] = false;
  // The keys and pad buttons that close a dialog close a full-screen ad too (a rewarded video closed early pays
  // nothing, as with its close button); nothing under the ad hears a key, the back key above all.
  if (ads_->FullScreenShowing()) {
    static constexpr std::array<std::string_view, 5> kCloseKeys{"escape", "return", "space", "pad_a", "pad_b"};
    const bool close = std::any_of(input->keysDown.begin(), input->keysDown.end(), [](const std::string& key) {
      return std::find(kCloseKeys.begin(), kCloseKeys.end(), key) != kCloseKeys.end();
    });
    input->keysDown.clear();
    if (close) ads_->CloseFullScreen();
  }
}

}  // namespace runtime
