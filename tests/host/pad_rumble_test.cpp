// Vibrate rumbles a real pad through SDL: a virtual pad counts the rumble calls it receives.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "runtime/core/log.h"
#include "runtime/platform/app_services.h"

namespace runtime::testing {
namespace {

// Global because SDL takes the rumble callback as a plain function pointer, which can capture
// nothing.
int gRumbles = 0;

// Counts only calls that drive both motors, so a call with zero strengths, which stops a rumble,
// is left out. Returning 0 tells SDL the rumble worked.
int CountRumble(void*, Uint16 low, Uint16 high) {
  if (low > 0 && high > 0) ++gRumbles;
  return 0;
}

TEST(PadRumble, Vibrate_RumblesAnOpenPadAndOnlyLogsWithoutOne) {
  ::setenv("SDL_JOYSTICK_HIDAPI", "0", 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  // Takes the log lines during the test; it is removed again below so it does not outlive it.
  const int32_t quiet = Log::AddListener([](const std::string&, const std::string&, Log::Level) {});
  AppServices app;
  gRumbles = 0;
  EXPECT_FALSE(app.Vibrate()) << "no pad yet";

  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Test Pad";
  desc.Rumble = CountRumble;
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_GameController* pad = SDL_GameControllerOpen(index);
  ASSERT_NE(pad, nullptr) << SDL_GetError();

  EXPECT_TRUE(app.Vibrate());
  EXPECT_EQ(gRumbles, 1);
  // The call made without a pad counts as a request too, though it returned false.
  EXPECT_EQ(app.VibrateRequests(), 2);

  // The pad is closed before its device is detached, and SDL is shut down last.
  SDL_GameControllerClose(pad);
  SDL_JoystickDetachVirtual(index);
  Log::RemoveListener(quiet);
  SDL_Quit();
}

}  // namespace
}  // namespace runtime::testing
