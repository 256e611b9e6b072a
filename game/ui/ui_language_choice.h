// The options screen's language button: shows the language the texts are in by its own name, and a press moves
// to the next one at once; the choice is kept in the player's settings, not in the save file.
#pragma once

#include <string>

#include "runtime/core/component.h"
#include "runtime/ui/label.h"

namespace game {

class UILanguageChoice : public runtime::Component {
 public:
  static void Describe(runtime::TypeBuilder<UILanguageChoice>& type);

  void NextLanguage();
  void PreviousLanguage();
  // A code from the shipped tables ("de", "pt_BR"); an unknown one is logged and changes nothing.
  void UseLanguage(const std::string& code);
  std::string LanguageCode() const;

 protected:
  void OnEnable() override;

 private:
  void Step(int32_t by);
  void ShowName();

  runtime::Handle<runtime::Label> _languageText;
};

}  // namespace game
