// The message dialog with an OK button; the "Hacked" message cannot be closed.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "game/ui/ui_panel.h"
#include "runtime/ui/button.h"
#include "runtime/ui/label.h"

namespace game {

class UIInfo : public UIPanel {
 public:
  enum class InfoType : int32_t {
    Hacked = 0,
    FailedInternetConnection = 1,
    VersionInfo = 2,
    SentFeedback = 3,
    FailedShopItemPurchase = 4,
    FailedToLoadRewardBasedVideoAd = 5,
  };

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
  InfoType _info = InfoType::Hacked;
};

}  // namespace game

template <>
struct runtime::EnumNames<game::UIInfo::InfoType> {
  using E = game::UIInfo::InfoType;
  static constexpr std::pair<E, std::string_view> values[] = {
      {E::Hacked, "Hacked"},
      {E::FailedInternetConnection, "FailedInternetConnection"},
      {E::VersionInfo, "VersionInfo"},
      {E::SentFeedback, "SentFeedback"},
      {E::FailedShopItemPurchase, "FailedShopItemPurchase"},
      {E::FailedToLoadRewardBasedVideoAd, "FailedToLoadRewardBasedVideoAd"},
  };
};
