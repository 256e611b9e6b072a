// Tab and a pad's buttons, as SDL delivers them, reach the game as named keys; the d-pad also steers.
#include "runtime/input/sdl_button_watch.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "runtime/core/engine.h"
#include "runtime/input/input.h"

namespace runtime::testing {
namespace {

class SdlButtons : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    engine_ = std::make_unique<Engine>();
    engine_->AddSystem(std::make_unique<InputSystem>());
  }
  void TearDown() override {
    engine_.reset();
    SDL_Quit();
  }
  // Events go through the watch as they are added; the host's own loop would then take them off the queue.
  static void Send(SDL_Event event) {
    SDL_PushEvent(&event);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  static void Pad(Uint8 button, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.button = button;
    event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    Send(event);
  }
  static void Key(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    Send(event);
  }
  void Frame() { engine_->Frame(20000); }

  std::unique_ptr<Engine> engine_;
};

TEST_F(SdlButtons, Watch_PadButtonsAndTabBecomeNamedKeys) {
  struct Case {
    Uint8 button;
    const char* name;
  };
  const std::array<Case, 6> cases{{{SDL_CONTROLLER_BUTTON_DPAD_UP, "pad_up"},
                                   {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "pad_down"},
                                   {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "pad_left"},
                                   {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "pad_right"},
                                   {SDL_CONTROLLER_BUTTON_A, "pad_a"},
                                   {SDL_CONTROLLER_BUTTON_B, "pad_b"}}};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    Pad(each.button, true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(each.name));
    EXPECT_TRUE(Input::GetKey(each.name));
    Pad(each.button, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(each.name));
    EXPECT_FALSE(Input::GetKey(each.name));
  }

  Key(SDLK_TAB, true);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown("tab"));
  Key(SDLK_TAB, true, true);  // the keyboard's own repeat is not a new press
  Frame();
  EXPECT_FALSE(Input::GetKeyDown("tab"));
  EXPECT_TRUE(Input::GetKey("tab"));
  Key(SDLK_TAB, false);
  Frame();
  EXPECT_FALSE(Input::GetKey("tab"));
}

TEST_F(SdlButtons, Watch_OtherButtonsAndKeysAreLeftAlone) {
  Pad(SDL_CONTROLLER_BUTTON_X, true);
  Pad(SDL_CONTROLLER_BUTTON_START, true);
  Key(SDLK_LEFT, true);  // the host's loop names the keys it knows; the watch must not press them twice
  Frame();
  EXPECT_TRUE(InputSystem::Current()->keysDown.empty());
}

TEST_F(SdlButtons, Axes_TheDpadSteersLikeTheArrows) {
  Pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  Pad(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
  Pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

}  // namespace
}  // namespace runtime::testing
