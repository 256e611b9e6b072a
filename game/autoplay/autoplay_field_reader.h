// Reads the bot's view of a round from the scene: the golfer, the world's and the spawner's containers and the flags,
// through what those objects show anyone (positions, states), never through what the spawner is about to do.
#pragma once

#include <vector>

#include "game/autoplay/autoplay_field.h"
#include "runtime/core/component.h"
#include "runtime/core/object_handle.h"

namespace game {

class Flag;

class AutoplayFieldReader {
 public:
  // Looks up the flags and the golfer's attack point again; once a round, since it walks the scene.
  void Refresh();
  // False without a golfer or a world. Allocates nothing once the field's lists have grown.
  bool Read(AutoplayField& field) const;
  // Balls sunk at every flag since the scene began.
  int32_t SunkBalls() const;

 private:
  std::vector<runtime::Handle<Flag>> flags_;
  runtime::ObjectHandle attackPoint_;
};

}  // namespace game
