// The field behind the menus: the menus stand over an empty field, so no flag's hole peeks out under their
// buttons; the flags are back for every round and stay for its end.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "game/ui/ui_controller.h"
#include "runtime/core/game_object.h"
#include "tests/game/game_scene_fixture.h"

namespace game::testing {
namespace {

using UIType = UIController::UIType;

class MenuBackdropScene : public GameSceneFixture {
 protected:
  // How many of the field's three flags are on the field, and so drawn.
  int FlagsShown() {
    int shown = 0;
    for (const char* name : {"Flag 1", "Flag 2", "Flag 3"}) {
      const runtime::GameObject* flag = Engine().Find(name);
      EXPECT_NE(flag, nullptr) << name;
      shown += flag != nullptr && flag->ActiveInHierarchy() ? 1 : 0;
    }
    return shown;
  }
};

TEST_F(MenuBackdropScene, MenuBackdrop_FlagsHideOverTheMenusAndShowForARound) {
  UIController& ui = *UIController::Instance();
  struct Screen {
    const char* name;
    std::function<void()> open;
    UIType activeUI;
    int flags;
  };
  const std::array<Screen, 8> screens{{
      {"first main menu", [] {}, UIType::MainMenu, 0},
      {"options", [&] { ui.DisplayUIOptions(); }, UIType::Options, 0},
      {"back to the menu", [&] { ui.UIHide(); }, UIType::MainMenu, 0},
      {"a round", [this] { StartRound(); }, UIType::Game, 3},
      {"paused", [&] { ui.DisplayUIPause(); }, UIType::Pause, 3},
      {"menu from the pause", [&] { ui.DisplayUIMainMenu(); }, UIType::MainMenu, 0},
      {"another round", [this] { StartRound(); }, UIType::Game, 3},
      {"its end", [] { WorldController::Instance()->GameOver(); }, UIType::GameOver, 3},
  }};
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.name);
    screen.open();
    Step(90);
    ASSERT_EQ(ui.ActiveUI(), screen.activeUI);
    EXPECT_EQ(FlagsShown(), screen.flags);
  }
}

}  // namespace
}  // namespace game::testing
