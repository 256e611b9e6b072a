// Sizes its rectangle to what its content needs (a layout group's children, a label's text, an image).
#pragma once

#include "runtime/core/component.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/type_builder.h"
#include "runtime/ui/layout_controller.h"

namespace runtime {

class ContentSizeFitter : public Component, public LayoutController {
 public:
  FAIRWAY_ENUM(FitMode, Unconstrained = 0, PreferredSize = 1);

  static void Describe(TypeBuilder<ContentSizeFitter>& type);

  void SetHorizontalFit(FitMode mode) { horizontalFit_ = mode; }
  void SetVerticalFit(FitMode mode) { verticalFit_ = mode; }
  void ApplyLayout() override;

 private:
  FitMode horizontalFit_ = FitMode::Unconstrained;
  FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace runtime
