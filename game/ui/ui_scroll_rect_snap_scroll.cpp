// The paged list: page layout, glides, drags and swipes, the page buttons and the focus that turns pages.
#include "game/ui/ui_scroll_rect_snap_scroll.h"

#include <algorithm>
#include <cmath>

#include "game/audio/audio_controller.h"
#include "game/diagnostics/debug.h"
#include "runtime/core/game_object.h"
#include "runtime/core/time.h"
#include "runtime/core/type_builder.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/button.h"
#include "runtime/ui/event_system.h"
#include "runtime/ui/focus_navigator.h"
#include "runtime/ui/image.h"
#include "runtime/ui/label.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/scroll_rect.h"

namespace game {

namespace {
// Shows the children of a scroll view's content as pages and brings the content to rest on one of
// them. Awake finds the parts, and SetPagePositions stores one content position per child; the
// other methods work with indexes into that list. Buttons, swipes and focus changes go through
// LerpToPage, which sets a target that Update approaches frame by frame, while SetPageNoAnimation
// jumps there at once. _currentPage is the page being headed for, even if the content has not
// reached it yet. The drag handlers count on the order begin, drag, end.
void Click() {
  if (AudioController* audio = AudioController::Instance()) {
    audio->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
  }
}

// Left squared because the callers only compare distances with each other or with a squared limit,
// which needs no root.
float SquaredDistance(runtime::Vec2 a, runtime::Vec2 b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return dx * dx + dy * dy;
}
}  // namespace

void UIScrollRectSnapScroll::Describe(runtime::TypeBuilder<UIScrollRectSnapScroll>& type) {
  // The start page has only a lower bound here, since the page count is not known before Awake;
  // LerpToPage clamps a larger value to the last page.
  type.Field("_startPage", &UIScrollRectSnapScroll::_startPage)
      .Min(0)
      .Field("_fastSwipeThresholdTime", &UIScrollRectSnapScroll::_fastSwipeThresholdTime)
      .Min(0)
      .Field("_fastSwipeThresholdDistance", &UIScrollRectSnapScroll::_fastSwipeThresholdDistance)
      .Min(0)
      .Field("_decelerationRate", &UIScrollRectSnapScroll::_decelerationRate)
      .Min(0)
      .Field("_previousPageButton", &UIScrollRectSnapScroll::_previousPageButton)
      .Field("_nextPageButton", &UIScrollRectSnapScroll::_nextPageButton)
      .Field("_childType", &UIScrollRectSnapScroll::_childType)
      .Field("_previousPageButtonChildImage", &UIScrollRectSnapScroll::_previousPageButtonChildImage)
      .Field("_nextPageButtonChildImage", &UIScrollRectSnapScroll::_nextPageButtonChildImage)
      .Field("_previousPageButtonChildText", &UIScrollRectSnapScroll::_previousPageButtonChildText)
      .Field("_nextPageButtonChildText", &UIScrollRectSnapScroll::_nextPageButtonChildText)
      .Field("_childFadeAmount", &UIScrollRectSnapScroll::_childFadeAmount)
      .Range(0, 1)
      .Property("CurrentPage", &UIScrollRectSnapScroll::CurrentPage)
      .Property("PageCount", &UIScrollRectSnapScroll::PageCount)
      .Operation("SetPage", &UIScrollRectSnapScroll::SetPage)
      .Operation("SetPageNoAnimation", &UIScrollRectSnapScroll::SetPageNoAnimation)
      .Operation("NextPage", &UIScrollRectSnapScroll::NextPage)
      .Operation("PreviousPage", &UIScrollRectSnapScroll::PreviousPage)
      .Operation("FirstPageNoAnimation", &UIScrollRectSnapScroll::FirstPageNoAnimation)
      .Operation("LastPageNoAnimation", &UIScrollRectSnapScroll::LastPageNoAnimation)
      .Operation("ButtonPageCheck", &UIScrollRectSnapScroll::ButtonPageCheck);
}

// The order matters: the axis must be settled before SetPagePositions lays the pages out along it,
// and the button check comes last because it reads the page that LerpToPage chose. Without a
// scroll view or content the method still runs through and leaves a page count of 0, which
// LerpToPage and SetPage test before they touch the list.
void UIScrollRectSnapScroll::Awake() {
  _scrollRect = runtime::Handle<runtime::ScrollRect>(Object().GetComponent<runtime::ScrollRect>());
  _scrollRectRectTransform = runtime::Handle<runtime::RectTransform>(Object().GetComponent<runtime::RectTransform>());
  runtime::ScrollRect* scroll = _scrollRect.Get();
  _containerRectTransform = runtime::Handle<runtime::RectTransform>(scroll != nullptr ? scroll->Content() : nullptr);
  if (scroll == nullptr || _containerRectTransform.Get() == nullptr) {
    Debug::LogError("UIScrollRectSnapScroll: needs a scroll view with content on the same object");
  }
  const bool horizontal = scroll != nullptr && scroll->Horizontal();
  const bool vertical = scroll != nullptr && scroll->Vertical();
  if (horizontal == vertical) {
    Debug::Log("Do not set both horizontal and vertical direction, choose only one. Defaulting to horizontal.");
  }
  // True with both axes set or with neither; only a purely vertical scroll view pages vertically.
  _horizontal = horizontal || !vertical;
  // The list places the content itself, on whole units; an edge pull would drag the end pages off by the
  // viewport's fraction of a unit.
  if (scroll != nullptr) scroll->SetMovementType(runtime::ScrollRect::MovementType::Unrestricted);
  _lerp = false;
  SetPagePositions();
  if (_pageCount > 0) LerpToPage(_startPage);
  ButtonPageCheck();
}

// Rebuilds the position list in child order and sizes the content to hold the pages. It leaves the
// content at half its length, not on a chosen page, and does not touch _currentPage or _lerpTo, so
// Awake follows it with LerpToPage.
void UIScrollRectSnapScroll::SetPagePositions() {
  runtime::RectTransform* content = _containerRectTransform.Get();
  runtime::ScrollRect* scroll = _scrollRect.Get();
  runtime::RectTransform* viewport = scroll != nullptr ? scroll->Viewport() : _scrollRectRectTransform.Get();
  _pagePositionList.clear();
  _pageCount = content != nullptr ? static_cast<int32_t>(content->Object().ChildCount()) : 0;
  if (content == nullptr || viewport == nullptr) {
    _pageCount = 0;
    return;
  }
  // Whole units, so pages never drift apart by a fraction per page.
  const runtime::Vec2 size = viewport->Size();
  const int32_t step = static_cast<int32_t>(_horizontal ? size.x : size.y);
  const int32_t length = _pageCount * step;
  // A drag of a full page or more does not count as a swipe; OnEndDrag then settles on the nearest
  // page.
  _fastSwipeThresholdMaxLimit = step;
  if (_horizontal) {
    content->SetSizeDelta({static_cast<float>(length), content->SizeDelta().y});
    content->SetAnchoredPosition({static_cast<float>(length / 2), 0});
  } else {
    content->SetSizeDelta({content->SizeDelta().x, static_cast<float>(length)});
    content->SetAnchoredPosition({0, static_cast<float>(length / 2)});
  }
  int32_t index = 0;
  for (runtime::ObjectHandle child : content->Object().Children()) {
    runtime::GameObject* page = child.Get();
    runtime::RectTransform* rect = page != nullptr ? page->GetComponent<runtime::RectTransform>() : nullptr;
    runtime::Vec2 at;
    if (_horizontal) {
      // Three pages with a step of 300 make a length of 900 and stand at 150 - 450 + index * 300,
      // which is -300, 0 and 300.
      at = {static_cast<float>(step / 2 - length / 2 + index * step), 0};
    } else {
      // The signs are turned round here so that page 0 is at the top: 300, 0 and -300 for the same
      // numbers.
      at = {0, static_cast<float>(length / 2 - step / 2 - index * step)};
    }
    if (rect != nullptr) rect->SetAnchoredPosition(at);
    // The content has to move opposite to a page's offset to bring that page into view, so a page
    // at -300 is shown with the content at 300. A child without a RectTransform still gets an
    // entry, which keeps list indexes equal to child order.
    _pagePositionList.push_back({-at.x, -at.y});
    ++index;
  }
}

// Starts a glide and leaves the moving to Update. _currentPage changes at the start, so a second
// NextPage during a glide counts on from the page being headed for. NextPage and PreviousPage rely
// on the clamp at the ends.
void UIScrollRectSnapScroll::LerpToPage(int32_t page) {
  if (_pageCount <= 0) return;
  page = std::clamp(page, 0, _pageCount - 1);
  _lerpTo = _pagePositionList[static_cast<size_t>(page)];
  _lerp = true;
  _currentPage = page;
  // Inertia left over from a drag would carry the content off the page the glide is heading for.
  StopScrollView();
}

void UIScrollRectSnapScroll::Update() {
  // Arrow keys move the focus from cell to cell; the list turns to the page that holds it, and the page arrows
  // follow, so PREVIOUS and NEXT go on from the page the keys reached.
  const int32_t focusedPage = FocusedPage();
  if (focusedPage >= 0 && focusedPage != _currentPage && !_dragging) {
    LerpToPage(focusedPage);
    ButtonPageCheck();
  }
  if (!_lerp) return;
  // Each frame covers a share of the way still left, so the glide slows as it nears the page. At a
  // rate of 25 a frame of 0.02 covers half of it; the clamp keeps a long frame from overshooting.
  const float t = std::clamp(_decelerationRate * runtime::Time::DeltaTime(), 0.0f, 1.0f);
  const runtime::Vec2 at = ContentPosition();
  SetContentPosition({at.x + t * (_lerpTo.x - at.x), at.y + t * (_lerpTo.y - at.y)});
  // Shares of a shrinking distance may never add up to all of it, so within half a unit (0.5
  // squared is 0.25) the content is put exactly on the page and the glide ends.
  if (SquaredDistance(ContentPosition(), _lerpTo) < 0.25f) {
    SetContentPosition(_lerpTo);
    _lerp = false;
    StopScrollView();
  }
}

// Reports a page only on the call that first sees a new focus, because lastFocus_ remembers the
// widget. Without that, Update would pull the list back to the focused page after a swipe or a
// button press. A second call with the same focus returns -1.
int32_t UIScrollRectSnapScroll::FocusedPage() {
  runtime::EventSystem* events = runtime::EventSystem::Current();
  runtime::RectTransform* content = _containerRectTransform.Get();
  if (events == nullptr || content == nullptr) return -1;
  runtime::Selectable* focused = events->Navigator().Focused();
  if (focused == nullptr || focused == lastFocus_.Get()) return -1;
  lastFocus_ = runtime::Handle<runtime::Selectable>(focused);
  // Climbs from the widget to the ancestor directly under the content, whose sibling index is the
  // page index.
  for (const runtime::GameObject* at = &focused->Object(); at != nullptr; at = at->Parent()) {
    if (at->Parent() == &content->Object()) return at->SiblingIndex();
  }
  return -1;
}

// Ends a running glide so that Update does not work against the pointer, and clears _dragging so
// that the first OnDrag records a new start.
void UIScrollRectSnapScroll::OnBeginDrag(const runtime::PointerEventData&) {
  _dragging = false;
  _lerp = false;
}

// Only the first move is recorded, so a swipe's time and distance count from there and not from
// the press.
void UIScrollRectSnapScroll::OnDrag(const runtime::PointerEventData&) {
  if (_dragging) return;
  _dragging = true;
  _timeStamp = runtime::Time::RealtimeSinceStartup();
  _startPosition = ContentPosition();
}

void UIScrollRectSnapScroll::OnEndDrag(const runtime::PointerEventData&) {
  if (_pageCount <= 0) {
    _dragging = false;
    return;
  }
  if (!_dragging) {
    // A press that never moved: nothing was swiped, so settle where the content is.
    LerpToPage(NearestPage());
    return;
  }
  const runtime::Vec2 now = ContentPosition();
  // Positive means forward: content dragged left or up. From x = 0 to x = -40, d is 40 and a swipe
  // turns to the next page.
  const float d = _horizontal ? _startPosition.x - now.x : now.y - _startPosition.y;
  const float held = runtime::Time::RealtimeSinceStartup() - _timeStamp;
  const float distance = std::fabs(d);
  if (held < _fastSwipeThresholdTime && distance > static_cast<float>(_fastSwipeThresholdDistance) &&
      distance < static_cast<float>(_fastSwipeThresholdMaxLimit)) {
    if (d > 0) {
      NextPage();
    } else {
      PreviousPage();
    }
  } else {
    LerpToPage(NearestPage());
  }
  _dragging = false;
}

// The strict comparison gives a tie to the lower index: with positions 300, 0 and -300, content at
// 150 yields page 0.
int32_t UIScrollRectSnapScroll::NearestPage() const {
  if (_pagePositionList.empty()) return _currentPage;
  const runtime::Vec2 at = ContentPosition();
  int32_t nearest = 0;
  float best = SquaredDistance(at, _pagePositionList.front());
  for (size_t i = 1; i < _pagePositionList.size(); ++i) {
    const float distance = SquaredDistance(at, _pagePositionList[i]);
    if (distance < best) {
      best = distance;
      nearest = static_cast<int32_t>(i);
    }
  }
  return nearest;
}

void UIScrollRectSnapScroll::NextPage() {
  Click();
  // At an end the glide goes back to the end page: a swipe past it must not leave the content where it was dragged.
  LerpToPage(_currentPage + 1);
  ButtonPageCheck();
}

// On page 0 this asks for page -1, which LerpToPage clamps back to 0.
void UIScrollRectSnapScroll::PreviousPage() {
  Click();
  LerpToPage(_currentPage - 1);
  ButtonPageCheck();
}

// A page out of range is ignored here, without a sound, where NextPage and PreviousPage would
// clamp it.
void UIScrollRectSnapScroll::SetPage(int32_t page) {
  if (page < 0 || page >= _pageCount) return;
  Click();
  LerpToPage(page);
  ButtonPageCheck();
}

void UIScrollRectSnapScroll::SetPageNoAnimation(int32_t page) {
  if (page < 0 || page >= _pageCount) return;
  _currentPage = page;
  SetContentPosition(_pagePositionList[static_cast<size_t>(page)]);
  // A glide still under way would otherwise carry the content off this page at the next Update.
  _lerp = false;
  StopScrollView();
  ButtonPageCheck();
}

void UIScrollRectSnapScroll::FirstPageNoAnimation() {
  SetPageNoAnimation(0);
  ButtonPageCheck();
}

void UIScrollRectSnapScroll::LastPageNoAnimation() {
  if (_pageCount <= 0) return;
  SetPageNoAnimation(_pageCount - 1);
  ButtonPageCheck();
}

// Changes nothing unless both buttons are set. A single page is first and last at once, so both
// buttons are disabled. SetInteractable has to come before FadeButtonChild, which reads the state
// back from the button.
void UIScrollRectSnapScroll::ButtonPageCheck() {
  runtime::Button* previous = _previousPageButton.Get();
  runtime::Button* next = _nextPageButton.Get();
  if (previous == nullptr || next == nullptr) return;
  previous->SetInteractable(!OnFirstPage());
  next->SetInteractable(!OnLastPage());
  FadeButtonChild(*previous, _previousPageButtonChildImage.Get(), _previousPageButtonChildText.Get());
  FadeButtonChild(*next, _nextPageButtonChildImage.Get(), _nextPageButtonChildText.Get());
}

void UIScrollRectSnapScroll::FadeButtonChild(runtime::Button& button, runtime::Image* image, runtime::Label* text) {
  runtime::Graphic* child = nullptr;
  if (_childType == ChildType::Image) {
    child = image;
  } else {
    child = text;
  }
  if (child == nullptr) return;
  // A tween still running on the child could overwrite the alpha set next.
  runtime::Tweens::KillTarget(child);
  child->SetAlpha(button.Interactable() ? 1.0f : _childFadeAmount);
}

runtime::Vec2 UIScrollRectSnapScroll::ContentPosition() const {
  runtime::RectTransform* content = _containerRectTransform.Get();
  return content != nullptr ? content->AnchoredPosition() : runtime::Vec2{};
}

void UIScrollRectSnapScroll::SetContentPosition(runtime::Vec2 position) {
  if (runtime::RectTransform* content = _containerRectTransform.Get()) content->SetAnchoredPosition(position);
}

void UIScrollRectSnapScroll::StopScrollView() {
  if (runtime::ScrollRect* scroll = _scrollRect.Get()) scroll->StopMovement();
}

FAIRWAY_REGISTER_COMPONENT(UIScrollRectSnapScroll);

}  // namespace game
