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

  ScaleMode UiScaleMode() const { return _uiScaleMode; }
  void SetUiScaleMode(ScaleMode mode) { _uiScaleMode = mode; }
  Vec2 ReferenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(Vec2 resolution) { _referenceResolution = resolution; }
  float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
  void SetMatchWidthOrHeight(float match) { _matchWidthOrHeight = match; }
  float ScaleFactor() const { return _scaleFactor; }
  void SetScaleFactor(float factor) { _scaleFactor = factor; }

 private:
  ScaleMode _uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 _referenceResolution{540, 960};
  float _matchWidthOrHeight = 0.5f;
  float _scaleFactor = 1;
};

}  // namespace runtime
