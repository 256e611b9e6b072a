// One way-point of a UI rectangle's move: where to (another rectangle's anchored position), after how long, how
// fast, and an image to change when the leg starts.
#pragma once

#include "runtime/core/asset_ref.h"
#include "runtime/core/component.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/math_types.h"
#include "runtime/render/sprite.h"
#include "runtime/tween/tween.h"
#include "runtime/ui/image.h"
#include "runtime/ui/rect_transform.h"

namespace game {

struct AnchoredPositionData {
  runtime::Handle<runtime::RectTransform> Position;
  float DelayUntilStart = 0;
  float Duration = 1;
  runtime::Tween::Ease EaseType = runtime::Tween::Ease::Linear;
  bool ChangeImageOnStart = false;
  runtime::Handle<runtime::Image> Image;
  runtime::AssetRef<runtime::Sprite> SpriteOnStart;
  runtime::Color ColorOnStart = runtime::Color::White();

  static void Describe(runtime::RecordBuilder<AnchoredPositionData>& record) {
    record.Field("Position", &AnchoredPositionData::Position)
        .Field("DelayUntilStart", &AnchoredPositionData::DelayUntilStart)
        .Min(0)
        .Field("Duration", &AnchoredPositionData::Duration)
        .Min(0)
        .Field("EaseType", &AnchoredPositionData::EaseType)
        .Field("ChangeImageOnStart", &AnchoredPositionData::ChangeImageOnStart)
        .Field("Image", &AnchoredPositionData::Image)
        .Field("SpriteOnStart", &AnchoredPositionData::SpriteOnStart)
        .Field("ColorOnStart", &AnchoredPositionData::ColorOnStart);
  }
};

}  // namespace game
