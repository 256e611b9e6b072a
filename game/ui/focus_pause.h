// What the game does when its window loses focus or is minimised: the round in play stops under the pause
// screen, and music and effects fall silent (unless the player keeps sound in the background) until it is back.
#pragma once

#include <cstdint>

namespace game {

class FocusPause {
 public:
  // The preference that keeps sound playing while the window is in the background.
  static constexpr const char* kBackgroundSoundPreference = "audio.background";

  FocusPause();
  ~FocusPause();
  FocusPause(const FocusPause&) = delete;
  FocusPause& operator=(const FocusPause&) = delete;

  // True once after the window went to the background: the screen stack opens the pause screen in its own
  // frame, never from inside the host's event pump.
  bool TakeLoss();
  bool Away() const { return away_; }

  static bool BackgroundSound();
  static void SetBackgroundSound(bool on);

 private:
  void Silence(bool silent);

  int32_t token_ = 0;
  bool lossPending_ = false;
  bool away_ = false;
};

}  // namespace game
