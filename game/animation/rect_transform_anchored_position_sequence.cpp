// Moves a UI rectangle along way-points: its fields, what it records and its steps.
#include "game/animation/rect_transform_anchored_position_sequence.h"

#include "game/animation/rect_transform_sequence_animator.h"
#include "game/diagnostics/debug.h"
#include "runtime/core/game_object.h"
#include "runtime/core/kinded.h"
#include "runtime/core/transform.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/image.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_tweens.h"

namespace game {

void RectTransformAnchoredPositionSequence::Describe(
    runtime::RecordBuilder<RectTransformAnchoredPositionSequence>& record) {
  record.Field("_anchoredPositionData", &RectTransformAnchoredPositionSequence::_anchoredPositionData);
}

runtime::Routine RectTransformAnchoredPositionSequence::Animation(bool isFirst) {
  (void)isFirst;  // way-points have no start delay of their own
  if (_anchoredPositionData.empty()) {
    // Nothing to move: hand over on the next frame, so a chain of empty entries never calls itself over and over.
    co_await runtime::NextFrame{};
    HandOver();
    co_return;
  }
  float total = 0;
  if (runtime::RectTransform* rect = _rectTransform()) {
    runtime::Sequence sequence = NewSequence();
    for (const AnchoredPositionData& point : _anchoredPositionData) {
      sequence.AppendInterval(point.DelayUntilStart);
      if (point.ChangeImageOnStart) {
        // The way-point lives in this entry, which outlives its own tween sequence.
        sequence.AppendCallback([point = &point] {
          if (runtime::Image* target = point->Image.Get()) {
            target->SetSprite(point->SpriteOnStart);
            target->SetColor(point->ColorOnStart);
          }
        });
      }
      if (const runtime::RectTransform* target = point.Position.Get()) {
        sequence.Append(
            runtime::UiTweens::AnchorPos(*rect, target->AnchoredPosition(), point.Duration).SetEase(point.EaseType));
      } else {
        sequence.AppendInterval(point.Duration);
      }
    }
  }
  for (const AnchoredPositionData& point : _anchoredPositionData) total += point.DelayUntilStart + point.Duration;
  co_await runtime::WaitFor{total, WaitClock()};
  HandOver();
}

FAIRWAY_REGISTER_KIND(RectTransformSequence, RectTransformAnchoredPositionSequence,
                      "RectTransformAnchoredPositionSequence");

}  // namespace game
