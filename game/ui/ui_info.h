// The message dialog with an OK button; the "Hacked" message cannot be closed.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "game/ui/ui_panel.h"
#include "runtime/core/enum_names.h"
#include "runtime/ui/button.h"
#include "runtime/ui/label.h"

namespace game {

// Holds one dialog that is reused for several messages, with the current one remembered in _info.
// The message methods set type and texts together and then open the dialog, while the getters
// expose what it holds at the moment.
class UIInfo : public UIPanel {
 public:
  FAIRWAY_ENUM(InfoType, Hacked = 0, FailedInternetConnection = 1, VersionInfo = 2, SentFeedback = 3,
               FailedShopItemPurchase = 4, FailedToLoadRewardBasedVideoAd = 5);

  static void Describe(runtime::TypeBuilder<UIInfo>& type);
  UIController::UIType PanelType() const override { return UIController::UIType::Info; }

  void Hacked();
  void FailedInternetConnection();
  void VersionInfo();
  void SentFeedback();
  void FailedShopItemPurchase();
  void FailedToLoadRewardBasedVideoAd();
  void Setup(InfoType type, std::string titleText, std::string contentText);

  InfoType Info() const { return _info; }
  std::string TitleText() const;
  std::string ContentText() const;

 protected:
  void OnDisplayed() override;

 private:
  runtime::Handle<runtime::Label> _titleText;
  runtime::Handle<runtime::Label> _contentText;
  runtime::Handle<runtime::Button> _okButton;
  // Starts as Hacked, so a showing before the first Setup call takes the branch in OnDisplayed
  // that disables the OK button.
  InfoType _info = InfoType::Hacked;
};

}  // namespace game
