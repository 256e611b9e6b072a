// Sprite renderer fields and its registration with the render system.
#include "runtime/render/sprite_renderer.h"

#include "runtime/core/type_builder.h"
#include "runtime/render/render_system.h"

namespace runtime {

// Exposes the renderer's fields and setters by name to the type system and ties its lifetime to
// the render system. Enabling adds the component to the current system's sprites and disabling
// takes it out again, both doing nothing when there is no current system. What is drawn comes from
// the sprite reference, which pairs a loaded asset with its path.
void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& type) {
  type.Field("sprite", &SpriteRenderer::sprite_)
      .Field("color", &SpriteRenderer::color_)
      .Field("flipX", &SpriteRenderer::flipX_)
      .Field("flipY", &SpriteRenderer::flipY_)
      .Field("sortingLayer", &SpriteRenderer::sortingLayer_)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder_)
      .Property("Color", &SpriteRenderer::GetColor)
      .Property("SortingOrder", &SpriteRenderer::SortingOrder)
      .Operation("SetFlipX", &SpriteRenderer::SetFlipX)
      .Operation("SetFlipY", &SpriteRenderer::SetFlipY)
      .Operation("SetSortingOrder", &SpriteRenderer::SetSortingOrder)
      .Operation("SetSprite", &SpriteRenderer::SetSpritePath);
}
FAIRWAY_REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::SetSpritePath(std::string path) {
  // The loaders log a missing file and hand out a stand-in.
  sprite_.asset = LoadAsset<Sprite>(path).value_or(nullptr);
  // Moved only after the load above has used the path; the path is kept even if no asset came
  // back.
  sprite_.path = std::move(path);
}

// Without a sprite the size is a default Vec2, so callers need no null check.
Vec2 SpriteRenderer::Size() const { return sprite_ ? sprite_->UnitSize() : Vec2{}; }

void SpriteRenderer::OnEnable() {
  if (RenderSystem* system = RenderSystem::Current()) system->AddSprite(this);
}

void SpriteRenderer::OnDisable() {
  if (RenderSystem* system = RenderSystem::Current()) system->RemoveSprite(this);
}

}  // namespace runtime
