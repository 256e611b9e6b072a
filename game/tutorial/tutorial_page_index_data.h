// The look of one page dot under the tutorial: the plain one, or the one of the page being shown.
#pragma once

#include "runtime/core/asset_ref.h"
#include "runtime/core/math_types.h"
#include "runtime/render/sprite.h"

namespace runtime {
class Image;
template <class R>
class RecordBuilder;
}  // namespace runtime

namespace game {

struct TutorialPageIndexData {
  static void Describe(runtime::RecordBuilder<TutorialPageIndexData>& record);

  // A dot without a sprite of its own keeps the one its template was drawn with.
  void ApplyTo(runtime::Image& dot) const;

  runtime::AssetRef<runtime::Sprite> Sprite;
  runtime::Color Color = runtime::Color::White();
  runtime::Vec2 Scale{1, 1};
};

}  // namespace game
