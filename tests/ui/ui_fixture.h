// An engine with the UI's systems (no renderer: layout and routing only) and helpers to build canvases.
#pragma once

#include <memory>

#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/input/input.h"
#include "runtime/render/render_system.h"
#include "runtime/tween/tween_system.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/event_system.h"
#include "runtime/ui/rect_transform.h"

namespace runtime::testing {

class UiFixture {
 public:
  explicit UiFixture(int32_t width = 540, int32_t height = 960) {
    input_ = engine_.AddSystem(std::make_unique<InputSystem>());
    events_ = engine_.AddSystem(std::make_unique<EventSystem>());
    engine_.AddSystem(std::make_unique<TweenSystem>());
    render_ = engine_.AddSystem(std::make_unique<RenderSystem>(nullptr, width, height));
  }

  Engine& GetEngine() { return engine_; }
  RenderSystem& Render() { return *render_; }
  EventSystem& Events() { return *events_; }

  GameObject* MakeCanvas(const char* name = "Canvas") {
    GameObject* object = engine_.CreateObject(name);
    object->AddComponent<RectTransform>();
    object->AddComponent<Canvas>();
    return object;
  }
  // A rectangle of the given size at an anchored position, anchors and pivot in the middle.
  GameObject* MakeRect(const char* name, GameObject* parent, Vec2 size, Vec2 position = {}) {
    GameObject* object = engine_.CreateObject(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
  }

  // Touch input in screen pixels (origin bottom-left), applied at the next frame's input phase.
  void Touch(InputSystem::RawKind kind, int32_t finger, Vec2 position) {
    input_->Push({kind, finger, position, {}, 0});
  }
  void Tap(Vec2 position) {
    Touch(InputSystem::RawKind::TouchDown, 1, position);
    Frame();
    Touch(InputSystem::RawKind::TouchUp, 1, position);
    Frame();
  }
  void Frame(int32_t count = 1) {
    for (int32_t i = 0; i < count; ++i) engine_.Frame(20000);
  }

 private:
  Engine engine_;
  InputSystem* input_ = nullptr;
  EventSystem* events_ = nullptr;
  RenderSystem* render_ = nullptr;
};

}  // namespace runtime::testing
