// Switching the string table from the options screen and keeping the choice.
#include "game/ui/ui_language_choice.h"

#include <fmt/format.h>

#include "game/audio/audio_controller.h"
#include "game/diagnostics/debug.h"
#include "runtime/core/type_builder.h"
#include "runtime/platform/platform_services.h"
#include "runtime/platform/player_settings.h"
#include "runtime/ui/string_table.h"

namespace game {

// Steps through the string table's languages, switches the texts to the chosen one and stores its
// code in the player settings. NextLanguage and PreviousLanguage go through Step, which turns a
// direction into a code and hands it to UseLanguage, where the check, the switch and the storing
// happen. The current language is not kept here: it is read from the string table each time.
void UILanguageChoice::Describe(runtime::TypeBuilder<UILanguageChoice>& type) {
  type.Field("_languageText", &UILanguageChoice::_languageText)
      .Property("LanguageCode", &UILanguageChoice::LanguageCode)
      .Operation("NextLanguage", &UILanguageChoice::NextLanguage)
      .Operation("PreviousLanguage", &UILanguageChoice::PreviousLanguage)
      .Operation("UseLanguage", &UILanguageChoice::UseLanguage);
}

std::string UILanguageChoice::LanguageCode() const { return runtime::StringTable::Code(); }

void UILanguageChoice::OnEnable() { ShowName(); }

void UILanguageChoice::NextLanguage() { Step(1); }

void UILanguageChoice::PreviousLanguage() { Step(-1); }

void UILanguageChoice::Step(int32_t by) {
  const auto& languages = runtime::StringTable::Languages();
  const auto count = static_cast<int32_t>(languages.size());
  // A current code that is not in the list leaves the position at 0, so the step counts from the
  // first language.
  int32_t at = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (languages[static_cast<size_t>(i)].code == runtime::StringTable::Code()) at = i;
  }
  // Adding count before the second remainder keeps the index from going negative, as % keeps the
  // sign in C++. With 5 languages, a step of -1 from 0 gives -1, then 4, the last one; a step of 1
  // from 4 gives 0.
  UseLanguage(languages[static_cast<size_t>(((at + by) % count + count) % count)].code);
}

void UILanguageChoice::UseLanguage(const std::string& code) {
  bool known = false;
  for (const auto& language : runtime::StringTable::Languages()) known = known || language.code == code;
  // Leaves before the click sound, the switch and the storing, so an unknown code has no effect
  // beyond the log line.
  if (!known) {
    Debug::LogWarning(
        fmt::format("UILanguageChoice: no texts in \"{}\"; the language stays {}", code, runtime::StringTable::Code()));
    return;
  }
  if (AudioController* audio = AudioController::Instance()) {
    audio->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
  }
  if (runtime::Result used = runtime::StringTable::Use(code); !used) Debug::LogWarning(used.error);
  ShowName();
  runtime::PlatformServices* platform = runtime::PlatformServices::CurrentOrNull();
  if (platform == nullptr) return;
  // Stores the code the table reports, not the one asked for, so after a failed Use the setting
  // still matches the language in use. A failed store is only logged: the new language stays on
  // screen.
  const runtime::Result kept = runtime::PlayerSettings::Store(platform->GetDataFolder().Path(), platform->GetSettings(),
                                                              "language", runtime::StringTable::Code());
  if (!kept) Debug::LogWarning(fmt::format("UILanguageChoice: the language choice is not kept: {}", kept.error));
}

void UILanguageChoice::ShowName() {
  runtime::Label* label = _languageText.Get();
  if (label == nullptr) return;
  for (const auto& language : runtime::StringTable::Languages()) {
    if (language.code == runtime::StringTable::Code()) label->SetText(language.name);
  }
}

FAIRWAY_REGISTER_COMPONENT(UILanguageChoice);

}  // namespace game
