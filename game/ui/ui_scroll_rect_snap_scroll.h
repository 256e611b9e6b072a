// Turns a scroll view into a paged list: equal pages one viewport wide (or high), drags that end on a page, a quick
// swipe that turns one page, optional previous and next buttons dimmed at the ends, and a list that follows the
// keyboard focus from page to page. It places the content itself, so the scroll view beside it moves freely.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/math_types.h"
#include "runtime/core/type_builder_fwd.h"
#include "runtime/ui/pointer_event.h"

namespace runtime {
class Button;
class Image;
class Label;
class RectTransform;
class ScrollRect;
class Selectable;
}  // namespace runtime

namespace game {

class UIScrollRectSnapScroll : public runtime::Component,
                               public runtime::IBeginDragHandler,
                               public runtime::IDragHandler,
                               public runtime::IEndDragHandler {
 public:
  FAIRWAY_ENUM(ChildType, Image = 0, Text = 1);

  UIScrollRectSnapScroll() { UsePhases(PhaseFlags::Update); }
  static void Describe(runtime::TypeBuilder<UIScrollRectSnapScroll>& type);

  void SetPage(int32_t page);
  void SetPageNoAnimation(int32_t page);
  void NextPage();
  void PreviousPage();
  void FirstPageNoAnimation();
  void LastPageNoAnimation();
  bool OnFirstPage() const { return _currentPage == 0; }
  bool OnLastPage() const { return _currentPage + 1 == _pageCount; }
  void ButtonPageCheck();

  int32_t CurrentPage() const { return _currentPage; }
  int32_t PageCount() const { return _pageCount; }
  bool Horizontal() const { return _horizontal; }
  bool Gliding() const { return _lerp; }
  const std::vector<runtime::Vec2>& PagePositions() const { return _pagePositionList; }
  // Lays the pages out again, for a list whose pages or viewport changed after it woke.
  void SetPagePositions();

  void OnBeginDrag(const runtime::PointerEventData& event) override;
  void OnDrag(const runtime::PointerEventData& event) override;
  void OnEndDrag(const runtime::PointerEventData& event) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void LerpToPage(int32_t page);
  int32_t NearestPage() const;
  runtime::Vec2 ContentPosition() const;
  void SetContentPosition(runtime::Vec2 position);
  void StopScrollView();
  void FadeButtonChild(runtime::Button& button, runtime::Image* image, runtime::Label* text);
  // The page holding the widget that has the keyboard focus, or -1 when the focus is elsewhere.
  int32_t FocusedPage();

  int32_t _startPage = 0;
  float _fastSwipeThresholdTime = 20;
  int32_t _fastSwipeThresholdDistance = 3;
  int32_t _fastSwipeThresholdMaxLimit = 0;
  float _decelerationRate = 25;
  runtime::Handle<runtime::Button> _previousPageButton;
  runtime::Handle<runtime::Button> _nextPageButton;
  ChildType _childType = ChildType::Image;
  runtime::Handle<runtime::Image> _previousPageButtonChildImage;
  runtime::Handle<runtime::Image> _nextPageButtonChildImage;
  runtime::Handle<runtime::Label> _previousPageButtonChildText;
  runtime::Handle<runtime::Label> _nextPageButtonChildText;
  float _childFadeAmount = 0.6f;

  runtime::Handle<runtime::ScrollRect> _scrollRect;
  runtime::Handle<runtime::RectTransform> _scrollRectRectTransform;
  runtime::Handle<runtime::RectTransform> _containerRectTransform;
  bool _horizontal = true;
  int32_t _pageCount = 0;
  int32_t _currentPage = 0;
  bool _lerp = false;
  runtime::Vec2 _lerpTo;
  std::vector<runtime::Vec2> _pagePositionList;
  bool _dragging = false;
  float _timeStamp = 0;
  runtime::Vec2 _startPosition;
  runtime::Handle<runtime::Selectable> lastFocus_;
};

}  // namespace game
