// Fitting a rectangle to its content.
#include "runtime/ui/content_size_fitter.h"

#include "runtime/core/game_object.h"
#include "runtime/ui/layout_group.h"
#include "runtime/ui/rect_transform.h"

namespace runtime {

void ContentSizeFitter::Describe(TypeBuilder<ContentSizeFitter>& type) {
  type.Field("_horizontalFit", &ContentSizeFitter::_horizontalFit)
      .Field("_verticalFit", &ContentSizeFitter::_verticalFit);
}
FAIRWAY_REGISTER_COMPONENT(ContentSizeFitter);

void ContentSizeFitter::ApplyLayout() {
  RectTransform* rect = Object().GetComponent<RectTransform>();
  if (rect == nullptr) return;
  if (_horizontalFit == FitMode::Unconstrained && _verticalFit == FitMode::Unconstrained) return;
  const Vec2 preferred = LayoutGroup::PreferredSizeOf(*rect);
  const Vec2 size = rect->Size();
  if (_horizontalFit == FitMode::PreferredSize && preferred.x != size.x) rect->SetSizeWithCurrentAnchors(0, preferred.x);
  if (_verticalFit == FitMode::PreferredSize && preferred.y != size.y) rect->SetSizeWithCurrentAnchors(1, preferred.y);
}

}  // namespace runtime
