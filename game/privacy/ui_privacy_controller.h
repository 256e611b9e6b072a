// The age gate: on a first start it asks the age range and offers the personal-data switch before anything else;
// the answer is stored, and applying it decides how ads are requested and whether the house banner and the
// install ping may run. Later starts apply the stored answer at once.
#pragma once

#include <memory>
#include <string>

#include "game/core/age_range_type.h"
#include "runtime/core/component.h"
#include "runtime/core/object_handle.h"
#include "runtime/core/type_builder_fwd.h"

namespace runtime {
class Label;
class RectTransform;
class Toggle;
class WebView;
}  // namespace runtime

namespace game {

class UIPrivacyController : public runtime::Component {
 public:
  static void Describe(runtime::TypeBuilder<UIPrivacyController>& type);
  // The first copy created; later copies stay but do not take over.
  static UIPrivacyController* Instance() { return instance_.Get(); }

  void DisplayPrivacy();
  void HidePrivacy();
  void SubmitPrivacyUnderThirteen();
  void SubmitPrivacyOverThirteen();
  void SwitchCCPACompliance();
  // The policy link: a hosted page (the setting links.privacy_url) opens in the browser; without one the game's
  // own page, shipped with its assets, opens in the in-game web view over the gate.
  void CorvanePrivacyPolicyURL();
  void HidePrivacyPolicy();
  bool PrivacyPolicyDisplaying() const;
  void SetDebugAgeRangeType(AgeRangeType type) { _debugAgeRangeType = type; }

  AgeRangeType AgeRange() const { return _ageRangeType; }
  AgeRangeType DebugAgeRangeType() const { return _debugAgeRangeType; }
  // The panel whose buttons keys and pads move between while the gate asks.
  runtime::GameObject* PortraitContainer() const { return _portraitContainerGameObject.Get(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SetupPrivacy();
  void Submit(AgeRangeType answer);
  // Applies the answer: the ad requests, the house banner and the install ping, then the stored volumes.
  void SetupScene();
  void OpenFirstScreen();
  void PingInstallOnce();
  bool ShowOwnPolicyPage();

  AgeRangeType _ageRangeType = AgeRangeType::None;
  runtime::ObjectHandle _portraitContainerGameObject;
  runtime::Handle<runtime::Label> _portraitProductNameText;
  runtime::Handle<runtime::Toggle> _portraitPersonalDataToggle;
  AgeRangeType _debugAgeRangeType = AgeRangeType::OlderThanThirteen;
  runtime::ObjectHandle _privacyPolicyGameObject;
  runtime::Handle<runtime::RectTransform> _privacyPolicyPageRectTransform;
  std::string _privacyPolicyPage = "pages/privacy_policy.html";
  std::shared_ptr<runtime::WebView> _privacyPolicyWebView;

  static inline runtime::Handle<UIPrivacyController> instance_;
};

}  // namespace game
