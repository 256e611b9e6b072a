// A small round scene with the tutorial screen over the game screen, its pages, buttons and dots built to order.
#pragma once

#include <fmt/format.h>

#include <string>

#include "game/core/save_game_controller.h"
#include "game/core/world_controller.h"
#include "game/tutorial/ui_tutorial.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_game.h"
#include "runtime/core/game_object.h"
#include "runtime/input/input.h"
#include "runtime/ui/button.h"
#include "runtime/ui/image.h"
#include "runtime/ui/label.h"
#include "tests/game/game_scene_fixture.h"

namespace game::testing {

// Builds a tutorial scene as JSON text and loads it, so a test states only what differs from a
// plain three-page tutorial. The options flow into TutorialScene, Load passes its text to the base
// fixture's LoadScene, and the helpers then find objects by path in the loaded scene. Load
// therefore has to come before any helper, and PlayRound before anything that needs the tutorial
// open. Most option strings are pasted in as raw JSON, so a malformed fragment spoils the whole
// scene, not just its own field.
struct TutorialSceneOptions {
  int pages = 3;
  // Type and buttons are bare words, since the scene text puts the quotes around them; flags below
  // is a complete JSON array and replaces the default set as a whole.
  std::string type = "Dynamic";
  std::string buttons = "AlwaysNextButton";
  std::string flags = R"(["Enabled", "DisplayIndex"])";
  // One trigger per page, as scene data; pages past the list have none.
  std::vector<std::string> triggers = {
      R"({"kind": "DynamicTutorialAction", "Label": "Golfball", "ObjectiveText": "Hit a ball into the flag"})",
      R"({"kind": "DynamicTutorialAction", "Label": "Item", "ObjectiveText": "Pick up an item"})",
      R"({"kind": "DynamicTutorialCollection", "Label": "Coin", "ObjectiveText": "Collect {0} coins", "_itemsToCollect": 3})"};
  // Pasted straight after the trigger inside the last page's UITutorialPage component, hence the
  // leading comma. An empty string adds no fields.
  std::string lastPageFields = R"(, "_hideObjectiveTextWhenComplete": false, "_objectiveCompleteText": "Well done")";
  // More root objects, each after a comma.
  std::string extraObjects;
};

constexpr const char* kTutorial = "UIController/Canvas/UITutorial";
// Here Content itself plays the card: pages, dots and buttons are its direct children, and the
// helpers below append their names to this path.
constexpr const char* kCard = "UIController/Canvas/UITutorial/Content";

// Page text is built first, then inserted as an argument. The format literals double each brace
// that belongs to the JSON, but inserted strings are not scanned again, so options are written
// with single braces and a slot such as {0} in an objective reaches the scene intact.
inline std::string TutorialScene(const TutorialSceneOptions& options) {
  const std::string card = kCard;
  std::string pages;
  for (int i = 0; i < options.pages; ++i) {
    const std::string path = fmt::format("{}/Pages/Page{}", card, i + 1);
    // With three pages and one trigger, Page1 gets the field and Page2 and Page3 get nothing in
    // its place. The comma travels with the field so that its absence leaves valid JSON.
    const std::string trigger =
        i < static_cast<int>(options.triggers.size())
            ? fmt::format(R"(, "_dynamicTrigger": {})", options.triggers[static_cast<size_t>(i)])
            : std::string();
    // With a single page the first page is also the last, so it gets these fields too.
    const std::string extra = i == options.pages - 1 ? options.lastPageFields : std::string();
    // The unnamed slots are filled in order: separating comma, page number, trigger, extra fields.
    // Only the page's path is named, because it is used twice.
    pages += fmt::format(
        R"({}{{"name": "Page{}", "components": [{{"type": "RectTransform"}},
        {{"type": "UITutorialPage", "_objectivePanel": "{p}/Objective", "_objectiveText": "{p}/Objective/Text"{}{}}}],
       "children": [{{"name": "Objective", "components": [{{"type": "RectTransform"}}],
         "children": [{{"name": "Text", "components": [{{"type": "RectTransform"}}, {{"type": "Label"}}]}}]}}]}})",
        i == 0 ? "" : ",", i + 1, trigger, extra, fmt::arg("p", path));
  }
  // The click is wired as scene data, by target path and operation name, so a press also exercises
  // that wiring. An operation renamed in UITutorial must be renamed in the calls below.
  auto button = [&](const char* name, const char* operation) {
    return fmt::format(R"({{"name": "{}", "components": [{{"type": "RectTransform", "sizeDelta": [60, 30]}},
        {{"type": "Image"}}, {{"type": "Button", "onClick": [
          {{"target": "{}", "type": "UITutorial", "operation": "{}"}}]}}]}})",
                       name, kTutorial, operation);
  };
  // Only named arguments are used here, so their order is free. The extra objects land after the
  // UIController object but still inside the root list, which is why they begin with a comma.
  return fmt::format(
      R"({{"templates": [{{"name": "UI Background", "components": [
      {{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0], "anchoredPosition": [0, -1000]}},
      {{"type": "Image", "color": "#00000099"}}, {{"type": "Button", "interactable": false}}]}}],
  "objects": [
    {{"name": "SaveGameController", "components": [{{"type": "SaveGameController"}}]}},
    {{"name": "GameController", "components": [{{"type": "GameController", "_currencyName": "Coin"}}]}},
    {{"name": "WorldController", "components": [{{"type": "WorldController",
      "_gamePlayingConfiguration": {{"_animationType": "None"}}, "_gameOverConfiguration": {{"_animationType": "None"}}}}]}},
    {{"name": "UIController", "components": [{{"type": "UIController", "_uiBackgroundPrefab": "UI Background",
      "_uiGame": "UIController/Canvas/UIGame", "_uiTutorial": "{t}"}}],
     "children": [{{"name": "Canvas", "components": [{{"type": "RectTransform"}}, {{"type": "Canvas"}},
        {{"type": "CanvasScaler", "referenceResolution": [320, 480]}}],
       "children": [
        {{"name": "UIGame", "components": [{{"type": "RectTransform"}}, {{"type": "UIAnimator"}},
          {{"type": "UIGame", "_pauseButton": "UIController/Canvas/UIGame/Content/Pause",
            "_indicatorContainer": "UIController/Canvas/UIGame/Content/Hint"}}],
         "children": [{{"name": "Content", "components": [{{"type": "RectTransform"}}], "children": [
           {{"name": "Pause", "components": [{{"type": "RectTransform"}}, {{"type": "Image"}}, {{"type": "Button"}}]}},
           {{"name": "Hint", "components": [{{"type": "RectTransform"}}]}}]}}]}},
        {{"name": "UITutorial", "components": [{{"type": "RectTransform"}}, {{"type": "UIAnimator"}},
          {{"type": "UITutorial", "_tutorialType": "{type}", "_tutorialConfigurationFlags": {flags},
            "_tutorialButtonDisplayType": "{buttons}", "_tutorialPageContainer": "{c}/Pages",
            "_previousTutorialPageButton": "{c}/Previous", "_nextTutorialPageButton": "{c}/Next",
            "_playGameButton": "{c}/Play", "_tutorialPageIndexContainer": "{c}/Dots",
            "_tutorialPageIndexData": {{"Color": "#00000080"}},
            "_selectedTutorialPageIndexData": {{"Color": "#FF0000FF", "Scale": [1.5, 1.5]}}}}],
         "children": [{{"name": "Content", "components": [{{"type": "RectTransform"}}], "children": [
           {{"name": "Pages", "components": [{{"type": "RectTransform", "sizeDelta": [50, 50]}}], "children": [{pages}]}},
           {{"name": "Dots", "components": [{{"type": "RectTransform"}}], "children": [
             {{"name": "Tutorial Page Selected", "components": [{{"type": "RectTransform", "sizeDelta": [10, 10]}},
               {{"type": "Image"}}]}}]}},
           {previous}, {next}, {play}]}}]}}
       ]}}]}}{extra}
  ]}})",
      fmt::arg("t", kTutorial), fmt::arg("c", card), fmt::arg("type", options.type), fmt::arg("flags", options.flags),
      fmt::arg("buttons", options.buttons), fmt::arg("pages", pages), fmt::arg("extra", options.extraObjects),
      fmt::arg("previous", button("Previous", "PreviousTutorialPageUsingPreviousButton")),
      fmt::arg("next", button("Next", "NextTutorialPageUsingNextButton")),
      fmt::arg("play", button("Play", "EntireTutorialSuccessfullyComplete")));
}

class TutorialSceneTest : public SmallSceneFixture {
 protected:
  void Load(const TutorialSceneOptions& options = {}) {
    // A failed load returns from here at once, before ui_ is asked for a tutorial that may not
    // exist.
    ASSERT_NO_FATAL_FAILURE(LoadScene(TutorialScene(options), "scenes/TutorialTest.json"));
    // Fetched again on each Load, because a table test loads one scene after another.
    tutorial_ = ui_->GetUITutorial();
    ASSERT_NE(tutorial_, nullptr);
  }

  // The game screen as the menu's play button shows it: a round starts, and the tutorial may open over it.
  void PlayRound() {
    ui_->DisplayUIGame();
    // This frame counts towards whatever time a test measures; the timer cases subtract it.
    Step();
  }

  // Presses the component directly, so neither touch position nor layout plays a part.
  void Press(const std::string& button) {
    Engine().Find(std::string(kCard) + "/" + button)->GetComponent<runtime::Button>()->Press();
  }
  // Reports as gameplay does; the label has to match the Label of a trigger to count.
  void Report(const std::string& label) { ui_->GetUITutorial()->AddToCheckpointCondition(label); }

  runtime::Button* ButtonAt(const std::string& name) {
    return Engine().Find(std::string(kCard) + "/" + name)->GetComponent<runtime::Button>();
  }
  // Reads the object's own active flag, so a hidden parent does not change the answer.
  bool Shown(const std::string& name) { return Engine().Find(std::string(kCard) + "/" + name)->ActiveSelf(); }
  bool Usable(const std::string& name) { return ButtonAt(name)->Interactable(); }
  bool PauseUsable() {
    return Engine().Find("UIController/Canvas/UIGame/Content/Pause")->GetComponent<runtime::Button>()->Interactable();
  }
  // Pages count from 1 here but from 0 in CurrentTutorialPageIndex, so Objective(2) is the text of
  // index 1.
  std::string Objective(int page) {
    runtime::GameObject* text = Engine().Find(fmt::format("{}/Pages/Page{}/Objective/Text", kCard, page));
    return text->GetComponent<runtime::Label>()->Text();
  }

  // Null until Load has run; the scene owns the object.
  UITutorial* tutorial_ = nullptr;
};

}  // namespace game::testing
