// The message dialog's texts.
#include "game/ui/ui_info.h"

#include "game/ui/ui_currency_text.h"
#include "game/util/localised.h"
#include "runtime/platform/app_info.h"

namespace game {

// Fills the message dialog with a title and a text for each occasion and opens it. A message
// method first calls Setup, which keeps the message's type in _info and writes the two labels,
// then Show, which asks the UI controller for the dialog. Setup has to come first, because
// OnDisplayed reads _info to decide whether the OK button and the background stay usable.
void UIInfo::Describe(runtime::TypeBuilder<UIInfo>& type) {
  DescribePanel(type);
  type.Field("_titleText", &UIInfo::_titleText)
      .Field("_contentText", &UIInfo::_contentText)
      .Field("_okButton", &UIInfo::_okButton)
      .Property("Info", &UIInfo::Info)
      .Property("TitleText", &UIInfo::TitleText)
      .Property("ContentText", &UIInfo::ContentText)
      .Operation("Hacked", &UIInfo::Hacked)
      .Operation("FailedInternetConnection", &UIInfo::FailedInternetConnection)
      .Operation("VersionInfo", &UIInfo::VersionInfo)
      .Operation("SentFeedback", &UIInfo::SentFeedback)
      .Operation("FailedShopItemPurchase", &UIInfo::FailedShopItemPurchase)
      .Operation("FailedToLoadRewardBasedVideoAd", &UIInfo::FailedToLoadRewardBasedVideoAd);
}

std::string UIInfo::TitleText() const { return _titleText ? _titleText->Text() : std::string(); }
std::string UIInfo::ContentText() const { return _contentText ? _contentText->Text() : std::string(); }

// The type is stored even when a label is unset, so OnDisplayed still acts on the right message.
void UIInfo::Setup(InfoType type, std::string titleText, std::string contentText) {
  _info = type;
  if (runtime::Label* title = _titleText.Get()) title->SetText(std::move(titleText));
  if (runtime::Label* content = _contentText.Get()) content->SetText(std::move(contentText));
}

namespace {

void Show() {
  if (UIController* ui = UIController::Instance()) ui->DisplayUIInfo();
}

}  // namespace

void UIInfo::Hacked() {
  Setup(InfoType::Hacked, Localised::Text("Hacked"), Localised::Text("Change save file back to original data!"));
  Show();
}

void UIInfo::FailedInternetConnection() {
  Setup(InfoType::FailedInternetConnection, Localised::Text("Rewarded Ad"),
        Localised::Text("Please check your internet connection and try again."));
  Show();
}

void UIInfo::VersionInfo() {
  Setup(InfoType::VersionInfo, Localised::Text("Version"), std::string("v") + runtime::AppInfo::Version());
  Show();
}

void UIInfo::SentFeedback() {
  Setup(InfoType::SentFeedback, "Feedback", "Successfully sent. Thank you for the feedback!");
  Show();
}

void UIInfo::FailedShopItemPurchase() {
  // The currency's hex value and word are put into the text here, so the message follows
  // UICurrencyText. The plural s stands before the closing colour tag and so takes the colour too:
  // the word Coin reads as Coins in one colour.
  Setup(InfoType::FailedShopItemPurchase, "Purchase",
        "Purchase failed, not enough <#" + UICurrencyText::CurrencyHex() + ">" + UICurrencyText::CurrencyWord() +
            "s</color>.");
  Show();
}

void UIInfo::FailedToLoadRewardBasedVideoAd() {
  Setup(InfoType::FailedToLoadRewardBasedVideoAd, "Rewarded Ad",
        "Rewarded ad is not available. Please try again later!");
  Show();
}

void UIInfo::OnDisplayed() {
  // Only the Hacked message goes on from here and loses both the OK button and the background's
  // listeners; the others keep them.
  if (_info != InfoType::Hacked) return;
  if (runtime::Button* ok = _okButton.Get()) ok->SetInteractable(false);
  if (UIController* ui = UIController::Instance()) ui->RemoveUIBackgroundButtonListeners();
}

FAIRWAY_REGISTER_COMPONENT(UIInfo);

}  // namespace game
