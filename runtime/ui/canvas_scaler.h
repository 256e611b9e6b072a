// Picks the canvas's scale factor from the screen size: constant, or scaled against a reference resolution.
#pragma once

#include "runtime/core/component.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/math_types.h"
#include "runtime/core/type_builder.h"

namespace runtime {

class CanvasScaler : public Component {
 public:
  FAIRWAY_ENUM(ScaleMode, ConstantPixelSize = 0, ScaleWithScreenSize = 1);

  static void Describe(TypeBuilder<CanvasScaler>& type);

  // The factor for a screen of this many pixels.
  float ScaleFactorFor(Vec2 screen) const;

  ScaleMode UiScaleMode() const { return uiScaleMode_; }
  void SetUiScaleMode(ScaleMode mode) { uiScaleMode_ = mode; }
  Vec2 ReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vec2 resolution) { referenceResolution_ = resolution; }
  float MatchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetMatchWidthOrHeight(float match) { matchWidthOrHeight_ = match; }
  float ScaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float factor) { scaleFactor_ = factor; }

 private:
  ScaleMode uiScaleMode_ = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution_{540, 960};
  float matchWidthOrHeight_ = 0.5f;
  float scaleFactor_ = 1;
};

}  // namespace runtime
