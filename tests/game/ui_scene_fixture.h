// A small screen scene (no pictures) with every panel, the save store and the world, stepped in the headless way.
#pragma once

#include <fmt/format.h>

#include <string>

#include "game/core/game_controller.h"
#include "game/core/save_game_controller.h"
#include "game/core/world_controller.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/ui/ui_controller.h"
#include "runtime/input/input.h"
#include "runtime/ui/button.h"
#include "runtime/ui/canvas_scaler.h"
#include "runtime/ui/label.h"
#include "tests/game/game_scene_fixture.h"

namespace game::testing {

// Builds a complete screen scene as JSON text and loads it for the tests. The options here are
// pasted into the text by UIScene, which gets its panels from UIPanelObject; UISceneTest then
// loads the result, answers the age gate if asked to, and offers helpers for the back key and for
// reading labels. Components refer to each other by object path, so a renamed or moved object must
// be changed in every path that names it, including those the tests pass to Text.
struct UISceneOptions {
  // Goes into the scene unquoted as a JSON array, so the names inside need their own quotes, as in
  // ["MainMenu", "Pause"].
  std::string hidePlayerOnUI = "[]";
  // The scene text supplies the quotes around this one, so it holds the bare word.
  std::string playingAnimation = "None";
  float playingDuration = 0;
  std::string currencyColorType = "SetToColor";
  // The label whose colour the currency takes under MatchCurrencyTextColor; none by default.
  std::string currencyColorText;
  std::string firstUI = "MainMenu";
  // A fresh record is a first start, where the age gate asks; most tests answer it at once.
  bool answerAgeGate = true;
};

// The name serves both as the object's name and as the type of its panel component. The two extra
// strings are appended straight after a component's type, so a non-empty one must begin with a
// comma, as in , "_displayAnimation": "BottomToCenter". An empty string adds nothing.
inline std::string UIPanelObject(const std::string& name, const std::string& fields = "",
                                 const std::string& animatorFields = "") {
  // Doubled braces come out as single ones; only the numbered ones are replaced.
  return fmt::format(
      R"({{"name": "{0}", "components": [{{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
      {{"type": "UIAnimator"{2}}}, {{"type": "{0}"{1}}}],
     "children": [{{"name": "Content", "components": [{{"type": "RectTransform", "sizeDelta": [200, 200]}}]}}]}})",
      name, fields, animatorFields);
}

// The arguments are named because several, above all the canvas path, are used many times. Text
// passed in as an argument is not formatted again, so its braces stay single unless it went
// through a format call of its own. An empty currencyColorText leaves its field out altogether
// instead of writing an empty path. The labels hang directly on the canvas, not in the panels, and
// UIConfirm and UIInfo share Title and Body, so whichever wrote last is what a test reads.
inline std::string UIScene(const UISceneOptions& options) {
  // Prefix of the paths by which the components find their panels and labels; it must match the
  // nesting of the objects below.
  const std::string c = "UIController/Canvas";
  auto label = [](const char* name) {
    return fmt::format(R"({{"name": "{}", "components": [{{"type": "RectTransform"}}, {{"type": "Label"}}]}})", name);
  };
  return fmt::format(
      R"({{"templates": [{{"name": "UI Background", "components": [
      {{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0], "anchoredPosition": [0, -1000]}},
      {{"type": "Image", "color": "#00000099"}}, {{"type": "Button", "interactable": false}}]}}],
  "objects": [
    {{"name": "SaveGameController", "components": [{{"type": "SaveGameController"}}]}},
    {{"name": "GameController", "components": [{{"type": "GameController", "_currencyName": "Coin",
      "_currencyColorType": "{ct}", "_currencyColor": "#FFD600FF", "_currencyRewardVideoAdRewardAmountType": "SetToAmount",
      "_currencyRewardVideoAdRewardAmount": 20, "_warningColor": "#E63333FF", "_buildType": "PublishBuild"{cx}}}]}},
    {{"name": "WorldController", "components": [{{"type": "WorldController",
      "_gamePlayingConfiguration": {{"_animationType": "{pa}", "_animationDuration": {pd}}},
      "_gameOverConfiguration": {{"_animationType": "None"}}}}]}},
    {{"name": "Player", "components": [{{"type": "PlayerController"}}]}},
    {{"name": "UIController", "components": [{{"type": "UIController", "_uiBackgroundPrefab": "UI Background",
      "_hidePlayerOnUI": {hp}, "_firstUI": "{fu}", "_coinContainer": "{c}/Coins",
      "_uiGame": "{c}/UIGame", "_uiMainMenu": "{c}/UIMainMenu", "_uiOptions": "{c}/UIOptions", "_uiCredits": "{c}/UICredits",
      "_uiPause": "{c}/UIPause", "_uiGameOver": "{c}/UIGameOver", "_uiConfirm": "{c}/UIConfirm", "_uiInfo": "{c}/UIInfo",
      "_rewardBasedVideoAdCurrencyContainerGameObject": "{c}/Coins/Plus"}}],
     "children": [{{"name": "Canvas", "components": [{{"type": "RectTransform"}}, {{"type": "Canvas"}},
        {{"type": "CanvasScaler", "referenceResolution": [320, 480]}}],
       "children": [
        {game}, {menu}, {options}, {credits},
        {{"name": "Coins", "components": [{{"type": "RectTransform"}}, {{"type": "CoinContainer", "_coinViewText": "{c}/Coins/Text"}}],
         "children": [{{"name": "Text", "components": [{{"type": "RectTransform"}}, {{"type": "Label", "color": "#33CC66FF"}},
                        {{"type": "UIViewCoin", "_coinText": "{c}/Coins/Text"}}]}},
                      {{"name": "Plus", "components": [{{"type": "RectTransform"}}]}}]}},
        {pause}, {over}, {confirm}, {info},
        {title}, {content}, {score}, {best}, {list}, {ok}
       ]}}]}},
    {{"name": "UIPrivacyController", "components": [{{"type": "UIPrivacyController"}}]}}
  ]}})",
      fmt::arg("ct", options.currencyColorType),
      fmt::arg("cx", options.currencyColorText.empty()
                         ? std::string()
                         : fmt::format(R"(, "_currencyColorText": "{}")", options.currencyColorText)),
      fmt::arg("pa", options.playingAnimation), fmt::arg("pd", options.playingDuration),
      fmt::arg("hp", options.hidePlayerOnUI), fmt::arg("fu", options.firstUI), fmt::arg("c", c),
      fmt::arg("game", UIPanelObject("UIGame")), fmt::arg("menu", UIPanelObject("UIMainMenu")),
      fmt::arg("options", UIPanelObject("UIOptions", "", R"(, "_displayAnimation": "BottomToCenter")")),
      fmt::arg("credits", UIPanelObject("UICredits")), fmt::arg("pause", UIPanelObject("UIPause")),
      fmt::arg("over",
               UIPanelObject("UIGameOver", fmt::format(R"(, "_scoreText": "{0}/Score", "_highScoreText": "{0}/Best",
          "_scoreListText": "{0}/List", "_scoreWord": "Score", "_highScoreWord": "Best")",
                                                       c))),
      fmt::arg("confirm", UIPanelObject("UIConfirm",
                                        fmt::format(R"(, "_titleText": "{0}/Title", "_contentText": "{0}/Body")", c))),
      fmt::arg("info", UIPanelObject("UIInfo", fmt::format(R"(, "_titleText": "{0}/Title", "_contentText": "{0}/Body",
          "_okButton": "{0}/Ok")",
                                                           c))),
      fmt::arg("title", label("Title")), fmt::arg("content", label("Body")), fmt::arg("score", label("Score")),
      fmt::arg("best", label("Best")), fmt::arg("list", label("List")),
      fmt::arg("ok",
               R"({"name": "Ok", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]})"));
}

// Adds no state of its own: the engine, the controller pointer and the input queue are inherited.
// Load has to run before the helpers, which look things up in the loaded scene.
class UISceneTest : public SmallSceneFixture {
 protected:
  void Load(const UISceneOptions& options = {}) {
    // A fatal failure inside LoadScene only leaves that function; the macro makes Load return as
    // well, before it touches the controller.
    ASSERT_NO_FATAL_FAILURE(LoadScene(UIScene(options), "scenes/UITest.json"));
    // The second condition matters after a restart: a record that already holds an answer opens no
    // gate, and that stored answer must not be replaced.
    if (options.answerAgeGate && ui_->ActiveUI() == UIController::UIType::Privacy) {
      UIPrivacyController::Instance()->SubmitPrivacyOverThirteen();
      Step();
    }
  }

  // Press and release each get a step of their own, so the press is seen while the key is down,
  // and the key is up again before the next call.
  void PressBack() {
    input_->Push({runtime::InputSystem::RawKind::KeyDown, 0, {}, "escape"});
    Step();
    input_->Push({runtime::InputSystem::RawKind::KeyUp, 0, {}, "escape"});
    Step();
  }

  // The name is a path below the canvas, so nested labels work too, as in Coins/Text. A missing
  // object yields a marker text, which makes the comparison fail readably instead of crashing; an
  // object that exists must carry a Label.
  std::string Text(const std::string& name) {
    runtime::GameObject* object = Engine().Find("UIController/Canvas/" + name);
    return object != nullptr ? object->GetComponent<runtime::Label>()->Text() : "<none>";
  }
};

}  // namespace game::testing
