// The ads stand-in's clock, scripted answers, request record and overlay bookkeeping.
#include "runtime/sdk/mobile_ads.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "runtime/platform/settings.h"
#include "runtime/sdk/banner_view.h"
#include "runtime/sdk/full_screen_ad.h"

namespace runtime {
namespace {

// Keeps a clock that moves only in Update, a queue of posted actions, weak references to the
// banners and the one full-screen ad being shown. Initialize and the ad loads choose their answer
// from the settings by how often they were asked before, then post an action that Update runs when
// it is due. Overlays lays out the pictures and remembers their rectangles and the scale; Tap
// tests against those, so it sees the layout of the last Overlays call.
std::string Trim(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])) != 0) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])) != 0) --end;
  return std::string(text.substr(begin, end - begin));
}

bool ReadsTrue(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower == "true" || lower == "1" || lower == "yes" || lower == "on" || lower == "fill";
}

}  // namespace

MobileAds::MobileAds(const Settings& settings) : settings_(settings) {}

MobileAds::~MobileAds() = default;

const char* MobileAds::KindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner:
      return "banner";
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::Rewarded:
      return "rewarded";
  }
  return "banner";
}

// Splits the text afresh on each call. The loop stores an entry before it looks for the end, so
// even an empty text yields one and size() - 1 cannot wrap. With "true, false", use 0 gives "true"
// and uses 1, 2 and later give "false".
std::string MobileAds::Scripted(std::string_view key, std::string_view fallback, int32_t use) const {
  const std::string text = settings_.GetString(key, fallback);
  std::vector<std::string> entries;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    entries.push_back(
        Trim(std::string_view(text).substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  const auto index = static_cast<size_t>(std::max(use, 0));
  return entries[std::min(index, entries.size() - 1)];
}

std::string MobileAds::KindSetting(AdKind kind, std::string_view name, std::string_view fallback, int32_t use) const {
  const std::string own = std::string("ads.") + KindName(kind) + "." + std::string(name);
  if (settings_.Has(own)) return Scripted(own, fallback, use);
  return Scripted(std::string("ads.") + std::string(name), fallback, use);
}

void MobileAds::Initialize(std::function<void(const InitializationStatus*)> done) {
  const std::string answer = Scripted("ads.init_result", "success", initializeCalls_);
  // Counted before the early return, so a call that gets no answer still uses up its list entry.
  ++initializeCalls_;
  if (answer == "no_answer") return;
  const double delay = std::max(0.0, settings_.GetNumber("ads.init_delay_seconds", 0.2));
  const bool withStatus = answer != "missing_status";
  Post(delay, [done = std::move(done), withStatus] {
    if (!done) return;
    if (withStatus) {
      // The status lives on the stack, so the callback must copy what it wants to keep.
      InitializationStatus status;
      status.adapters["StandIn"] = "Ready";
      done(&status);
    } else {
      done(nullptr);
    }
  });
}

std::shared_ptr<BannerView> MobileAds::CreateBanner(const std::string& unitId, AdSize size, AdPosition position) {
  auto banner = std::make_shared<BannerView>(*this, unitId, size, position);
  banners_.push_back(banner);
  return banner;
}

void MobileAds::Post(double delaySeconds, std::function<void()> action) {
  // The order number breaks ties: actions due at the same moment run in the order they were
  // posted.
  pending_.push_back(Pending{now_ + std::max(0.0, delaySeconds), nextOrder_++, std::move(action)});
}

void MobileAds::Update(double realSeconds) {
  // A zero, negative, infinite or NaN step leaves the clock alone, but actions already due still
  // run.
  if (realSeconds > 0 && std::isfinite(realSeconds)) now_ += realSeconds;
  // What falls due now runs now; whatever those actions post waits for a later frame.
  std::vector<Pending> due;
  // Due entries leave pending_ before any of them runs, because an action may call Post and so
  // reallocate the vector.
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->due <= now_) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  std::sort(due.begin(), due.end(),
            [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (auto& item : due) item.action();
  // Ticking after the actions means that an ad put up by one of them is ticked in this same frame,
  // while anything Tick posts waits for the next Update.
  if (showing_) showing_->Tick();
  banners_.erase(
      std::remove_if(banners_.begin(), banners_.end(), [](const std::weak_ptr<BannerView>& b) { return b.expired(); }),
      banners_.end());
}

bool MobileAds::RecordRequest(AdKind kind, const std::string& unitId) {
  requests_.push_back(RecordedRequest{kind, unitId, configuration_, now_});
  // The count is kept per kind: with ads.fill set to "true,false" and no per-kind key, the first
  // banner and the first interstitial both fill, and the second of each does not.
  const int32_t use = kindRequests_[static_cast<int32_t>(kind)]++;
  return ReadsTrue(KindSetting(kind, "fill", "true", use));
}

double MobileAds::LoadDelay(AdKind kind) const {
  const std::string own = std::string("ads.") + KindName(kind) + ".load_delay_seconds";
  const double delay =
      settings_.Has(own) ? settings_.GetNumber(own, 0.5) : settings_.GetNumber("ads.load_delay_seconds", 0.5);
  return std::max(0.0, delay);
}

AdError MobileAds::NoFillError() const { return AdError{3, settings_.GetString("ads.error_message", "No fill.")}; }

bool MobileAds::ShowFails(AdKind kind) const { return ReadsTrue(KindSetting(kind, "show_fails", "false", 0)); }

double MobileAds::RewardedSeconds() const { return std::max(0.0, settings_.GetNumber("ads.rewarded_seconds", 5)); }

double MobileAds::StaleAfterSeconds() const { return settings_.GetNumber("ads.stale_after_seconds", 3600); }

void MobileAds::BeginFullScreen(std::shared_ptr<FullScreenAd> ad) { showing_ = std::move(ad); }

void MobileAds::EndFullScreen(const FullScreenAd* ad) {
  // Only the ad now showing can clear the slot; a call for another ad changes nothing.
  if (showing_.get() == ad) showing_.reset();
}

std::vector<AdOverlay> MobileAds::Overlays(int32_t screenWidth, int32_t screenHeight, float dpi) {
  // An unknown density counts as 160. At 320 dpi the scale is 2, so a 320 x 50 banner becomes 640
  // x 100 pixels.
  const float scale = (dpi > 0 ? dpi : 160.0f) / 160.0f;
  std::vector<AdOverlay> overlays;
  bannerRects_.clear();
  screenRect_ = PixelRect{0, 0, screenWidth, screenHeight};
  for (const auto& weak : banners_) {
    auto banner = weak.lock();
    if (!banner) continue;
    const int32_t w = static_cast<int32_t>(std::lround(banner->Size().width * scale));
    const int32_t h = static_cast<int32_t>(std::lround(banner->Size().height * scale));
    SDL_Surface* surface = banner->Render(w, h);
    // A banner without a picture gets no rectangle either, so it cannot be tapped.
    if (surface == nullptr) continue;
    // Starts from bottom centre, and each case changes only the axis that differs. A 640 pixel
    // banner on a 1080 pixel screen gets x = 220.
    int32_t x = (screenWidth - w) / 2;
    int32_t y = screenHeight - h;
    switch (banner->Position()) {
      case AdPosition::Top:
        y = 0;
        break;
      case AdPosition::Bottom:
        break;
      case AdPosition::TopLeft:
        x = 0;
        y = 0;
        break;
      case AdPosition::TopRight:
        x = screenWidth - w;
        y = 0;
        break;
      case AdPosition::BottomLeft:
        x = 0;
        break;
      case AdPosition::BottomRight:
        x = screenWidth - w;
        break;
      case AdPosition::Center:
        y = (screenHeight - h) / 2;
        break;
    }
    const PixelRect rect{x, y, w, h};
    overlays.push_back(AdOverlay{surface, rect});
    bannerRects_.emplace_back(rect, banner);
  }
  // Added last, since later overlays are drawn over earlier ones.
  if (showing_) {
    if (SDL_Surface* surface = showing_->Render(screenWidth, screenHeight, scale)) {
      overlays.push_back(AdOverlay{surface, screenRect_});
    }
  }
  lastScale_ = scale;
  return overlays;
}

bool MobileAds::Tap(int32_t x, int32_t y) {
  if (showing_) {
    // The copy keeps the ad alive through Close or Click, even if EndFullScreen drops showing_
    // meanwhile.
    auto ad = showing_;
    if (ad->CloseButton(screenRect_.w, lastScale_).Contains(x, y)) {
      ad->Close();
    } else {
      ad->Click();
    }
    return true;
  }
  // Walks backwards because the banner drawn last lies on top.
  for (auto it = bannerRects_.rbegin(); it != bannerRects_.rend(); ++it) {
    if (!it->first.Contains(x, y)) continue;
    // The banner may have been hidden or destroyed since the last Overlays; the search then goes
    // on to any banner beneath it.
    if (auto banner = it->second.lock(); banner && banner->IsVisible() && banner->IsLoaded()) {
      banner->Click();
      return true;
    }
  }
  return false;
}

void MobileAds::CloseFullScreen() {
  if (auto ad = showing_) ad->Close();
}

}  // namespace runtime
