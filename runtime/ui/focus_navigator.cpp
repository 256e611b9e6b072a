// Key and pad navigation over the top panel's widgets, and the ring that shows where the focus is.
#include "runtime/ui/focus_navigator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "runtime/core/game_object.h"
#include "runtime/input/input.h"
#include "runtime/input/key_bindings.h"
#include "runtime/render/affine.h"
#include "runtime/render/atlas.h"
#include "runtime/render/render_context.h"
#include "runtime/ui/button.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/canvas_painter.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/selectable.h"
#include "runtime/ui/slider.h"
#include "runtime/ui/toggle.h"

namespace runtime {
namespace {

constexpr std::array<std::string_view, 2> kUpKeys{"up", "pad_up"};
constexpr std::array<std::string_view, 2> kDownKeys{"down", "pad_down"};
constexpr std::array<std::string_view, 2> kLeftKeys{"left", "pad_left"};
constexpr std::array<std::string_view, 2> kRightKeys{"right", "pad_right"};
constexpr std::array<std::string_view, 1> kNextKeys{"tab"};
constexpr std::array<std::string_view, 1> kPreviousKeys{"backtab"};

// Off-axis distance counts double, so "down" prefers what lies straight below over what lies nearer but aside.
constexpr float kAcrossWeight = 2;
// A widget must lie at least this far (canvas pixels) in the asked direction to count as being that way.
constexpr float kMinimumAlong = 1;

template <size_t N>
bool AnyDown(const std::array<std::string_view, N>& keys) {
  for (std::string_view key : keys) {
    if (Input::GetKeyDown(key)) return true;
  }
  return false;
}

template <size_t N>
bool AnyHeld(const std::array<std::string_view, N>& keys) {
  for (std::string_view key : keys) {
    if (Input::GetKey(key)) return true;
  }
  return false;
}

// Corners 0 and 2 are taken as opposite ones, so their mean is the middle even of a rotated
// rectangle. Without a RectTransform the object's position serves.
Vec2 Centre(const Selectable& selectable) {
  if (const RectTransform* rect = selectable.Object().GetComponent<RectTransform>()) {
    const auto corners = rect->WorldCorners();
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  }
  return selectable.Object().GetTransform().Position().XY();
}

bool Horizontal(Slider::Direction direction) {
  return direction == Slider::Direction::LeftToRight || direction == Slider::Direction::RightToLeft;
}

}  // namespace

void FocusNavigator::SetRoot(GameObject* root) {
  // Naming the same root again changes nothing, so a game can repeat the call without losing the
  // player's place.
  if (root_.Get() == root) return;
  root_ = root != nullptr ? root->Handle() : ObjectHandle{};
  // An arrow still held from the former panel must not run on in the new one; it counts again only
  // after a fresh press.
  heldDirection_ = Direction::None;
  FocusFirst();
}

// Tested at each call, not only when the focus is set: a widget that is disabled or moved out of
// the root stops being the focus at once, though focused_ still holds it until Update picks
// another.
Selectable* FocusNavigator::Focused() const {
  Selectable* focused = focused_.Get();
  return Takes(focused) ? focused : nullptr;
}

void FocusNavigator::Focus(Selectable* selectable) {
  if (Takes(selectable)) focused_ = selectable;
}

void FocusNavigator::SetExtraRoot(GameObject* extra) {
  extraRoot_ = extra != nullptr ? extra->Handle() : ObjectHandle{};
}

bool FocusNavigator::Takes(const Selectable* selectable) const {
  const GameObject* root = root_.Get();
  if (root == nullptr || selectable == nullptr || !selectable->IsInteractable()) return false;
  const GameObject* extra = extraRoot_.Get();
  if (extra != nullptr && !extra->ActiveInHierarchy()) extra = nullptr;
  for (const GameObject* at = &selectable->Object(); at != nullptr; at = at->Parent()) {
    if (at == root || at == extra) return true;
  }
  return false;
}

void FocusNavigator::CollectCandidates() {
  candidates_.clear();
  GameObject* root = root_.Get();
  if (root == nullptr) return;
  CollectFrom(*root);
  if (GameObject* extra = extraRoot_.Get(); extra != nullptr && extra->ActiveInHierarchy()) CollectFrom(*extra);
}

// Goes depth first, an object's own widgets before its children's, which sets the order that Next
// and FocusFirst follow. An inactive object cuts off its whole branch.
void FocusNavigator::CollectFrom(GameObject& object) {
  if (!object.ActiveSelf()) return;
  for (const auto& component : object.Components()) {
    auto* selectable = dynamic_cast<Selectable*>(component.get());
    if (selectable != nullptr && selectable->IsInteractable()) candidates_.push_back(selectable);
  }
  for (ObjectHandle handle : object.Children()) {
    if (GameObject* child = handle.Get()) CollectFrom(*child);
  }
}

void FocusNavigator::FocusFirst() {
  // With no candidate the focus stays empty, and Update tries again on the next frame while a root
  // is set.
  focused_.Reset();
  CollectCandidates();
  for (Selectable* candidate : candidates_) {
    // The first button wins over widgets listed before it: in a panel of toggle, slider, button,
    // the button gets the focus.
    if (dynamic_cast<Button*>(candidate) != nullptr) {
      focused_ = candidate;
      return;
    }
  }
  if (!candidates_.empty()) focused_ = candidates_.front();
}

void FocusNavigator::FocusNearestOrFirst() {
  // A widget that stopped taking presses (a page arrow at the end of its list) hands the focus to the one
  // nearest it, so the player stays where they were; a widget that is gone hands it to the first.
  const Selectable* lost = focused_.Get();
  if (lost == nullptr || root_.Get() == nullptr) {
    FocusFirst();
    return;
  }
  const Vec2 from = Centre(*lost);
  CollectCandidates();
  Selectable* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (Selectable* candidate : candidates_) {
    if (candidate == lost) continue;
    const Vec2 offset = Centre(*candidate) - from;
    const float distance = offset.x * offset.x + offset.y * offset.y;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = candidate;
    }
  }
  if (best != nullptr) {
    focused_ = best;
  } else {
    FocusFirst();
  }
}

// A fresh press comes first and sets pressedNow, so pressing Right while Up is held takes over at
// once. Without one, only the direction in heldDirection_ is looked at: when Right is let go the
// result is None, even if Up is still down. Two presses in one frame are settled in the order up,
// down, left, right.
FocusNavigator::Direction FocusNavigator::HeldDirection(bool& pressedNow) const {
  pressedNow = true;
  if (AnyDown(kUpKeys)) return Direction::Up;
  if (AnyDown(kDownKeys)) return Direction::Down;
  if (AnyDown(kLeftKeys)) return Direction::Left;
  if (AnyDown(kRightKeys)) return Direction::Right;
  pressedNow = false;
  switch (heldDirection_) {
    case Direction::Up:
      return AnyHeld(kUpKeys) ? Direction::Up : Direction::None;
    case Direction::Down:
      return AnyHeld(kDownKeys) ? Direction::Down : Direction::None;
    case Direction::Left:
      return AnyHeld(kLeftKeys) ? Direction::Left : Direction::None;
    case Direction::Right:
      return AnyHeld(kRightKeys) ? Direction::Right : Direction::None;
    case Direction::None:
      break;
  }
  return Direction::None;
}

bool FocusNavigator::AnyKeyDown() {
  return AnyDown(kUpKeys) || AnyDown(kDownKeys) || AnyDown(kLeftKeys) || AnyDown(kRightKeys) || AnyDown(kNextKeys) ||
         AnyDown(kPreviousKeys) || KeyBindings::Pressed(KeyBindings::Action::Confirm);
}

void FocusNavigator::Update(float unscaledDeltaTime) {
  // Read with no panel too: a player who steers a round with the arrows finds the ring on the screen after it.
  const bool keyDown = AnyKeyDown();
  const bool ringWasHidden = !ringShown_;
  if (keyDown) ringShown_ = true;
  if (root_.Get() == nullptr) {
    heldDirection_ = Direction::None;
    return;
  }
  if (Focused() == nullptr) FocusNearestOrFirst();
  // The first move key after pointing (or ever) only shows where the focus is: a Tab or an arrow that also moved
  // it would skip the widget the player never saw ringed. A press still presses.
  if (keyDown && ringWasHidden && !KeyBindings::Pressed(KeyBindings::Action::Confirm)) {
    heldDirection_ = Direction::None;
    return;
  }

  bool pressedNow = false;
  const Direction direction = HeldDirection(pressedNow);
  if (pressedNow) {
    heldDirection_ = direction;
    untilRepeat_ = kRepeatDelay;
    Step(direction);
  } else if (direction != Direction::None) {
    untilRepeat_ -= unscaledDeltaTime;
    if (untilRepeat_ <= 0) {
      untilRepeat_ += kRepeatInterval;
      Step(direction);
    }
  } else {
    heldDirection_ = Direction::None;
  }
  if (AnyDown(kNextKeys)) Next();
  if (AnyDown(kPreviousKeys)) Previous();
  // Last: a press may change the screens, and with them the root.
  if (KeyBindings::Pressed(KeyBindings::Action::Confirm)) Press();
}

void FocusNavigator::Step(Direction direction) {
  if (auto* slider = dynamic_cast<Slider*>(Focused())) {
    const Slider::Direction way = slider->GetDirection();
    // True when key and slider share an axis. A vertical slider therefore takes up and down, while
    // left and right move the focus off it.
    const bool alongSlider = Horizontal(way) == (direction == Direction::Left || direction == Direction::Right);
    if (alongSlider) {
      // Towards the end the direction names: right or up is the maximum on a left-to-right or bottom-to-top slider.
      const bool towardsMaximum = (direction == Direction::Right || direction == Direction::Up) ==
                                  (way == Slider::Direction::LeftToRight || way == Slider::Direction::BottomToTop);
      // The bounds may come in either order, so the grid starts at the smaller one and the step is
      // taken from the absolute range.
      const float low = std::min(slider->MinValue(), slider->MaxValue());
      float step = std::fabs(slider->MaxValue() - slider->MinValue()) / kSlideSteps;
      // A whole-number slider from 0 to 5 would get a step of 0.5, and rounding could then hold it
      // in place; at least 1 is used.
      if (slider->WholeNumbers()) step = std::max(step, 1.0f);
      // Equal bounds give a step of 0, by which the next line would divide.
      if (step <= 0) return;
      // On the grid of steps from the minimum, so ten presses end exactly at an end and a dragged value
      // snaps to the nearest step.
      const float steps = std::round((slider->Value() - low) / step) + (towardsMaximum ? 1.0f : -1.0f);
      // On a range of 0 to 1 the step is 0.1: a value of 0.47 is 4.7 steps, rounds to 5, and one
      // step up gives 0.6. Nothing is clamped here, so a step up from 1 hands 1.1 to SetValue.
      slider->SetValue(low + steps * step);
      return;
    }
  }
  Move(direction);
}

void FocusNavigator::Move(Direction direction) {
  Selectable* from = Focused();
  if (from == nullptr) return;
  CollectCandidates();
  const Vec2 origin = Centre(*from);
  const Vec2 way = direction == Direction::Up     ? Vec2{0, 1}
                   : direction == Direction::Down ? Vec2{0, -1}
                   : direction == Direction::Left ? Vec2{-1, 0}
                                                  : Vec2{1, 0};
  Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  // Past the last widget up or down, the focus wraps round to the far end.
  Selectable* wrap = nullptr;
  float wrapScore = std::numeric_limits<float>::max();
  for (Selectable* candidate : candidates_) {
    if (candidate == from) continue;
    const Vec2 offset = Centre(*candidate) - origin;
    // The offset is split into distance in the asked direction and distance to either side: for
    // Up, an offset of (30, 50) gives 50 along and 30 across.
    const float along = offset.x * way.x + offset.y * way.y;
    const float across = std::fabs(offset.x * way.y - offset.y * way.x);
    // Left and right keep to the row (within 45 degrees); up and down may go to any row that way.
    const bool sideways = direction == Direction::Left || direction == Direction::Right;
    if (along >= kMinimumAlong && (!sideways || along >= across)) {
      // The lowest score wins: a widget 100 straight ahead scores 100 and beats one 60 ahead but
      // 30 aside, which scores 120.
      const float score = along + kAcrossWeight * across;
      if (score < bestScore) {
        bestScore = score;
        best = candidate;
      }
    } else if (along <= -kMinimumAlong) {
      // Here along is negative, so lying farther back lowers the score: 300 back scores -300 and
      // beats 100 back at -100. Lying aside still costs double, so 300 back and 120 aside scores
      // only -60.
      const float score = along + kAcrossWeight * across;  // the farthest back, then the nearest in line
      if (score < wrapScore) {
        wrapScore = score;
        wrap = candidate;
      }
    }
  }
  if (best == nullptr && (direction == Direction::Up || direction == Direction::Down)) best = wrap;
  if (best != nullptr) focused_ = best;
}

void FocusNavigator::Next() {
  Selectable* from = Focused();
  CollectCandidates();
  if (candidates_.empty()) return;
  // Stays 0 when the focus is not in the list, which picks the first candidate. The remainder
  // below leads from the last widget back to the first.
  size_t at = 0;
  for (size_t i = 0; i < candidates_.size(); ++i) {
    if (candidates_[i] == from) at = (i + 1) % candidates_.size();
  }
  focused_ = candidates_[at];
}

void FocusNavigator::Previous() {
  Selectable* from = Focused();
  CollectCandidates();
  if (candidates_.empty()) return;
  size_t at = candidates_.size() - 1;
  for (size_t i = 0; i < candidates_.size(); ++i) {
    if (candidates_[i] == from) at = (i + candidates_.size() - 1) % candidates_.size();
  }
  focused_ = candidates_[at];
}

// Only buttons and toggles answer the press keys. With no focus both casts give null and nothing
// happens.
void FocusNavigator::Press() {
  Selectable* focused = Focused();
  if (auto* button = dynamic_cast<Button*>(focused)) {
    button->Press();
  } else if (auto* toggle = dynamic_cast<Toggle*>(focused)) {
    toggle->Press();
  }
}

void FocusNavigator::PaintHighlight(const Canvas& canvas, CanvasPainter& painter) const {
  const Selectable* focused = Focused();
  if (!ringShown_ || focused == nullptr || highlightColor_.a <= 0) return;
  const GameObject& object = focused->Object();
  const RectTransform* rect = object.GetComponent<RectTransform>();
  if (rect == nullptr || !object.ActiveInHierarchy()) return;
  bool inCanvas = false;
  float z = 0;
  // One climb through the parents serves two ends: it finds out whether the widget belongs to this
  // canvas, and it adds up the local z values for the painter.
  for (const GameObject* at = &object; at != nullptr; at = at->Parent()) {
    inCanvas = inCanvas || at == &canvas.Object();
    z += at->GetTransform().LocalPosition().z;
  }
  if (!inCanvas) return;
  const Affine world = Affine::World(object);
  if (!world.Invertible()) return;  // a widget scaled to nothing (a panel still opening) shows no ring
  const Rect local = rect->LocalRect();
  const float inner = kRingGap;
  const float outer = kRingGap + kRingWidth;
  const Vec2 low{local.x - outer, local.y - outer};
  const Vec2 high{local.x + local.width + outer, local.y + local.height + outer};
  const Vec2 innerLow{local.x - inner, local.y - inner};
  const Vec2 innerHigh{local.x + local.width + inner, local.y + local.height + inner};
  // The corners are in the widget's own space, so with this transform the ring turns and scales
  // along with the widget.
  painter.SetObject(world, z);
  const AtlasRegion& white = painter.Context().atlas.White();
  // Four strips that do not overlap, so a translucent colour is not doubled at the corners: the
  // bottom and top run the full width and the sides fill the height between them. Around a 100 by
  // 40 widget at the origin, the outer edge runs from (-5, -5) to (105, 45) and the inner one from
  // (-2, -2) to (102, 42).
  painter.Quad(white, low, {high.x, innerLow.y}, highlightColor_);
  painter.Quad(white, {low.x, innerHigh.y}, high, highlightColor_);
  painter.Quad(white, {low.x, innerLow.y}, {innerLow.x, innerHigh.y}, highlightColor_);
  painter.Quad(white, {innerHigh.x, innerLow.y}, {high.x, innerHigh.y}, highlightColor_);
}

}  // namespace runtime
