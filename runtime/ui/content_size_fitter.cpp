// Fitting a rectangle to its content.
#include "runtime/ui/content_size_fitter.h"

#include "runtime/core/game_object.h"
#include "runtime/ui/layout_group.h"
#include "runtime/ui/rect_transform.h"

namespace runtime {

// Resizes a rectangle to its preferred size on the axes set to PreferredSize, when the canvas's
// layout pass calls ApplyLayout.
void ContentSizeFitter::Describe(TypeBuilder<ContentSizeFitter>& type) {
  type.Field("horizontalFit", &ContentSizeFitter::horizontalFit_)
      .Field("verticalFit", &ContentSizeFitter::verticalFit_);
}
FAIRWAY_REGISTER_COMPONENT(ContentSizeFitter);

void ContentSizeFitter::ApplyLayout() {
  RectTransform* rect = Object().GetComponent<RectTransform>();
  if (rect == nullptr) return;
  if (horizontalFit_ == FitMode::Unconstrained && verticalFit_ == FitMode::Unconstrained) return;
  // Both axes are measured before either is set, so a height that depends on the new width is
  // corrected only in the next pass.
  const Vec2 preferred = LayoutGroup::PreferredSizeOf(*rect);
  const Vec2 size = rect->Size();
  if (horizontalFit_ == FitMode::PreferredSize && preferred.x != size.x)
    rect->SetSizeWithCurrentAnchors(0, preferred.x);
  if (verticalFit_ == FitMode::PreferredSize && preferred.y != size.y) rect->SetSizeWithCurrentAnchors(1, preferred.y);
}

}  // namespace runtime
