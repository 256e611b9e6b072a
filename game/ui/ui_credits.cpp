// The credits screen's titles.
#include "game/ui/ui_credits.h"

#include "runtime/core/game_object.h"

namespace game {

// Exposes the screen's three labels as fields beside those of DescribePanel, then fills the title
// and picks the visible content on start, skipping labels that are unset.
void UICredits::Describe(runtime::TypeBuilder<UICredits>& type) {
  DescribePanel(type);
  type.Field("_developerTitleText", &UICredits::_developerTitleText)
      .Field("_androidDeveloperContentText", &UICredits::_androidDeveloperContentText)
      .Field("_iOSDeveloperContentText", &UICredits::_iOSDeveloperContentText);
}

void UICredits::Start() {
  if (runtime::Label* title = _developerTitleText.Get()) title->SetText("DEVELOPER");
  // The choice is fixed, with no platform check: Android content shows, iOS content hides.
  if (runtime::Label* android = _androidDeveloperContentText.Get()) android->Object().SetActive(true);
  if (runtime::Label* ios = _iOSDeveloperContentText.Get()) ios->Object().SetActive(false);
}

FAIRWAY_REGISTER_COMPONENT(UICredits);

}  // namespace game
