// What the bot tells about one finished round: the figures a player would read off it, as one JSON line.
#pragma once

#include <cstdint>
#include <string>

namespace game {

struct AutoplayRoundReport {
  int32_t Round = 0;
  int32_t Score = 0;
  int32_t Coins = 0;  // gained during the round
  int32_t BallsSunk = 0;
  int32_t Fevers = 0;
  int32_t SkillsUsed = 0;  // the three below together
  int32_t ClubSkills = 0;
  int32_t BagSkills = 0;
  int32_t BombSkills = 0;
  float DamageTaken = 0;
  double SecondsPlayed = 0;
  std::string Cause;  // "died", "ended" (by anything else) or "stopped" (the run ended mid-round)

  // One line, no newline: {"round":1,"score":4,...,"skills":{"club":1,"bag":0,"bomb":2},...,"cause":"died"}.
  std::string ToJsonLine() const;
};

}  // namespace game
