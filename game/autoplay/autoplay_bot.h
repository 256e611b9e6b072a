// The autoplay bot: plays whole rounds from the main menu as a player would, with one finger. It answers the age
// gate of a first start, taps Play, drives joystick 0 through the round (see AutoplayPilot), closes a full-screen
// ad, and at the game-over screen prints the round's JSON line and taps Again, or Menu after the last round, then
// asks the app to quit. Off unless installed (`--autoplay`).
//
// It runs at the end of each frame, after everything has moved, and its touches reach the game at the next
// frame's input phase, as a real finger's would.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string_view>
#include <vector>

#include "game/autoplay/autoplay_field.h"
#include "game/autoplay/autoplay_field_reader.h"
#include "game/autoplay/autoplay_finger.h"
#include "game/autoplay/autoplay_pilot.h"
#include "game/autoplay/autoplay_round_report.h"
#include "runtime/core/engine.h"
#include "runtime/core/object_handle.h"

namespace game {

class AutoplayBot : public runtime::System {
 public:
  struct Options {
    int32_t Rounds = 0;  // 0 plays until the run is stopped
    AutoplayPilot::Style Style = AutoplayPilot::Style::Play;
    std::ostream* Output = nullptr;   // one JSON line per round; none keeps the reports only
    bool QuitWhenDone = true;         // asks the app to quit once the last round is back at the menu
    AutoplayFinger::TouchSink Touch;  // where the finger's touches go (default: the input system)
  };

  explicit AutoplayBot(Options options);

  // Adds a bot to the engine's systems; it lives as long as the engine.
  static AutoplayBot* Install(runtime::Engine& engine, Options options);

  void OnEndOfFrame() override;
  // The run ends: a round being played is reported with the cause "stopped".
  void Stop();

  // Every round asked for is played and the menu is back.
  bool Finished() const { return finished_; }
  const std::vector<AutoplayRoundReport>& Reports() const { return reports_; }
  const AutoplayPilot& Pilot() const { return pilot_; }
  bool InRound() const { return inRound_; }
  // Game seconds of the round being played (0 between rounds).
  double RoundSeconds() const { return inRound_ ? round_.SecondsPlayed : 0; }

 private:
  // What the bot looks for on screen: the buttons it taps and the age gate's panel.
  enum class Target : int32_t {
    Play,
    Again,
    Menu,
    Resume,
    InfoOk,
    ConfirmNo,
    TutorialNext,
    TutorialPlay,
    AgeGate,
    Older,
  };
  static constexpr size_t kTargetCount = 10;
  static std::string_view PathOf(Target target);

  void BeginRound();
  void WatchRound();
  void EndRound(std::string_view cause);
  // The target's object, found by its path once and again only after the one found is gone: the bot asks for its
  // buttons every frame while it waits on a screen, and a waiting bot should cost the frame nothing.
  runtime::GameObject* Lookup(Target target);
  bool Shown(Target target);
  // Taps the button once the screen has settled, again now and then if the first tap came too early.
  void TapButton(Target button);
  // On the tutorial of a first round: plays each page a while (its objective may turn it), then taps NEXT, and
  // PLAY once it shows. True when a button was tapped this frame.
  bool WorkThroughTutorial();

  Options options_;
  AutoplayFinger finger_;
  AutoplayPilot pilot_;
  AutoplayFieldReader reader_;
  AutoplayField field_;
  std::vector<AutoplayRoundReport> reports_;

  bool inRound_ = false;
  bool finished_ = false;
  bool tapping_ = false;
  int32_t lastScreen_ = -1;
  float screenSeconds_ = 0;  // real time the current screen has been on top
  float nextTap_ = 0;
  bool reportedMissing_ = false;
  float tutorialPageSeconds_ = 0;  // game time on the tutorial's current page
  std::array<runtime::ObjectHandle, kTargetCount> targets_{};

  // The round being played.
  AutoplayRoundReport round_;
  int32_t coinsAtStart_ = 0;
  int32_t sunkAtStart_ = 0;
  float health_ = 0;
  bool fever_ = false;
  bool clubSkill_ = false;
  bool bagSkill_ = false;
  bool bombSkill_ = false;
};

}  // namespace game
