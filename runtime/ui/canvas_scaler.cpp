// Scale factors from the screen size.
#include "runtime/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace runtime {

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& type) {
  type.Field("uiScaleMode", &CanvasScaler::uiScaleMode_)
      .Field("referenceResolution", &CanvasScaler::referenceResolution_)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight_)
      .Range(0, 1)
      .Field("scaleFactor", &CanvasScaler::scaleFactor_)
      .Property("ReferenceResolution", &CanvasScaler::ReferenceResolution)
      .Property("MatchWidthOrHeight", &CanvasScaler::MatchWidthOrHeight);
}
FAIRWAY_REGISTER_COMPONENT(CanvasScaler);

float CanvasScaler::ScaleFactorFor(Vec2 screen) const {
  if (uiScaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_ > 0 ? scaleFactor_ : 1;
  if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  // Blending the logarithms keeps a screen twice as wide and half as high at a factor of one.
  const float match = std::clamp(matchWidthOrHeight_, 0.0f, 1.0f);
  const float logWidth = std::log2(screen.x / referenceResolution_.x);
  const float logHeight = std::log2(screen.y / referenceResolution_.y);
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace runtime
