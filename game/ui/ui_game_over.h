// The game-over screen: stores the round (high score, the last ten scores) and pauses while it shows.
#pragma once

#include <string>

#include "game/ui/ui_panel.h"
#include "runtime/ui/label.h"

namespace game {

class UIGameOver : public UIPanel {
 public:
  static constexpr size_t kScoreListLength = 10;

  static void Describe(runtime::TypeBuilder<UIGameOver>& type);
  UIController::UIType PanelType() const override { return UIController::UIType::GameOver; }

  void SetScoreText();
  void SetHighScoreText();
  // The last scores, newest first, one a line.
  void SetScoreListText();

 protected:
  void OnDisplayed() override;
  void OnHidden() override;

 private:
  runtime::Handle<runtime::Label> _scoreText;
  runtime::Handle<runtime::Label> _highScoreText;
  runtime::Handle<runtime::Label> _scoreListText;
  runtime::Handle<runtime::Label> _coinsText;  // the coins the round earned
  std::string _coinsWord;
  std::string _scoreWord;
  std::string _highScoreWord;
  bool interstitialOnLeaving_ = false;
};

}  // namespace game
