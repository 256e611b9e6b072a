// Page dots take their sprite, tint and size from one of two records.
#include "game/tutorial/tutorial_page_index_data.h"

#include "runtime/core/field_codec.h"
#include "runtime/core/game_object.h"
#include "runtime/ui/image.h"

namespace game {

void TutorialPageIndexData::Describe(runtime::RecordBuilder<TutorialPageIndexData>& record) {
  record.Field("Sprite", &TutorialPageIndexData::Sprite)
      .Field("Color", &TutorialPageIndexData::Color)
      .Field("Scale", &TutorialPageIndexData::Scale);
}

void TutorialPageIndexData::ApplyTo(runtime::Image& dot) const {
  if (Sprite) dot.SetSprite(Sprite);
  dot.SetColor(Color);
  dot.Object().GetTransform().SetLocalScale({Scale.x, Scale.y, 0});
}

}  // namespace game
