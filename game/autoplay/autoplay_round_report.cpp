// The JSON line of a finished round; the cause is a fixed word, so nothing needs escaping.
#include "game/autoplay/autoplay_round_report.h"

#include <fmt/format.h>

namespace game {

std::string AutoplayRoundReport::ToJsonLine() const {
  return fmt::format(
      "{{\"round\":{},\"score\":{},\"coins\":{},\"balls_sunk\":{},\"fevers\":{},\"skills_used\":{},"
      "\"skills\":{{\"club\":{},\"bag\":{},\"bomb\":{}}},"
      "\"damage_taken\":{:g},\"seconds_played\":{:.2f},\"cause\":\"{}\"}}",
      Round, Score, Coins, BallsSunk, Fevers, SkillsUsed, ClubSkills, BagSkills, BombSkills, DamageTaken, SecondsPlayed,
      Cause);
}

}  // namespace game
