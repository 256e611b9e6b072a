// Pointer routing: press, drag threshold, drag capture, release and click.
#include "runtime/ui/event_system.h"

#include <algorithm>

#include "runtime/core/component_cast.h"
#include "runtime/core/game_object.h"
#include "runtime/core/time.h"
#include "runtime/input/input.h"
#include "runtime/render/camera.h"
#include "runtime/render/render_layer.h"
#include "runtime/render/render_system.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/graphic.h"
#include "runtime/ui/selectable.h"

namespace runtime {
namespace {

// Turns a frame's touches and mouse input into handler calls on game objects. OnInput feeds
// PointerDown, PointerMove and PointerUp, which keep one Pointer record per finger or mouse. The
// press raycasts and fixes the press, click and drag targets; later moves and the release send to
// those stored targets, not to whatever lies underneath by then. Targets are held as handles and
// event data is copied before a send, since a handler may destroy objects or feed pointers back
// in, which can move the storage of pointers_.
template <class Handler>
GameObject* FirstTaker(GameObject* object) {
  // Climbs from the hit object through its parents, so a press on a label inside a button reaches
  // the button. A disabled handler is passed over and the search goes on upwards.
  for (GameObject* at = object; at != nullptr; at = at->Parent()) {
    for (const auto& component : at->Components()) {
      if (component->IsActiveAndEnabled() && ComponentCast<Handler>(component.get()) != nullptr) return at;
    }
  }
  return nullptr;
}

// Calls fn on the target's own active components that implement Handler; finding the right
// ancestor is the job of FirstTaker. A target that is gone or inactive gets nothing.
template <class Handler, class Fn>
void Send(ObjectHandle target, Fn&& fn) {
  GameObject* object = target.Get();
  if (object == nullptr || !object->ActiveInHierarchy()) return;
  // Copied first: a handler may add or remove components.
  std::vector<Handle<Component>> takers;
  for (const auto& component : object->Components()) {
    if (ComponentCast<Handler>(component.get()) != nullptr) takers.emplace_back(component.get());
  }
  for (auto& taker : takers) {
    Component* component = taker.Get();
    // Checked again for each taker, since a handler earlier in this loop may have destroyed or
    // disabled it.
    if (component == nullptr || !component->IsActiveAndEnabled()) continue;
    Engine::Current().Invoke(component, "pointer event", [&] { fn(*dynamic_cast<Handler*>(component)); });
  }
}

ObjectHandle HandleOf(GameObject* object) { return object != nullptr ? object->Handle() : ObjectHandle{}; }

}  // namespace

EventSystem* EventSystem::Current() {
  Engine* engine = Engine::CurrentOrNull();
  return engine != nullptr ? engine->GetSystem<EventSystem>() : nullptr;
}

// Keeps the physical travel about the same on dense and coarse screens: at 320 DPI the 10 pixels
// become 20. With no renderer or no known DPI it stays at 10.
float EventSystem::Threshold() const {
  RenderSystem* render = RenderSystem::Current();
  const float dpi = render != nullptr && render->Dpi() > 0 ? render->Dpi() : 160.0f;
  return kDragThreshold * dpi / 160.0f;
}

std::vector<Canvas*> EventSystem::SortedCanvases() const {
  std::vector<Canvas*> canvases;
  RenderSystem* render = RenderSystem::Current();
  if (render == nullptr) return canvases;
  for (RenderLayer* layer : render->Layers()) {
    if (auto* canvas = dynamic_cast<Canvas*>(layer)) canvases.push_back(canvas);
  }
  // Top-most first: screen canvases over world ones, higher sorting order over lower.
  std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
    // The sorting order counts only between canvases of the same kind: a screen canvas at order 0
    // still comes before a world canvas at 100. Full ties keep the order of the render layers, as
    // the sort is stable.
    if (a->IsWorldSpace() != b->IsWorldSpace()) return !a->IsWorldSpace();
    return a->SortingOrder() > b->SortingOrder();
  });
  return canvases;
}

// Tries the canvases from the top and stops at the first one with a hit. The point is in screen
// coordinates for screen canvases and in world coordinates for world ones, and is then taken into
// each graphic's own space for HitLocal.
GameObject* EventSystem::Raycast(Vec2 screen) const {
  GameObject* found = nullptr;
  for (Canvas* canvas : SortedCanvases()) {
    Vec2 point = screen;
    if (canvas->IsWorldSpace()) {
      const Camera* camera = Camera::Main();
      if (camera == nullptr) continue;
      point = camera->ScreenToWorldPoint(screen, canvas->Object().GetTransform().Position().z).XY();
    } else {
      canvas->UpdateGeometry();
    }
    canvas->VisitTargetsTopFirst([&](Graphic& graphic, const Affine& world) {
      if (!graphic.HitLocal(world.ApplyInverse(point))) return false;
      found = &graphic.Object();
      return true;
    });
    if (found != nullptr) return found;
  }
  return nullptr;
}

// A pointer that is down answers from the hit stored at its press, so a finger that slid off a
// widget still counts as over the UI, and one that began beside the UI does not count by sliding
// onto it. Otherwise the mouse or touch is raycast afresh; an unknown id gives false.
bool EventSystem::IsPointerOverUi(int32_t pointerId) const {
  for (const Pointer& pointer : pointers_) {
    if (pointer.id == pointerId && pointer.down) return pointer.data.hit.Get() != nullptr;
  }
  if (pointerId == PointerEventData::kMouseId) return Raycast(Input::MousePosition()) != nullptr;
  for (int32_t i = 0; i < Input::TouchCount(); ++i) {
    const Touch touch = Input::GetTouch(i);
    if (touch.fingerId == pointerId) return Raycast(touch.position) != nullptr;
  }
  return false;
}

EventSystem::Pointer* EventSystem::Lookup(int32_t id) {
  for (Pointer& pointer : pointers_) {
    if (pointer.id == id) return &pointer;
  }
  return nullptr;
}

// Adds a record when the id has none. That may reallocate pointers_, so a reference taken earlier
// must not be used after this call or after a send; look the pointer up again.
EventSystem::Pointer& EventSystem::Find(int32_t id) {
  if (Pointer* known = Lookup(id)) return *known;
  pointers_.push_back(Pointer{});
  pointers_.back().id = id;
  pointers_.back().data.pointerId = id;
  return pointers_.back();
}

void EventSystem::PointerDown(int32_t pointerId, Vec2 screen) {
  // A second press with no release between them first ends the old one at its last position, so
  // its targets still get their closing events.
  if (Pointer* held = Lookup(pointerId); held != nullptr && held->down) PointerUp(pointerId, held->data.position);
  Pointer& fresh = Find(pointerId);
  GameObject* hit = Raycast(screen);
  fresh.down = true;
  fresh.data = PointerEventData{};
  fresh.data.pointerId = pointerId;
  fresh.data.position = screen;
  fresh.data.pressPosition = screen;
  fresh.data.hit = HandleOf(hit);
  GameObject* pressTaker = FirstTaker<IPointerDownHandler>(hit);
  GameObject* clickTaker = FirstTaker<IPointerClickHandler>(hit);
  // An object that handles only clicks still becomes the press target, so it can take the focus
  // and is named in data.pressed.
  fresh.pressTarget = HandleOf(pressTaker != nullptr ? pressTaker : clickTaker);
  fresh.clickTarget = HandleOf(clickTaker);
  // Looked up apart from the press, so a button inside a scroll view can take the press while the
  // view takes the drag.
  fresh.dragTarget = HandleOf(FirstTaker<IDragHandler>(hit));
  fresh.eligibleForClick = true;
  fresh.data.pressed = fresh.pressTarget;
  // The focus follows the finger, so keys carry on from the widget last touched.
  if (GameObject* pressed = fresh.pressTarget.Get()) navigator_.Focus(pressed->GetComponent<Selectable>());
  const PointerEventData data = fresh.data;
  Send<IPointerDownHandler>(data.pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::PointerMove(int32_t pointerId, Vec2 screen) {
  Pointer* known = Lookup(pointerId);
  if (known == nullptr || !known->down) return;
  Pointer& pointer = *known;
  pointer.data.delta = screen - pointer.data.position;
  if (pointer.data.delta == Vec2{}) return;
  pointer.data.position = screen;
  // Measured in a straight line from the press, not summed along the path: with a threshold of 10,
  // jitter that stays within 6 pixels of the press never starts a drag, however long it lasts.
  if (!pointer.data.dragging && pointer.dragTarget.Get() != nullptr &&
      Vec2::Distance(screen, pointer.data.pressPosition) >= Threshold()) {
    pointer.data.dragging = true;
    const PointerEventData begin = pointer.data;
    Send<IBeginDragHandler>(pointer.dragTarget, [&](IBeginDragHandler& h) { h.OnBeginDrag(begin); });
    // A drag taken by something else (a scroll view under a button) ends the press without a click.
    Pointer& again = Find(pointerId);
    // When one object takes both press and drag, its press stays open, and a release over the
    // click target can still click.
    if (again.pressTarget.Get() != nullptr && !(again.pressTarget == again.dragTarget)) {
      const PointerEventData up = again.data;
      const ObjectHandle target = again.pressTarget;
      // Cleared before the send, so the later PointerUp does not send this target a second up.
      again.pressTarget = {};
      again.eligibleForClick = false;
      Send<IPointerUpHandler>(target, [&](IPointerUpHandler& h) { h.OnPointerUp(up); });
    }
  }
  // The move that crosses the threshold sends OnBeginDrag and then OnDrag, both with the delta of
  // this move alone, not the whole way from the press.
  Pointer& now = Find(pointerId);
  if (now.data.dragging) {
    const PointerEventData drag = now.data;
    Send<IDragHandler>(now.dragTarget, [&](IDragHandler& h) { h.OnDrag(drag); });
  }
}

void EventSystem::PointerUp(int32_t pointerId, Vec2 screen) {
  Pointer* known = Lookup(pointerId);
  if (known == nullptr || !known->down) return;
  Pointer& pointer = *known;
  // A release at a new place is routed as a move first, so it can still begin or carry on a drag
  // before the closing events.
  if (screen != pointer.data.position) PointerMove(pointerId, screen);
  Pointer& releasing = Find(pointerId);
  releasing.down = false;
  releasing.data.position = screen;
  releasing.data.delta = {};
  GameObject* hit = Raycast(screen);
  releasing.data.hit = HandleOf(hit);
  const PointerEventData data = releasing.data;
  const ObjectHandle pressTarget = releasing.pressTarget;
  const ObjectHandle clickTarget = releasing.clickTarget;
  const ObjectHandle dragTarget = releasing.dragTarget;
  // The release must land on something whose nearest click handler is the one pressed. Another
  // child of the same button still clicks; sliding off onto something else does not.
  const bool clicked = releasing.eligibleForClick && clickTarget.Get() != nullptr &&
                       FirstTaker<IPointerClickHandler>(hit) == clickTarget.Get();
  // The record is emptied before the handlers run; they are reached through the local copies, in
  // the order up, click, end of drag.
  releasing.pressTarget = releasing.clickTarget = releasing.dragTarget = {};
  Send<IPointerUpHandler>(pressTarget, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  if (clicked) Send<IPointerClickHandler>(clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  if (data.dragging) Send<IEndDragHandler>(dragTarget, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  // Drops only a released record: a handler above may have pressed the same id again, and that
  // press must live on.
  std::erase_if(pointers_, [pointerId](const Pointer& p) { return p.id == pointerId && !p.down; });
}

void EventSystem::OnInput() {
  if (!enabled_) return;
  for (int32_t i = 0; i < Input::TouchCount(); ++i) {
    const Touch touch = Input::GetTouch(i);
    bool known = false;
    for (const Pointer& pointer : pointers_) known = known || (pointer.id == touch.fingerId && pointer.down);
    // Goes by the record, not by a began phase, so a touch first seen in a later phase still gets
    // its press. One first seen as Ended gets its down here and its up just below, in the same
    // frame.
    if (!known && touch.phase != TouchPhase::Canceled) {
      PointerDown(touch.fingerId, touch.position);
    } else if (touch.phase == TouchPhase::Moved) {
      PointerMove(touch.fingerId, touch.position);
    }
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      PointerUp(touch.fingerId, touch.position);
    }
  }
  // Touches that vanished without an end (multi-touch switched off) are released where they were.
  lostPointers_.clear();
  // The ids are gathered first because PointerUp erases from pointers_, which would break this
  // loop.
  for (const Pointer& pointer : pointers_) {
    if (pointer.id == PointerEventData::kMouseId || !pointer.down) continue;
    bool present = false;
    for (int32_t i = 0; i < Input::TouchCount(); ++i) present = present || Input::GetTouch(i).fingerId == pointer.id;
    if (!present) lostPointers_.push_back(pointer.id);
  }
  for (int32_t id : lostPointers_) PointerUp(id, Find(id).data.position);

  // The host mirrors the first finger onto the mouse, as phones do; a press already routed as a touch must not
  // click again as the mouse. The mouse is heard only while no finger is on the screen.
  if (Input::TouchCount() == 0) {
    const Vec2 mouse = Input::MousePosition();
    // Down, move and up run in this order, so a press and release within one frame still make a
    // whole click.
    if (Input::GetMouseButtonDown(0)) PointerDown(PointerEventData::kMouseId, mouse);
    PointerMove(PointerEventData::kMouseId, mouse);
    if (Input::GetMouseButtonUp(0)) PointerUp(PointerEventData::kMouseId, mouse);
  }
  navigator_.Update(Time::UnscaledDeltaTime());
}

}  // namespace runtime
