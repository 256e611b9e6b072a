// The age range of this run: taken from the save record, applied, and then the first screen is opened.
// The question itself is asked by the age gate panel, which comes later; a returning player's path is complete.
#pragma once

#include "game/core/age_range_type.h"
#include "runtime/core/component.h"
#include "runtime/core/object_handle.h"
#include "runtime/core/type_builder_fwd.h"

namespace game {

class UIPrivacyController : public runtime::Component {
 public:
  static void Describe(runtime::TypeBuilder<UIPrivacyController>& type);
  // The first copy created; later copies stay but do not take over.
  static UIPrivacyController* Instance() { return instance_.Get(); }

  void DisplayPrivacy();
  void SetDebugAgeRangeType(AgeRangeType type) { _debugAgeRangeType = type; }

  AgeRangeType AgeRange() const { return _ageRangeType; }
  AgeRangeType DebugAgeRangeType() const { return _debugAgeRangeType; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Re-applies the stored volumes and restarts the music once the answer is known.
  void SetupScene();

  AgeRangeType _ageRangeType = AgeRangeType::None;
  AgeRangeType _debugAgeRangeType = AgeRangeType::OlderThanThirteen;
  runtime::ObjectHandle _portraitContainerGameObject;

  static inline runtime::Handle<UIPrivacyController> instance_;
};

}  // namespace game
