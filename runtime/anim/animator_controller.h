// The designer's animator data asset: parameters, states with sprite clips, transitions and clip events.
#pragma once

#include <string>
#include <vector>

#include "runtime/core/asset_ref.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/field_codec.h"
#include "runtime/render/sprite.h"

namespace runtime {

// A named moment of a clip; the animator raises its event of that name (or calls that operation on its object).
struct AnimationEventData {
  float time = 0;  // seconds from the clip's start
  std::string name;
  static void Describe(RecordBuilder<AnimationEventData>& record);
};

struct AnimationClipData {
  std::vector<AssetRef<Sprite>> frames;
  float frameRate = 12;
  bool loop = true;
  std::vector<AnimationEventData> events;
  static void Describe(RecordBuilder<AnimationClipData>& record);

  // Seconds for one pass through the frames.
  float Length() const;
};

// A bool parameter that must hold the value, or a trigger that must be set (value true).
struct AnimatorConditionData {
  std::string parameter;
  bool value = true;
  static void Describe(RecordBuilder<AnimatorConditionData>& record);
};

struct AnimatorTransitionData {
  std::string to;
  std::vector<AnimatorConditionData> conditions;
  bool hasExitTime = false;
  float exitTime = 1;  // in passes through the clip: 1 is the end of the first pass
  // For transitions from any state: whether the state may restart itself.
  bool canTransitionToSelf = true;
  static void Describe(RecordBuilder<AnimatorTransitionData>& record);
};

struct AnimatorStateData {
  std::string name;
  AnimationClipData clip;
  float speed = 1;
  std::vector<AnimatorTransitionData> transitions;
  static void Describe(RecordBuilder<AnimatorStateData>& record);
};

struct AnimatorParameterData {
  FAIRWAY_ENUM(Kind, Bool, Trigger);
  std::string name;
  Kind kind = Kind::Bool;
  bool defaultValue = false;
  static void Describe(RecordBuilder<AnimatorParameterData>& record);
};

// Loaded from JSON under assets/ (for example "animators/Player.json").
struct AnimatorController {
  std::vector<AnimatorParameterData> parameters;
  std::vector<AnimatorStateData> states;
  std::string defaultState;  // the first state when empty
  std::vector<AnimatorTransitionData> anyStateTransitions;
  static void Describe(RecordBuilder<AnimatorController>& record);
};

}  // namespace runtime
