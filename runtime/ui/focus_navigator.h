// Menus without a pointer: a visible focus that arrow keys, Tab and a pad's d-pad move between the buttons,
// sliders and switches of the top panel, Return, Space or the pad's A press, and left and right slide.
//
// The game names the panel on top (SetRoot); with none, every key is left to the game (the arrows steer).
// A new root puts the focus on its first button in hierarchy order, or its first widget when it has no button.
// Up and down go to the nearest widget that way, wrapping round at the ends; left and right go to the nearest
// one in the same row, without wrapping, except on a horizontal slider, which they move by a tenth of its range. Tab
// goes to the next widget in hierarchy order, Shift+Tab ("backtab") to the one before. A held direction repeats
// after a moment. Only live, interactable widgets under the root take the focus; when the focused one stops being
// one, the focus goes to the nearest that is (to the first when it is gone).
// The ring is for players on keys: it shows from their first key (which only shows it, unless it presses) and hides
// when a mouse or a finger presses, so a touch player never sees it; the focus itself is kept either way.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/math_types.h"
#include "runtime/core/object_handle.h"

namespace runtime {

class Canvas;
class CanvasPainter;
class GameObject;
class Selectable;

class FocusNavigator {
 public:
  static constexpr float kRepeatDelay = 0.4f;      // seconds a direction is held before it repeats
  static constexpr float kRepeatInterval = 0.08f;  // seconds between repeats
  static constexpr float kSlideSteps = 10;         // key presses from one end of a slider to the other
  static constexpr float kRingGap = 2;             // canvas units between a widget and its ring
  static constexpr float kRingWidth = 3;

  // The panel whose widgets take the focus; null hands the keys back to the game.
  void SetRoot(GameObject* root);
  GameObject* Root() const { return root_.Get(); }
  // Widgets outside the panel that belong with it while both show (the coins' "+" over the menu); they come
  // after the panel's own in Tab order. Null for none.
  void SetExtraRoot(GameObject* extra);
  // The focused widget, or null (no root, or nothing under it can take the focus).
  Selectable* Focused() const;
  // Moves the focus to a widget under the root (a pointer pressed it); others are ignored.
  void Focus(Selectable* selectable);
  // A mouse button or a finger went down: the player is pointing, so the ring hides until the next key.
  void PointerPressed() { ringShown_ = false; }
  bool RingShown() const { return ringShown_; }

  Color HighlightColor() const { return highlightColor_; }
  void SetHighlightColor(Color color) { highlightColor_ = color; }

  // One frame of keys; the event system calls it in the input phase, after the pointers.
  void Update(float unscaledDeltaTime);
  // Draws the ring around the focused widget when it lies in this canvas's tree and shows, for a player on keys.
  void PaintHighlight(const Canvas& canvas, CanvasPainter& painter) const;

 private:
  enum class Direction : int32_t { None, Up, Down, Left, Right };

  bool Takes(const Selectable* selectable) const;
  static bool AnyKeyDown();
  // Refills candidates_ with the widgets that can take the focus, in hierarchy order.
  void CollectCandidates();
  void CollectFrom(GameObject& object);
  void FocusFirst();
  void FocusNearestOrFirst();
  Direction HeldDirection(bool& pressedNow) const;
  void Step(Direction direction);
  void Move(Direction direction);
  void Next();
  void Previous();
  void Press();

  ObjectHandle root_;
  ObjectHandle extraRoot_;
  Handle<Selectable> focused_;
  std::vector<Selectable*> candidates_;  // kept between frames so navigation does not allocate
  Direction heldDirection_ = Direction::None;
  float untilRepeat_ = 0;
  bool ringShown_ = false;
  Color highlightColor_{1.0f, 0.84f, 0.2f, 1.0f};
};

}  // namespace runtime
