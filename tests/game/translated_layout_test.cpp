// Every screen of the shipped scenes in every shipped language at the reference size (540 x 960): a label whose
// text does not fit its box fails, naming the language, the label and both sizes. The dialogs, the shop's hat
// cards and the game-over card are filled the way play fills them, so composed texts are measured too.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/core/save_game_controller.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/shop/shop_item.h"
#include "game/ui/ui_accessibility_choice.h"
#include "game/ui/ui_confirm.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_game_over.h"
#include "game/ui/ui_info.h"
#include "game/ui/ui_interface_scale.h"
#include "game/ui/ui_language_choice.h"
#include "runtime/core/game_object.h"
#include "runtime/host/host.h"
#include "runtime/host/launch_options.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/label.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/string_table.h"

namespace game::testing {
namespace {

// Canvas units a line may stick out by before the eye sees it (rounding of glyph advances).
constexpr float kSlack = 0.5f;
// A line's box holds the font's leading below the letters: the last line may use a quarter of it past the box.
constexpr float kLeadingShare = 0.25f;

void Misfits(const runtime::GameObject& object, float pixelScale, std::vector<std::string>& out) {
  runtime::Label* label = object.GetComponent<runtime::Label>();
  const runtime::RectTransform* rect = object.GetComponent<runtime::RectTransform>();
  if (label != nullptr && rect != nullptr && !label->ShownText().empty()) {
    const runtime::Rect box = rect->LocalRect();
    const runtime::TextLayout::Result& layout = label->LayOut(pixelScale);
    const runtime::Vec2 size = layout.size;
    const float leading = layout.lineCount > 0 ? kLeadingShare * size.y / static_cast<float>(layout.lineCount) : 0;
    if (layout.splitWord || size.x > box.width + kSlack || size.y > box.height + leading + kSlack) {
      out.push_back(fmt::format("{}: \"{}\" needs {:.1f} x {:.1f}{}, its box is {:.1f} x {:.1f} (at size {})",
                                object.Path(), label->ShownText(), size.x, size.y,
                                layout.splitWord ? " and breaks a word" : "", box.width, box.height,
                                label->ShownFontSize()));
    }
  }
  for (runtime::ObjectHandle child : object.Children()) {
    if (const runtime::GameObject* each = child.Get()) Misfits(*each, pixelScale, out);
  }
}

class TranslatedLayout : public ::testing::Test {
 protected:
  void Start(const std::string& scene, std::vector<std::string> settings = {}) {
    folder_ = std::filesystem::temp_directory_path() / ("fairway_translated_" + std::to_string(::getpid()));
    runtime::LaunchOptions options;
    options.headless = true;
    options.sceneFile = std::string(FAIRWAY_SOURCE_DIR) + "/assets/scenes/" + scene;
    options.dataDir = folder_.string();
    options.settingOverrides = std::move(settings);
    options.settingOverrides.push_back("language=en");
    host_ = std::make_unique<runtime::Host>(options);
    const runtime::Result started = host_->Start();
    ASSERT_TRUE(started) << started.error;
    const runtime::Result loaded = host_->LoadFirstScene();
    ASSERT_TRUE(loaded) << loaded.error;
    host_->StepFrames(5);
  }
  void TearDown() override {
    host_.reset();
    ASSERT_TRUE(runtime::StringTable::Use("en"));
    std::filesystem::remove_all(folder_);
  }
  // The labels under each root that do not fit, in the current language.
  std::vector<std::string> Check(const std::vector<std::string>& roots) {
    runtime::Engine& engine = host_->GetEngine();
    std::vector<std::string> found;
    for (const std::string& path : roots) {
      const runtime::GameObject* root = engine.Find(path);
      EXPECT_NE(root, nullptr) << path;
      if (root == nullptr) continue;
      const runtime::Canvas* canvas = root->GetComponentInParent<runtime::Canvas>();
      Misfits(*root, canvas != nullptr ? canvas->PixelScale() : 1, found);
    }
    return found;
  }

  std::filesystem::path folder_;
  std::unique_ptr<runtime::Host> host_;
};

TEST_F(TranslatedLayout, Screens_EveryLabelFitsItsBoxInEveryLanguage) {
  Start("Game.json");
  runtime::Engine& engine = host_->GetEngine();
  UIPrivacyController::Instance()->SubmitPrivacyOverThirteen();
  host_->StepFrames(5);
  // The shop builds its hat cards when it first shows.
  UIController::Instance()->DisplayUIShop();
  host_->StepFrames(30);
  SaveGameData& record = SaveGameController::Instance()->SaveGameData();
  record.Score = 1234567;
  record.HighScore = 9876543;
  record.GameOverScoreList.assign(10, 8888888);
  const std::vector<std::string> screens{"UIController/Canvas", "UIPrivacyController", "AdController"};
  const std::string confirm = "UIController/Canvas/UIConfirm";
  const std::string info = "UIController/Canvas/UIInfo";
  for (const auto& language : runtime::StringTable::Languages()) {
    SCOPED_TRACE(language.code);
    // Through the options screen's button, so its caption shows the language's own name too.
    engine.Find("UIController/Canvas/UIOptions/Content/Frame/Card/LanguageButton")
        ->GetComponent<UILanguageChoice>()
        ->UseLanguage(language.code);
    ASSERT_EQ(runtime::StringTable::Code(), language.code);
    std::vector<std::string> misfits = Check(screens);
    // The accessibility rows in both of their states.
    auto* access =
        engine.Find("UIController/Canvas/UIOptions/Content/Frame/Card")->GetComponent<UIAccessibilityChoice>();
    for (const bool reduced : {true, false}) {
      access->SetReducedMotion(reduced);
      access->SetInterfaceScale(reduced ? 150 : 100);
      for (std::string& each : Check({"UIController/Canvas/UIOptions"})) misfits.push_back(std::move(each));
    }
    // Composed texts: each dialog as play opens it, the game-over card, and every hat card in each of its states.
    auto* dialog = engine.Find(confirm)->GetComponent<UIConfirm>();
    for (auto open : {&UIConfirm::QuitApplication, &UIConfirm::EnableTutorial, &UIConfirm::ResetGame,
                      &UIConfirm::RewardBasedVideoAdCurrency}) {
      (dialog->*open)();
      for (std::string& each : Check({confirm})) misfits.push_back(std::move(each));
    }
    auto* notice = engine.Find(info)->GetComponent<UIInfo>();
    for (auto open : {&UIInfo::Hacked, &UIInfo::FailedInternetConnection, &UIInfo::VersionInfo}) {
      (notice->*open)();
      for (std::string& each : Check({info})) misfits.push_back(std::move(each));
    }
    auto* over = engine.Find("UIController/Canvas/UIGameOver")->GetComponent<UIGameOver>();
    over->SetScoreText();
    over->SetHighScoreText();
    over->SetScoreListText();
    for (const runtime::ObjectHandle& card : engine.Find("UIController/Canvas/UIShop/Content/List/Pages")->Children()) {
      runtime::GameObject* item = card.Get();
      if (item == nullptr) continue;
      runtime::Label* state = item->FindChild("Info")->GetComponent<runtime::Label>();
      for (const char* text : {ShopItem::kEquippedText, ShopItem::kTapToEquipText, ShopItem::kTapToPurchaseText,
                               ShopItem::kNotForSaleText}) {
        state->SetText(text);
        for (std::string& each : Check({item->Path()})) misfits.push_back(std::move(each));
      }
    }
    for (std::string& each : Check({"UIController/Canvas/UIGameOver"})) misfits.push_back(std::move(each));
    EXPECT_TRUE(misfits.empty()) << fmt::format("{} labels do not fit:\n  {}", misfits.size(),
                                                fmt::join(misfits, "\n  "));
    UIController::Instance()->UIHide();
  }
}

TEST_F(TranslatedLayout, LoadingScreen_FitsInEveryLanguage) {
  Start("Loading.json");
  for (const auto& language : runtime::StringTable::Languages()) {
    SCOPED_TRACE(language.code);
    ASSERT_TRUE(runtime::StringTable::Use(language.code));
    const std::vector<std::string> misfits = Check({"Canvas"});
    EXPECT_TRUE(misfits.empty()) << fmt::format("{}", fmt::join(misfits, "\n"));
  }
}

// The largest interface size: the enlarged widgets grow as far as the screen leaves room, every one stays inside
// the canvas (measured where it stands at rest, in canvas units), and every label still fits its box.
TEST_F(TranslatedLayout, LargestInterface_EnlargedWidgetsStayOnTheScreen) {
  Start("Game.json", {"accessibility.ui_scale=150"});
  runtime::Engine& engine = host_->GetEngine();
  UIPrivacyController::Instance()->SubmitPrivacyOverThirteen();
  host_->StepFrames(5);
  const runtime::GameObject* canvasObject = engine.Find("UIController/Canvas");
  const auto* scale = canvasObject->GetComponent<UIInterfaceScale>();
  ASSERT_NE(scale, nullptr);
  ASSERT_FALSE(scale->Enlarged().empty());
  EXPECT_FLOAT_EQ(scale->ScaleOf(0), 1.5f) << "the pause button has room to grow all the way";
  const runtime::Rect room = canvasObject->GetComponent<runtime::RectTransform>()->LocalRect();
  for (const auto& handle : scale->Enlarged()) {
    const runtime::RectTransform* rect = handle.Get();
    ASSERT_NE(rect, nullptr);
    SCOPED_TRACE(rect->Object().Path());
    const float grown = rect->Object().GetTransform().LocalScale().x;
    EXPECT_GE(grown, 1.0f);
    // Each screen's content fills the canvas at rest, so the widget's anchors are fractions of the canvas.
    const runtime::Rect box = rect->LocalRect();
    const float left =
        rect->AnchorMin().x * room.width + rect->AnchoredPosition().x - rect->Pivot().x * box.width * grown;
    const float bottom =
        rect->AnchorMin().y * room.height + rect->AnchoredPosition().y - rect->Pivot().y * box.height * grown;
    EXPECT_GE(left, -kSlack);
    EXPECT_LE(left + box.width * grown, room.width + kSlack);
    EXPECT_GE(bottom, -kSlack);
    EXPECT_LE(bottom + box.height * grown, room.height + kSlack);
  }
  const std::vector<std::string> misfits = Check({"UIController/Canvas"});
  EXPECT_TRUE(misfits.empty()) << fmt::format("{}", fmt::join(misfits, "\n"));
}

}  // namespace
}  // namespace game::testing
