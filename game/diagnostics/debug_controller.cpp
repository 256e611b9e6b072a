// Builds the overlay's corner slots at creation and docks the diagnostic labels into them.
#include "game/diagnostics/debug_controller.h"

#include "runtime/core/engine.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/core/type_builder.h"
#include "runtime/input/input.h"
#include "runtime/platform/platform_services.h"
#include "runtime/ui/content_size_fitter.h"
#include "runtime/ui/vertical_layout_group.h"

namespace game {
namespace {

// Builds a debug overlay of six slots under one root object and manages which of them show. Awake
// claims the singleton, reads the overlay setting, stretches the root over its parent and creates
// the slots from kSlots, and sets built_ only once all of them exist. SetAnchorPosition then wakes
// a slot, moves a rectangle under it and hides the slots left without children. Root and slots are
// switched separately, so toggling the overlay keeps what is docked. An AnchorType value indexes
// both kSlots and slots_, so the three must keep the same order.
struct SlotLayout {
  const char* name;
  runtime::Vec2 anchor;  // anchor minimum and maximum alike: a corner or an edge's middle
  runtime::Vec2 pivot;
  runtime::Label::Alignment alignment;
};

// In the order of AnchorType.
constexpr std::array<SlotLayout, 6> kSlots = {{
    {"Top Left", {0, 1}, {0, 1}, runtime::Label::Alignment::UpperLeft},
    {"Top Center", {0.5f, 1}, {0.5f, 1}, runtime::Label::Alignment::UpperRight},
    {"Top Right", {1, 1}, {1, 1}, runtime::Label::Alignment::UpperRight},
    {"Bottom Left", {0, 0}, {0, 0}, runtime::Label::Alignment::UpperLeft},
    {"Bottom Center", {0.5f, 0}, {0.5f, 0}, runtime::Label::Alignment::UpperLeft},
    {"Bottom Right", {1, 0}, {1, 0}, runtime::Label::Alignment::UpperRight},
}};

// Guards both tables against a number cast to AnchorType, such as -1 or 6.
bool InRange(DebugController::AnchorType anchor) {
  const auto index = static_cast<int32_t>(anchor);
  return index >= 0 && index < static_cast<int32_t>(kSlots.size());
}

}  // namespace

void DebugController::Describe(runtime::TypeBuilder<DebugController>& type) {
  type.Field("_displayBackgrounds", &DebugController::_displayBackgrounds)
      .Field("_backgroundAlpha", &DebugController::_backgroundAlpha)
      .Range(0, 1)
      .Field("_debugGO", &DebugController::_debugGO)
      .Field("_showOverlay", &DebugController::_showOverlay)
      .Field("_toggleKey", &DebugController::_toggleKey)
      .Property("OverlayVisible", &DebugController::OverlayVisible)
      .Operation("SetOverlayVisible", &DebugController::SetOverlayVisible)
      .Operation("ToggleOverlay", &DebugController::ToggleOverlay);
}

void DebugController::Awake() {
  // Without the claim nothing is built and built_ stays false, so SetOverlayVisible on this object
  // never touches the root.
  if (!ClaimInstance(this)) return;
  if (auto* platform = runtime::PlatformServices::CurrentOrNull()) {
    // The field's own value is passed as the fallback for a missing setting.
    _showOverlay = platform->GetSettings().GetBool("debug.overlay", _showOverlay);
  }
  for (const auto& child : Object().Children()) {
    if (runtime::GameObject* object = child.Get()) {
      if (auto* canvas = object->GetComponentInChildren<runtime::Canvas>(true)) {
        _debugCanvas = canvas;
        break;
      }
    }
  }
  // Only a warning, because the slots hang from _debugGO and can be built without the canvas.
  if (!_debugCanvas)
    runtime::Log::Warning("DebugController: no canvas under the debug object - the overlay draws nowhere");
  runtime::GameObject* root = _debugGO.Get();
  runtime::RectTransform* rootRect = root != nullptr ? root->GetComponent<runtime::RectTransform>() : nullptr;
  if (rootRect == nullptr) {
    runtime::Log::Error("DebugController: the overlay root has no UI rectangle - no slots built");
    return;
  }
  _debugRectTransform = rootRect;
  // Anchors on opposite corners with no size delta or offset make the root fill its parent, so a
  // slot anchored at {1, 1} sits in the parent's top right corner.
  rootRect->SetAnchors({0, 0}, {1, 1});
  rootRect->SetPivot({0.5f, 0.5f});
  rootRect->SetSizeDelta({0, 0});
  rootRect->SetAnchoredPosition({0, 0});
  root->GetTransform().SetLocalScale({1, 1, 1});

  runtime::Engine& engine = runtime::Engine::Current();
  for (size_t i = 0; i < kSlots.size(); ++i) {
    const SlotLayout& layout = kSlots[i];
    runtime::GameObject* object = engine.CreateObject(layout.name, root);
    auto* rect = object->AddComponent<runtime::RectTransform>();
    rect->SetAnchors(layout.anchor, layout.anchor);
    // The pivot equals the anchor, so a slot grows inward from its corner: Top Right, with pivot
    // {1, 1}, extends left and down as labels are added.
    rect->SetPivot(layout.pivot);
    rect->SetAnchoredPosition({0, 0});
    auto* group = object->AddComponent<runtime::VerticalLayoutGroup>();
    group->SetPadding({2, 2, 2, 2});
    group->SetSpacing(1);
    group->SetChildAlignment(runtime::LayoutGroup::Alignment::UpperLeft);
    group->SetChildControlSize(true, true);
    group->SetChildForceExpand(true, true);
    // The fitter sizes the slot to what the layout group prefers, so the background is only as
    // large as the docked labels need.
    auto* fitter = object->AddComponent<runtime::ContentSizeFitter>();
    fitter->SetHorizontalFit(runtime::ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(runtime::ContentSizeFitter::FitMode::PreferredSize);
    auto* image = object->AddComponent<runtime::Image>();
    image->SetColor({0, 0, 0, _backgroundAlpha});
    image->SetRaycastTarget(false);
    // The image is created either way and only disabled, so the handle kept in slots_ is valid in
    // both cases.
    if (!_displayBackgrounds) image->SetEnabled(false);
    slots_[i] = {object->Handle(), rect, image};
    // Empty slots stay hidden until a label docks.
    object->SetActive(false);
  }
  built_ = true;
  root->SetActive(_showOverlay);
}

void DebugController::OnDestroy() { ReleaseInstance(this); }

void DebugController::Update() {
  if (!_toggleKey.empty() && runtime::Input::GetKeyDown(_toggleKey)) ToggleOverlay();
}

void DebugController::SetOverlayVisible(bool visible) {
  _showOverlay = visible;
  // Before the slots are built, or after a failed build, only the flag changes.
  if (runtime::GameObject* root = _debugGO.Get(); root != nullptr && built_) root->SetActive(visible);
}

// Null for an anchor outside the table, before the slots are built, and once the slot's object is
// gone.
runtime::GameObject* DebugController::SlotObject(AnchorType anchor) const {
  if (!InRange(anchor)) return nullptr;
  return slots_[static_cast<size_t>(anchor)].object.Get();
}

void DebugController::SetAnchorPosition(AnchorType anchor, runtime::RectTransform& rectangle) {
  if (runtime::GameObject* slot = SlotObject(anchor)) {
    if (!slot->ActiveSelf()) slot->SetActive(true);
    rectangle.Object().SetParent(slot, false);
  }
  // This must follow the docking, since a slot just woken has no child until then and would be
  // hidden again. It also hides the slot a rectangle has left: moving the only label from Top Left
  // to Bottom Right hides Top Left.
  HideEmptySlots();
}

void DebugController::SetAnchorPosition(AnchorType anchor, runtime::RectTransform& rectangle, runtime::Label& label) {
  // An anchor outside the table leaves the label's alignment as it was.
  if (InRange(anchor)) label.SetAlignment(kSlots[static_cast<size_t>(anchor)].alignment);
  SetAnchorPosition(anchor, rectangle);
}

// Runs only when something is docked, so a slot whose last label is destroyed stays active until
// the next docking. Slots not built yet have null objects and are passed over.
void DebugController::HideEmptySlots() {
  for (const Slot& slot : slots_) {
    runtime::GameObject* object = slot.object.Get();
    if (object != nullptr && object->ChildCount() == 0 && object->ActiveSelf()) object->SetActive(false);
  }
}

FAIRWAY_REGISTER_COMPONENT(DebugController);

}  // namespace game
