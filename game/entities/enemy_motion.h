// What geese and crocodiles share: stepping towards a destination, facing it without mirroring the health bar,
// and the health bar's reset at each placement.
#pragma once

#include <cstdint>

#include "runtime/core/math_types.h"

namespace runtime {
class GameObject;
class Rigidbody2D;
}  // namespace runtime

namespace game {

class ProgressBar;

class EnemyMotion {
 public:
  // Moves the body towards the destination by speed × frame time without passing it; true once it is there.
  static bool StepTowards(runtime::Rigidbody2D& body, runtime::Vec2 destination, float speed, float deltaTime);
  static bool Arrived(const runtime::Rigidbody2D& body, runtime::Vec2 destination);
  // Mirrors the enemy to look at the destination; the bar is turned back so its fill never reads backwards.
  static void Face(runtime::GameObject& enemy, runtime::GameObject* healthBar, float healthBarScale,
                   float destinationX);
  // Full health on the bar, shown only while a round or the tutorial is on.
  static void ResetHealthBar(ProgressBar* bar, runtime::GameObject* healthBar, int32_t maxHealth);
  // A round or the tutorial is being played: enemies placed at other times (the menu) show no bar.
  static bool BarsVisible();
};

}  // namespace game
