// Scale factors from the screen size.
#include "runtime/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace runtime {

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& type) {
  type.Field("_uiScaleMode", &CanvasScaler::_uiScaleMode)
      .Field("_referenceResolution", &CanvasScaler::_referenceResolution)
      .Field("_matchWidthOrHeight", &CanvasScaler::_matchWidthOrHeight)
      .Field("_scaleFactor", &CanvasScaler::_scaleFactor)
      .Property("ReferenceResolution", &CanvasScaler::ReferenceResolution)
      .Property("MatchWidthOrHeight", &CanvasScaler::MatchWidthOrHeight);
}
FAIRWAY_REGISTER_COMPONENT(CanvasScaler);

float CanvasScaler::ScaleFactorFor(Vec2 screen) const {
  if (_uiScaleMode == ScaleMode::ConstantPixelSize) return _scaleFactor > 0 ? _scaleFactor : 1;
  if (_referenceResolution.x <= 0 || _referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  // Blending the logarithms keeps a screen twice as wide and half as high at a factor of one.
  const float match = std::clamp(_matchWidthOrHeight, 0.0f, 1.0f);
  const float logWidth = std::log2(screen.x / _referenceResolution.x);
  const float logHeight = std::log2(screen.y / _referenceResolution.y);
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace runtime
