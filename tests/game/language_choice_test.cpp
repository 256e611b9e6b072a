// The language of the texts: the system's locale picks it on a first start, the options screen's button
// switches every label at once, and the choice is kept in the player's settings file beside the save.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/core/save_game_controller.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/ui/ui_language_choice.h"
#include "runtime/core/game_object.h"
#include "runtime/host/host.h"
#include "runtime/host/launch_options.h"
#include "runtime/platform/text_file.h"
#include "runtime/ui/label.h"
#include "runtime/ui/string_table.h"

namespace game::testing {
namespace {

// Scene paths from the root object down; a renamed object in Game.json makes the lookups by these
// paths fail.
constexpr const char* kPlayCaption = "UIController/Canvas/UIMainMenu/Content/PlayButton/Caption";
constexpr const char* kChoice = "UIController/Canvas/UIOptions/Content/Frame/Card/LanguageButton";

// SDL reads these, strongest first; each test sets LANG alone and puts the others back afterwards.
class LocaleEnvironment {
 public:
  // Clears all four names before setting LANG, since a leftover LC_ALL from the machine running
  // the tests would outrank it. Must be built before the host starts, because the locale is read
  // then.
  explicit LocaleEnvironment(const char* lang) {
    for (size_t i = 0; i < kNames.size(); ++i) {
      // Copied into a string before the unset below, as the pointer from getenv need not stay
      // valid once the environment changes.
      if (const char* value = std::getenv(kNames[i])) saved_[i] = value;
      ::unsetenv(kNames[i]);
    }
    ::setenv("LANG", lang, 1);
  }
  ~LocaleEnvironment() {
    for (size_t i = 0; i < kNames.size(); ++i) {
      // An empty optional means the name was not set at all, so it is removed again rather than
      // set to an empty text.
      if (saved_[i]) {
        ::setenv(kNames[i], saved_[i]->c_str(), 1);
      } else {
        ::unsetenv(kNames[i]);
      }
    }
  }

 private:
  static constexpr std::array<const char*, 4> kNames{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  // Runs parallel to kNames: entry i holds the earlier value of name i.
  std::array<std::optional<std::string>, 4> saved_;
};

class LanguageChoice : public ::testing::Test {
 protected:
  // Only works out the path, with the process id in it so that test processes running side by side
  // do not share settings.
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("fairway_language_" + std::to_string(::getpid()));
  }
  void TearDown() override {
    // The host goes before its data folder is removed, and the language is put back by hand
    // because the string table is static and outlives the host.
    host_.reset();
    ASSERT_TRUE(runtime::StringTable::Use("en"));
    std::filesystem::remove_all(folder_);
  }
  // One run of the game. A second call within a test is a later run of the same player: the old
  // host is destroyed first, but folder_ and the files in it stay. Pointers taken from the earlier
  // host are dead afterwards.
  void Start(std::vector<std::string> overrides = {}) {
    host_.reset();
    runtime::LaunchOptions options;
    options.headless = true;
    options.sceneFile = std::string(FAIRWAY_SOURCE_DIR) + "/assets/scenes/Game.json";
    options.dataDir = folder_.string();
    options.settingOverrides = std::move(overrides);
    host_ = std::make_unique<runtime::Host>(options);
    const runtime::Result started = host_->Start();
    ASSERT_TRUE(started) << started.error;
    const runtime::Result loaded = host_->LoadFirstScene();
    ASSERT_TRUE(loaded) << loaded.error;
    host_->StepFrames(5);
    if (UIPrivacyController* privacy = UIPrivacyController::Instance()) privacy->SubmitPrivacyOverThirteen();
    host_->StepFrames(5);
  }
  // An object that is not found gives "(missing)", so the comparison fails with a readable text.
  // An object that is found must carry a Label.
  std::string Shown(const char* path) {
    const runtime::GameObject* object = host_->GetEngine().Find(path);
    return object != nullptr ? std::string(object->GetComponent<runtime::Label>()->ShownText()) : "(missing)";
  }

  std::filesystem::path folder_;
  std::unique_ptr<runtime::Host> host_;
};

TEST_F(LanguageChoice, FirstStart_FollowsTheSystemLocale) {
  struct Case {
    const char* lang;
    const char* code;
    const char* play;
  };
  // Region and encoding fall away where the table has a plain code, so de_DE.UTF-8 gives de, while
  // pt_BR keeps its region. Japanese has no table and falls back to English.
  const std::array<Case, 6> cases{{{"de_DE.UTF-8", "de", "SPIELEN"},
                                   {"fr_FR.UTF-8", "fr", "JOUER"},
                                   {"es_ES.UTF-8", "es", "JUGAR"},
                                   {"pt_BR.UTF-8", "pt_BR", "JOGAR"},
                                   {"ru_RU.UTF-8", "ru", "ИГРАТЬ"},
                                   {"ja_JP.UTF-8", "en", "PLAY"}}};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.lang);
    LocaleEnvironment locale(each.lang);
    Start();
    EXPECT_EQ(runtime::StringTable::Code(), each.code);
    EXPECT_EQ(Shown(kPlayCaption), each.play);
    // The scene keeps the English it was made with; only what the player reads changes.
    EXPECT_EQ(host_->GetEngine().Find(kPlayCaption)->GetComponent<runtime::Label>()->Text(), "PLAY");
    // Ends the run and empties its folder, so that the next case is a first start again with no
    // kept settings.
    host_.reset();
    std::filesystem::remove_all(folder_);
  }
}

TEST_F(LanguageChoice, OptionsButton_SwitchesAtOnceAndTheChoiceOutlivesTheRun) {
  LocaleEnvironment locale("de_DE.UTF-8");
  Start();
  auto* choice = host_->GetEngine().Find(kChoice)->GetComponent<UILanguageChoice>();
  EXPECT_EQ(Shown((std::string(kChoice) + "/Caption").c_str()), "Deutsch");
  // The baseline for the comparison below; a save that does not exist yet reads as empty on both
  // sides.
  const std::string saveBefore = runtime::TextFile::Read(folder_ / "GameData.dat").value_or("");
  choice->UseLanguage("ru");
  EXPECT_EQ(Shown(kPlayCaption), "ИГРАТЬ") << "the labels change in the same frame";
  EXPECT_EQ(Shown((std::string(kChoice) + "/Caption").c_str()), "Русский");
  const auto kept = runtime::TextFile::Read((folder_ / "Settings.json").string());
  ASSERT_TRUE(kept) << kept.error;
  // A missing key reads as empty and fails the check instead of throwing.
  EXPECT_EQ(nlohmann::json::parse(*kept).value("language", ""), "ru");
  EXPECT_EQ(runtime::TextFile::Read((folder_ / "GameData.dat").string()).value_or(""), saveBefore)
      << "the save file's format stays as it was";
  // The next run starts in the chosen language whatever the system says; the command line still wins.
  Start();
  // The environment still says German here, so Russian can only come from the kept settings.
  EXPECT_EQ(runtime::StringTable::Code(), "ru");
  Start({"language=fr"});
  EXPECT_EQ(runtime::StringTable::Code(), "fr");
}

TEST_F(LanguageChoice, OptionsButton_CyclesThroughEveryLanguageBackToEnglish) {
  LocaleEnvironment locale("C");
  Start();
  auto* choice = host_->GetEngine().Find(kChoice)->GetComponent<UILanguageChoice>();
  std::vector<std::string> seen{runtime::StringTable::Code()};
  // Six steps from English pass the other five languages and wrap round, so seen ends with seven
  // entries, English first and last.
  for (int i = 0; i < 6; ++i) {
    choice->NextLanguage();
    seen.push_back(runtime::StringTable::Code());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"en", "de", "fr", "es", "pt_BR", "ru", "en"}));
  // Stepping back from English wraps to the end of the list, which is Russian.
  choice->PreviousLanguage();
  EXPECT_EQ(runtime::StringTable::Code(), "ru");
  choice->UseLanguage("xx");
  EXPECT_EQ(runtime::StringTable::Code(), "ru") << "an unknown code changes nothing";
}

}  // namespace
}  // namespace game::testing
