// Canvas geometry, layout pass, drawing walk and the pointer walk.
#include "runtime/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/core/component_cast.h"
#include "runtime/core/game_object.h"
#include "runtime/render/render_context.h"
#include "runtime/render/render_system.h"
#include "runtime/ui/canvas_painter.h"
#include "runtime/ui/canvas_scaler.h"
#include "runtime/ui/event_system.h"
#include "runtime/ui/graphic.h"
#include "runtime/ui/layout_controller.h"
#include "runtime/ui/rect_transform.h"

namespace runtime {
namespace {

// Sizes a root canvas to the screen, lays out its tree, then walks that tree for drawing or for
// pointer hits. Draw and Arrange both run UpdateGeometry before RunLayout, so the layout works
// from the current canvas size. PaintTree paints an object before its children, so later objects
// cover earlier ones; VisitTree goes through the tree in the reverse order, so the two walks must
// change together. A canvas under another enabled canvas does no work of its own, because the
// outer one walks its objects too.
void PaintTree(GameObject& object, const Affine& parent, float parentZ, CanvasPainter& painter) {
  if (!object.ActiveSelf()) return;
  const Transform& transform = object.GetTransform();
  const Affine world = Affine::Compose(parent, Affine::Local(transform));
  if (!world.Invertible()) return;  // scale 0: nothing of this subtree shows
  const float z = parentZ + transform.LocalPosition().z;
  bool placed = false;
  for (const auto& component : object.Components()) {
    auto* graphic = ComponentCast<Graphic>(component.get());
    if (graphic == nullptr || !graphic->Enabled()) continue;
    if (!placed) {
      // Set on the first enabled graphic and shared by the object's others, so objects with
      // nothing to paint leave the painter alone.
      painter.SetObject(world, z);
      placed = true;
    }
    graphic->Paint(painter);
  }
  for (ObjectHandle handle : object.Children()) {
    if (GameObject* child = handle.Get()) PaintTree(*child, world, z, painter);
  }
}

bool VisitTree(GameObject& object, const Affine& parent, const std::function<bool(Graphic&, const Affine&)>& visitor) {
  if (!object.ActiveSelf()) return false;
  const Affine world = Affine::Compose(parent, Affine::Local(object.GetTransform()));
  if (!world.Invertible()) return false;
  const auto& children = object.Children();
  // Children come before the object's own graphics, and last before first: with children A and B
  // painted in that order, B is visited, then A, then the parent.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (GameObject* child = it->Get()) {
      // True passes up through every level of the recursion, so one accepted hit ends the whole
      // walk.
      if (VisitTree(*child, world, visitor)) return true;
    }
  }
  const auto& components = object.Components();
  for (auto it = components.rbegin(); it != components.rend(); ++it) {
    auto* graphic = ComponentCast<Graphic>(it->get());
    // Skips only this graphic; its children have already had their turn.
    if (graphic == nullptr || !graphic->Enabled() || !graphic->RaycastTarget()) continue;
    if (visitor(*graphic, world)) return true;
  }
  return false;
}

// Lays out children before their parent, so a parent that measures its content sees sizes already
// settled in this pass. It is a single pass: if a parent then resizes a child, the child's own
// layout answers to that only in the next one.
void LayoutTree(GameObject& object) {
  if (!object.ActiveSelf()) return;
  for (ObjectHandle handle : object.Children()) {
    if (GameObject* child = handle.Get()) LayoutTree(*child);
  }
  for (const auto& component : object.Components()) {
    auto* element = ComponentCast<LayoutController>(component.get());
    if (element != nullptr && component->Enabled()) element->ApplyLayout();
  }
}

}  // namespace

void Canvas::Describe(TypeBuilder<Canvas>& type) {
  type.Field("renderMode", &Canvas::renderMode_)
      .Field("sortingOrder", &Canvas::sortingOrder_)
      .Property("ScaleFactor", &Canvas::ScaleFactor)
      .Operation("SetSortingOrder", &Canvas::SetSortingOrder);
}
FAIRWAY_REGISTER_COMPONENT(Canvas);

void Canvas::Awake() {
  // UpdateGeometry gives up without a rectangle, so one has to exist first.
  if (GetRectTransform() == nullptr) Object().AddComponent<RectTransform>();
  UpdateGeometry();
}

void Canvas::OnEnable() {
  if (RenderSystem* system = RenderSystem::Current()) system->AddLayer(this);
}

void Canvas::OnDisable() {
  if (RenderSystem* system = RenderSystem::Current()) system->RemoveLayer(this);
}

RectTransform* Canvas::GetRectTransform() const { return Object().GetComponent<RectTransform>(); }

bool Canvas::IsRootCanvas() const {
  for (const GameObject* at = Object().Parent(); at != nullptr; at = at->Parent()) {
    // A disabled outer canvas does not count, so the inner one then draws its own tree.
    if (const Canvas* outer = at->GetComponent<Canvas>(); outer != nullptr && outer->Enabled()) return false;
  }
  return true;
}

float Canvas::ScaleFactor() const {
  if (IsWorldSpace()) return 1;
  const CanvasScaler* scaler = Object().GetComponent<CanvasScaler>();
  if (scaler == nullptr || !scaler->Enabled()) return 1;
  RenderSystem* system = RenderSystem::Current();
  const Vec2 screen = system != nullptr
                          ? Vec2{static_cast<float>(system->ScreenWidth()), static_cast<float>(system->ScreenHeight())}
                          : Vec2{540, 960};
  return scaler->ScaleFactorFor(screen);
}

float Canvas::PixelScale() const {
  if (!IsWorldSpace()) return ScaleFactor();
  RenderSystem* system = RenderSystem::Current();
  const Camera* camera = system != nullptr ? system->MainCamera() : nullptr;
  const int32_t width = system != nullptr ? system->ScreenWidth() : 540;
  const int32_t height = system != nullptr ? system->ScreenHeight() : 960;
  const Projection view = Projection::Of(camera, width, height);
  const Vec3 scale = Object().GetTransform().LossyScale();
  // The larger axis decides, so a stretched canvas is rasterised finely enough for both; the
  // absolute value keeps mirrored scales positive. At 100 pixels per unit, a scale of (-0.02,
  // 0.01) gives 2.
  return view.rasterPixelsPerUnit * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

void Canvas::UpdateGeometry() {
  if (IsWorldSpace() || !IsRootCanvas()) return;
  RectTransform* rect = GetRectTransform();
  if (rect == nullptr) return;
  RenderSystem* system = RenderSystem::Current();
  const float width = system != nullptr ? static_cast<float>(system->ScreenWidth()) : 540.0f;
  const float height = system != nullptr ? static_cast<float>(system->ScreenHeight()) : 960.0f;
  const float scale = ScaleFactor();
  Transform& transform = Object().GetTransform();
  const Vec3 wantedScale{scale, scale, 1};
  // Written only on a difference, so an unchanged screen does not touch the transform every frame.
  if (transform.LocalScale() != wantedScale) transform.SetLocalScale(wantedScale);
  // With both anchors on one point, the size delta set below is the whole size, whatever the
  // parent measures.
  if (rect->AnchorMin() != Vec2{0.5f, 0.5f} || rect->AnchorMax() != Vec2{0.5f, 0.5f}) {
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  }
  if (rect->Pivot() != Vec2{0.5f, 0.5f}) rect->SetPivot({0.5f, 0.5f});
  // Dividing by the scale set above makes the scaled canvas cover the screen: 1080 x 1920 pixels
  // at factor 2 gives 540 x 960 units.
  rect->SetSizeDelta({width / scale, height / scale});
  // An overlay canvas's world space is screen pixels: its centre sits at the screen's centre.
  const Vec3 centre{width * 0.5f, height * 0.5f, 0};
  // Without a parent the local position is the world position; under one, the centre has to be set
  // in world space to cancel the parent's own placement.
  if (Object().Parent() == nullptr) {
    if (transform.LocalPosition() != centre) transform.SetLocalPosition(centre);
  } else if (transform.Position() != centre) {
    transform.SetPosition(centre);
  }
}

void Canvas::RunLayout() { LayoutTree(Object()); }

void Canvas::Draw(RenderContext& context) {
  if (!IsActiveAndEnabled() || !IsRootCanvas()) return;
  UpdateGeometry();
  RunLayout();
  CanvasPainter painter(context, IsWorldSpace(), PixelScale());
  const GameObject* parent = Object().Parent();
  // PaintTree composes maps from the canvas downwards, so the ancestors' combined map has to be
  // passed in.
  const Affine outer = parent != nullptr ? Affine::World(*parent) : Affine{};
  float z = 0;
  // Depth is a plain sum of local z values, as in PaintTree; ancestors' scale and rotation do not
  // affect it. Ancestors at 2 and 1 with the canvas at 0.5 give 3.5.
  for (const GameObject* at = parent; at != nullptr; at = at->Parent()) z += at->GetTransform().LocalPosition().z;
  PaintTree(Object(), outer, z, painter);
  // The focus ring goes over everything, so no sibling drawn later can hide it.
  if (const EventSystem* events = EventSystem::Current()) events->Navigator().PaintHighlight(*this, painter);
}

void Canvas::Arrange() {
  if (!IsActiveAndEnabled() || !IsRootCanvas()) return;
  UpdateGeometry();
  RunLayout();
}

// Runs no layout itself: it sees the rectangles as the last Draw or Arrange left them, unless
// something has moved them since.
void Canvas::VisitTargetsTopFirst(const std::function<bool(Graphic&, const Affine&)>& visitor) const {
  if (!IsActiveAndEnabled() || !IsRootCanvas()) return;
  const GameObject* parent = Object().Parent();
  const Affine outer = parent != nullptr ? Affine::World(*parent) : Affine{};
  VisitTree(Object(), outer, visitor);
}

}  // namespace runtime
