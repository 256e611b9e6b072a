// The root of a UI tree: sizes itself to the screen (overlay) or sits in the world, and draws its graphics
// in hierarchy order after laying out its layout groups and fitters.
#pragma once

#include <functional>

#include "runtime/core/component.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/math_types.h"
#include "runtime/core/type_builder.h"
#include "runtime/render/affine.h"
#include "runtime/render/render_layer.h"

namespace runtime {

class Graphic;
class RectTransform;

class Canvas : public Component, public RenderLayer {
 public:
  FAIRWAY_ENUM(RenderMode, ScreenSpaceOverlay = 0, WorldSpace = 1);

  static void Describe(TypeBuilder<Canvas>& type);

  RenderMode GetRenderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
  int32_t SortingOrder() const override { return sortingOrder_; }
  void SetSortingOrder(int32_t order) { sortingOrder_ = order; }
  bool IsWorldSpace() const override { return renderMode_ == RenderMode::WorldSpace; }

  // Canvas units to screen pixels (from the canvas scaler; 1 without one). World canvases: 1.
  float ScaleFactor() const;
  // Pixels per canvas unit for rasterising pictures and text.
  float PixelScale() const;
  RectTransform* GetRectTransform() const;
  // False for a canvas inside another one: the outer canvas sizes, lays out and draws it with its own tree.
  bool IsRootCanvas() const;

  // Sizes an overlay canvas to the screen; the UI system and drawing call it each frame.
  void UpdateGeometry();
  // Runs the content-size fitters and layout groups of the tree.
  void RunLayout();
  void Draw(RenderContext& context) override;
  void Arrange() override;

  // Visits the graphics that can take a pointer, top-most first, with their world maps; stops when the
  // visitor returns true. Inactive objects, and rectangles at scale 0, are skipped with their children.
  void VisitTargetsTopFirst(const std::function<bool(Graphic&, const Affine&)>& visitor) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int32_t sortingOrder_ = 0;
};

}  // namespace runtime
