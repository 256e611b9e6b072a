// Scene objects: activation, parenting, sibling order and paths.
#include "runtime/core/game_object.h"

#include <algorithm>

#include "runtime/core/engine.h"

namespace runtime {

GameObject::GameObject(Engine& engine) : engine_(&engine), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* at = this; at != nullptr; at = at->Parent()) {
    if (!at->activeSelf_) return false;
  }
  return true;
}

// The old state is read before the flag flips so that only a real change from inactive to active
// is counted. Under an inactive parent the flag changes but the serial stays. Counting comes
// before RefreshSubtree, so callbacks run from there already see the new serial. Objects pending
// destruction ignore the call.
void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyPending_) return;
  const bool wasActive = ActiveInHierarchy();
  activeSelf_ = active;
  if (!wasActive && ActiveInHierarchy()) CountActivation();
  engine_->RefreshSubtree(*this);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == Parent() || parent == this) return;
  for (GameObject* at = parent; at != nullptr; at = at->Parent()) {
    if (at == this) return;  // a parent under its own child would make a loop
  }
  // World position and rotation are read while the old parent is still linked; after the relink
  // they could no longer be recovered.
  const Vec3 worldPosition = transform_.Position();
  const float worldRotation = transform_.Rotation();
  const bool wasActive = ActiveInHierarchy();
  // Roots are listed in the engine's rootOrder_, other objects in their parent's children_.
  // Leaving the old list first keeps the handle in just one of them.
  if (GameObject* old = Parent()) {
    std::erase(old->children_, handle_);
  } else {
    std::erase(engine_->rootOrder_, handle_);
  }
  if (parent != nullptr) {
    parent_ = parent->Handle();
    parent->AddChildHandle(handle_);
  } else {
    parent_ = ObjectHandle{};
    engine_->rootOrder_.push_back(handle_);
  }
  // Must follow the relink, since ActiveInHierarchy walks up through the new parent.
  if (!wasActive && ActiveInHierarchy()) CountActivation();
  if (worldPositionStays) {
    transform_.SetPosition(worldPosition);
    transform_.SetRotation(worldRotation);
  } else {
    TransformChanged();
  }
  engine_->RefreshSubtree(*this);
}

GameObject* GameObject::Child(size_t index) const {
  return index < children_.size() ? children_[index].Get() : nullptr;
}

int32_t GameObject::SiblingIndex() const {
  const auto& siblings = Parent() != nullptr ? Parent()->children_ : engine_->rootOrder_;
  const auto it = std::find(siblings.begin(), siblings.end(), handle_);
  return it == siblings.end() ? -1 : static_cast<int32_t>(it - siblings.begin());
}

void GameObject::SetSiblingIndex(int32_t index) {
  auto& siblings = Parent() != nullptr ? Parent()->children_ : engine_->rootOrder_;
  // Removal comes before the clamp, so the index counts the remaining siblings. With A, B, C,
  // moving A to 2 leaves B, C and gives B, C, A; 9 clamps to the same place, and negatives go
  // first.
  std::erase(siblings, handle_);
  index = std::clamp<int32_t>(index, 0, static_cast<int32_t>(siblings.size()));
  siblings.insert(siblings.begin() + index, handle_);
}

// The huge index is clamped to the end of the list.
void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

GameObject* GameObject::FindChild(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view name = path.substr(0, slash);
  for (ObjectHandle handle : children_) {
    GameObject* child = handle.Get();
    if (child == nullptr || child->destroyPending_ || child->name_ != name) continue;
    if (slash == std::string_view::npos) return child;
    // A miss below this child does not end the search: with two children named "a", "a/b" tries
    // the second when the first has no "b".
    if (GameObject* found = child->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::string GameObject::Path() const {
  std::string path = name_;
  for (const GameObject* at = Parent(); at != nullptr; at = at->Parent()) path = at->name_ + "/" + path;
  return path;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  // Taken before the move empties the pointer; it stays valid when components_ grows, because the
  // component itself does not move. The component must not be null.
  Component* raw = component.get();
  components_.push_back(std::move(component));
  engine_->AttachComponent(*this, *raw, engine_->DeferringLifecycle());
  return raw;
}

void GameObject::AddChildHandle(ObjectHandle child) {
  constexpr size_t kFirstRoom = 16;
  // Capacity runs 16, 32, 64 from empty; one of 5 reserved earlier grows to 16, not 10.
  if (children_.size() == children_.capacity()) children_.reserve(std::max(kFirstRoom, children_.capacity() * 2));
  children_.push_back(child);
}

void GameObject::CountActivation() {
  ++activationSerial_;
  for (const ObjectHandle& handle : children_) {
    GameObject* child = engine_->Resolve(handle);
    // A child switched off by its own flag stays inactive, and so does everything below it, so the
    // walk stops there.
    if (child != nullptr && child->activeSelf_) child->CountActivation();
  }
}

// Parents come before their children, in sibling order, starting with this object; inactive ones
// are included.
void GameObject::CollectSubtree(std::vector<GameObject*>& out) const {
  out.push_back(const_cast<GameObject*>(this));
  for (ObjectHandle handle : children_) {
    if (GameObject* child = engine_->Resolve(handle)) child->CollectSubtree(out);
  }
}

void GameObject::TransformChanged() {
  // Spares objects without watchers the loop over their components.
  if (transformWatchers_ == 0) return;
  for (auto& component : components_) {
    if (component->watchesTransform_) component->OnTransformChanged();
  }
}

}  // namespace runtime
