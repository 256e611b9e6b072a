// The game-over screen's record of the round.
#include "game/ui/ui_game_over.h"

#include <algorithm>

#include "game/ads/ad_controller.h"
#include "game/audio/audio_controller.h"
#include "game/core/game_controller.h"
#include "game/core/save_game_controller.h"
#include "game/ui/ui_game.h"
#include "game/util/list_extension.h"
#include "game/util/localised.h"

namespace game {

// Settles the round when the screen is displayed: the best score and the list of last scores are
// brought up to date in the save record, the labels are filled from it and the game is paused.
// Hiding the screen resumes the game, uncovers the movement hint and may ask for an interstitial.
// The text setters take no values but read the save record themselves, so the record has to be
// updated before they run.
void UIGameOver::Describe(runtime::TypeBuilder<UIGameOver>& type) {
  DescribePanel(type);
  type.Field("_scoreText", &UIGameOver::_scoreText)
      .Field("_highScoreText", &UIGameOver::_highScoreText)
      .Field("_scoreListText", &UIGameOver::_scoreListText)
      .Field("_coinsText", &UIGameOver::_coinsText)
      .Field("_coinsWord", &UIGameOver::_coinsWord)
      .Field("_scoreWord", &UIGameOver::_scoreWord)
      .Field("_highScoreWord", &UIGameOver::_highScoreWord)
      .Operation("SetScoreText", &UIGameOver::SetScoreText)
      .Operation("SetHighScoreText", &UIGameOver::SetHighScoreText);
}

void UIGameOver::OnDisplayed() {
  UIGame::CoverIndicator(true);
  SaveGameController* save = SaveGameController::Instance();
  GameController* gameController = GameController::Instance();
  if (save == nullptr) return;
  SaveGameData& data = save->SaveGameData();
  if (gameController != nullptr) gameController->SetScore(data.Score, 0);
  // A tie writes nothing: with a best of 40, a score of 55 is stored and saved, while a second 55
  // is not.
  if (data.HighScore < data.Score) {
    data.HighScore = data.Score;
    save->SaveGame();
  }
  SetScoreText();
  SetHighScoreText();
  if (runtime::Label* coins = _coinsText.Get()) {
    const UIController* ui = UIController::Instance();
    const UIGame* game = ui != nullptr ? ui->GetUIGame() : nullptr;
    // Clamped because the purse can end below its starting value: 200 at the start and 150 now
    // would give -50, and the label shows +0. Without a game screen there is no starting value, so
    // 0 is shown as well.
    const int32_t earned = game != nullptr ? std::max(0, data.Coin - game->CoinsAtRoundStart()) : 0;
    coins->SetText(_coinsWord + " +" + GameController::NumberToStringCommaNumber(earned));
  }
  if (AudioController* audio = AudioController::Instance()) audio->SetAudioToNormalValue();
  if (gameController != nullptr) gameController->IncrementGameOverCounter();
  // The first round an install ever finishes is left without an ad: the list of last scores is empty only then
  // (a reset empties it too, and the game starts over as a fresh install).
  interstitialOnLeaving_ = !data.GameOverScoreList.empty();
  // Must follow the emptiness check above, since the list holds at least this score afterwards.
  // The newest score goes first, so trimming from the end drops the oldest.
  ListExtension::AddToFront(data.GameOverScoreList, data.Score);
  while (data.GameOverScoreList.size() > kScoreListLength) ListExtension::RemoveAtEnd(data.GameOverScoreList);
  SetScoreListText();
  // The save made for a new best came before the list changed, so the list needs this one.
  save->SaveGame();
  if (AdController* ads = AdController::Instance()) {
    ads->CheckInternetConnectionAndRequest();
    ads->HideBanner();
    ads->DisplayBanner();
  }
  if (gameController != nullptr) gameController->PauseGame();
}

void UIGameOver::OnHidden() {
  // Counterpart of the PauseGame call that ends OnDisplayed.
  if (GameController* gameController = GameController::Instance()) gameController->ResumeGame();
  if (AdController* ads = AdController::Instance()) ads->HideBanner();
  // A rewarded video closed over this screen left the levels silenced for it; they come back as it goes.
  if (AudioController* audio = AudioController::Instance()) audio->SetAudioToNormalValue();
  UIGame::CoverIndicator(false);
  // The score and best were read first; the interstitial comes as the player leaves them (again or menu).
  if (interstitialOnLeaving_) {
    // Cleared before the request, so another hide without a new showing asks for no second ad.
    interstitialOnLeaving_ = false;
    if (AdController* ads = AdController::Instance()) ads->DisplayInterstitial();
  }
}

void UIGameOver::SetScoreText() {
  runtime::Label* label = _scoreText.Get();
  const SaveGameController* save = SaveGameController::Instance();
  if (label == nullptr || save == nullptr) return;
  label->SetText(Localised::Text(_scoreWord) + " " +
                 GameController::NumberToStringCommaNumber(save->SaveGameData().Score));
}

// Shows the best as stored at the time of the call; OnDisplayed therefore raises HighScore first,
// or a new record would appear with the old number.
void UIGameOver::SetHighScoreText() {
  runtime::Label* label = _highScoreText.Get();
  const SaveGameController* save = SaveGameController::Instance();
  if (label == nullptr || save == nullptr) return;
  label->SetText(Localised::Text(_highScoreWord) + " " +
                 GameController::NumberToStringCommaNumber(save->SaveGameData().HighScore));
}

void UIGameOver::SetScoreListText() {
  runtime::Label* label = _scoreListText.Get();
  const SaveGameController* save = SaveGameController::Instance();
  if (label == nullptr || save == nullptr) return;
  std::string text;
  const auto& scores = save->SaveGameData().GameOverScoreList;
  // The length is checked again here, so a stored list longer than the limit still fills only that
  // many rows. An empty list clears the label.
  for (size_t i = 0; i < scores.size() && i < kScoreListLength; ++i) {
    // The break goes before every row but the first, leaving no blank line at either end: scores
    // 30 and 12 give "1.  30", a break, then "2.  12".
    if (!text.empty()) text += "\n";
    text += std::to_string(i + 1) + ".  " + GameController::NumberToStringCommaNumber(scores[i]);
  }
  label->SetText(text);
}

FAIRWAY_REGISTER_COMPONENT(UIGameOver);

}  // namespace game
