// The plain records the mobile ads stand-in trades in: errors, rewards, sizes, positions, request settings.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct SDL_Surface;

namespace runtime {

// A screen rectangle in pixels, origin top-left, as SDL draws; kept here so the game never sees SDL.
struct PixelRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t w = 0;
  int32_t h = 0;

  bool Contains(int32_t px, int32_t py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  bool operator==(const PixelRect&) const = default;
};

// A list of handlers raised in the order they were added, as the ads SDK's events are.
template <class... Args>
class AdEvent {
 public:
  void Add(std::function<void(Args...)> handler) { handlers_.push_back(std::move(handler)); }
  void Clear() { handlers_.clear(); }
  void Raise(Args... args) const {
    const auto copy = handlers_;  // a handler may subscribe or destroy the ad
    for (const auto& handler : copy) handler(args...);
  }

 private:
  std::vector<std::function<void(Args...)>> handlers_;
};

struct AdError {
  int32_t code = 0;
  std::string message;
};

struct AdValue {
  enum class Precision : int32_t { Unknown, Estimated, PublisherProvided, Precise };
  Precision precision = Precision::Estimated;
  int64_t valueMicros = 0;
  std::string currencyCode = "USD";
};

struct Reward {
  std::string type = "coins";
  double amount = 10;
};

struct AdSize {
  int32_t width = 320;
  int32_t height = 50;
};

enum class AdPosition : int32_t { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct RequestConfiguration {
  enum class Tag : int32_t { Unspecified, True, False };
  enum class MaxAdContentRating : int32_t { Unspecified, G, PG, T, MA };

  Tag tagForChildDirectedTreatment = Tag::Unspecified;
  Tag tagForUnderAgeOfConsent = Tag::Unspecified;
  MaxAdContentRating maxAdContentRating = MaxAdContentRating::Unspecified;

  bool operator==(const RequestConfiguration&) const = default;
};

// The game's requests carry nothing; the type keeps call sites shaped like the real SDK's.
struct AdRequest {};

// What initialisation reports: one state per mediation adapter; the stand-in has just itself.
struct InitializationStatus {
  std::map<std::string, std::string> adapters;
};

// Something the host draws over the game: the surface, already at pixel size, at a screen rectangle.
struct AdOverlay {
  SDL_Surface* surface = nullptr;
  PixelRect rect{};
};

}  // namespace runtime
