// The bot's screens and its round bookkeeping; the steering itself is the pilot's.
#include "game/autoplay/autoplay_bot.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "game/core/save_game_controller.h"
#include "game/core/world_controller.h"
#include "game/diagnostics/debug.h"
#include "game/player/player_controller.h"
#include "game/ui/ui_controller.h"
#include "runtime/core/game_object.h"
#include "runtime/core/time.h"
#include "runtime/platform/platform_services.h"
#include "runtime/sdk/mobile_ads.h"
#include "runtime/sdk/sdk_system.h"
#include "runtime/ui/rect_transform.h"

namespace game {
namespace {

using UIType = UIController::UIType;

constexpr float kSettleSeconds = 0.4f;  // a screen slides in before its buttons take taps
constexpr float kRetapSeconds = 0.75f;
constexpr float kMissingSeconds = 3;  // a button still not on screen after this is reported, once a screen

// The targets' paths, in the order of AutoplayBot::Target.
constexpr auto kTargetPaths = std::to_array<std::string_view>({
    "UIController/Canvas/UIMainMenu/Content/PlayButton",
    "UIController/Canvas/UIGameOver/Content/Frame/Card/ReplayButton",
    "UIController/Canvas/UIGameOver/Content/Frame/Card/MenuButton",
    "UIController/Canvas/UIPause/Content/Frame/Card/ResumeButton",
    "UIController/Canvas/UIInfo/Content/Frame/Card/OkButton",
    "UIController/Canvas/UIConfirm/Content/Frame/Card/NoButton",
    "UIController/Canvas/UITutorial/Content/Card/NextButton",
    "UIController/Canvas/UITutorial/Content/Card/PlayButton",
    // The age gate of a first start: the bot answers as the grown-up player it stands in for.
    "UIPrivacyController/Privacy Canvas/Panel",
    "UIPrivacyController/Privacy Canvas/Panel/Frame/Card/OlderButton",
});
constexpr float kTutorialPageSeconds = 6;  // long enough for a page's objective to be met by playing

SaveGameData* Record() {
  SaveGameController* save = SaveGameController::Instance();
  return save != nullptr ? &save->SaveGameData() : nullptr;
}

}  // namespace

AutoplayBot::AutoplayBot(Options options) : options_(std::move(options)), pilot_(options_.Style) {
  finger_.SetTouchSink(options_.Touch);
}

AutoplayBot* AutoplayBot::Install(runtime::Engine& engine, Options options) {
  return engine.AddSystem(std::make_unique<AutoplayBot>(std::move(options)));
}

std::string_view AutoplayBot::PathOf(Target target) {
  static_assert(kTargetPaths.size() == kTargetCount);
  return kTargetPaths[static_cast<size_t>(target)];
}

runtime::GameObject* AutoplayBot::Lookup(Target target) {
  runtime::ObjectHandle& found = targets_[static_cast<size_t>(target)];
  if (runtime::GameObject* object = found.Get(); object != nullptr && !object->IsDestroyed()) return object;
  runtime::GameObject* object = runtime::Engine::Current().Find(PathOf(target));
  found = object != nullptr ? object->Handle() : runtime::ObjectHandle{};
  return object;
}

bool AutoplayBot::Shown(Target target) {
  const runtime::GameObject* object = Lookup(target);
  return object != nullptr && object->ActiveInHierarchy();
}

void AutoplayBot::TapButton(Target button) {
  runtime::GameObject* object = Lookup(button);
  const runtime::RectTransform* rect =
      object != nullptr && object->ActiveInHierarchy() ? object->GetComponent<runtime::RectTransform>() : nullptr;
  if (rect == nullptr) {
    // A scene without the button would leave the bot waiting for ever: say which one it waits for.
    if (screenSeconds_ >= kMissingSeconds && !reportedMissing_) {
      reportedMissing_ = true;
      Debug::LogWarning(
          fmt::format("AutoplayBot: the button {} is not on screen; the bot waits for it", PathOf(button)));
    }
    return;
  }
  if (screenSeconds_ < kSettleSeconds || screenSeconds_ < nextTap_) return;
  const std::array<runtime::Vec2, 4> corners = rect->WorldCorners();
  finger_.Tap((corners[0] + corners[2]) * 0.5f);
  tapping_ = true;
  nextTap_ = screenSeconds_ + kRetapSeconds;
}

bool AutoplayBot::WorkThroughTutorial() {
  UIController* ui = UIController::Instance();
  if (ui == nullptr || ui->ActiveUI() != UIType::Tutorial) {
    tutorialPageSeconds_ = 0;
    return false;
  }
  tutorialPageSeconds_ += runtime::Time::DeltaTime();
  // A tap lands on its own: a steering finger is lifted a frame before, or the button would only see the
  // joystick's touch dragged onto it.
  const auto tap = [&](Target button) {
    if (screenSeconds_ < kSettleSeconds || screenSeconds_ < nextTap_) return false;
    if (finger_.IsDown()) {
      finger_.Lift();
      return true;
    }
    TapButton(button);
    return true;
  };
  if (Shown(Target::TutorialPlay)) return tap(Target::TutorialPlay);
  if (tutorialPageSeconds_ >= kTutorialPageSeconds && Shown(Target::TutorialNext)) {
    const bool busy = tap(Target::TutorialNext);
    if (tapping_) tutorialPageSeconds_ = 0;
    return busy;
  }
  return false;
}

void AutoplayBot::BeginRound() {
  inRound_ = true;
  pilot_.Reset();
  reader_.Refresh();
  round_ = {};
  round_.Round = static_cast<int32_t>(reports_.size()) + 1;
  const SaveGameData* record = Record();
  coinsAtStart_ = record != nullptr ? record->Coin : 0;
  sunkAtStart_ = reader_.SunkBalls();
  const PlayerController* player = PlayerController::Instance();
  health_ = player != nullptr ? player->CurrentHealth() : 0;
  fever_ = clubSkill_ = bagSkill_ = bombSkill_ = false;
}

void AutoplayBot::WatchRound() {
  const PlayerController* player = PlayerController::Instance();
  if (player == nullptr) return;
  // Health lost, so a killing hit counts what was left, not its whole size.
  const float health = std::max(0.0f, player->CurrentHealth());
  if (health < health_) round_.DamageTaken += health_ - health;
  health_ = health;
  // Rising edges: a fever or a skill that starts counts once however long it runs.
  if (player->IsFever() && !fever_) ++round_.Fevers;
  fever_ = player->IsFever();
  const bool club = player->IsGolfClubSkillRunning();
  const bool bag = player->IsGolfBagSkillRunning();
  const bool bomb = player->IsBombSkillRunning();
  round_.ClubSkills += club && !clubSkill_;
  round_.BagSkills += bag && !bagSkill_;
  round_.BombSkills += bomb && !bombSkill_;
  round_.SkillsUsed = round_.ClubSkills + round_.BagSkills + round_.BombSkills;
  clubSkill_ = club;
  bagSkill_ = bag;
  bombSkill_ = bomb;
}

void AutoplayBot::EndRound(std::string_view cause) {
  inRound_ = false;
  finger_.Lift();
  const SaveGameData* record = Record();
  round_.Score = record != nullptr ? record->Score : 0;
  round_.Coins = record != nullptr ? record->Coin - coinsAtStart_ : 0;
  round_.BallsSunk = reader_.SunkBalls() - sunkAtStart_;
  round_.Cause = std::string(cause);
  reports_.push_back(round_);
  if (options_.Output != nullptr) *options_.Output << round_.ToJsonLine() << '\n' << std::flush;
}

void AutoplayBot::Stop() {
  if (inRound_) EndRound("stopped");
  finger_.Lift();
}

void AutoplayBot::OnEndOfFrame() {
  // A tap's finger comes up a frame after it went down; a touch landing on the joystick in that same frame
  // would hide the lift from the buttons, so the frame after a tap only lifts.
  const bool liftingATap = tapping_;
  if (tapping_) {
    finger_.Lift();
    tapping_ = false;
  }
  UIController* ui = UIController::Instance();
  WorldController* world = WorldController::Instance();
  if (ui == nullptr || world == nullptr || finished_) return;

  const int32_t screen = static_cast<int32_t>(ui->ActiveUI());
  if (screen != lastScreen_) {
    lastScreen_ = screen;
    screenSeconds_ = 0;
    nextTap_ = 0;
    reportedMissing_ = false;
  } else {
    screenSeconds_ += runtime::Time::UnscaledDeltaTime();
  }

  // A full-screen ad takes every tap until it is closed: the finger goes to its close button.
  if (runtime::SdkSystem* sdk = runtime::SdkSystem::Current()) {
    if (const std::optional<runtime::Vec2> close = sdk->Ads().FullScreenClosePoint()) {
      if (!tapping_) {
        finger_.Tap(*close);
        tapping_ = true;
      }
      return;
    }
  }
  if (Shown(Target::AgeGate)) {
    TapButton(Target::Older);
    return;
  }

  const bool playing = world->GamePlaying() || world->GameTutorial();
  if (playing) {
    if (!inRound_) BeginRound();
    round_.SecondsPlayed += runtime::Time::DeltaTime();
    WatchRound();
    if (liftingATap || WorkThroughTutorial()) return;
    // Standing still means no finger on the screen at all, not one resting on the joystick.
    if (pilot_.CurrentStyle() != AutoplayPilot::Style::StandStill && reader_.Read(field_)) {
      finger_.Steer(pilot_.Steer(field_, static_cast<float>(round_.SecondsPlayed)));
    }
    return;
  }
  if (inRound_ && world->CurrentGameState() == WorldController::GameStateType::GameOver) {
    // The hit that ended the round landed after the last played frame was watched.
    WatchRound();
    const PlayerController* player = PlayerController::Instance();
    EndRound(player != nullptr && player->IsDead() ? "died" : "ended");
  }
  if (!tapping_) finger_.Lift();

  const bool lastRound = options_.Rounds > 0 && static_cast<int32_t>(reports_.size()) >= options_.Rounds;
  switch (static_cast<UIType>(screen)) {
    case UIType::MainMenu:
      if (lastRound) {
        finished_ = true;
        if (options_.QuitWhenDone) {
          if (runtime::PlatformServices* platform = runtime::PlatformServices::CurrentOrNull()) platform->App().Quit();
        }
        return;
      }
      TapButton(Target::Play);
      break;
    case UIType::GameOver:
      if (!inRound_) TapButton(lastRound ? Target::Menu : Target::Again);
      break;
    case UIType::Pause:
      TapButton(Target::Resume);
      break;
    case UIType::Info:
      TapButton(Target::InfoOk);
      break;
    case UIType::Confirm:
      TapButton(Target::ConfirmNo);
      break;
    default:
      break;
  }
}

}  // namespace game
