// A scene object: name, active flag, tag, layer, transform, children in sibling order and components.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/component_cast.h"
#include "runtime/core/object_handle.h"
#include "runtime/core/transform.h"

namespace runtime {

class Engine;

class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int32_t Layer() const { return layer_; }
  void SetLayer(int32_t layer) { layer_ = layer; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  // Runs the enable or disable handling of every affected component before it returns.
  void SetActive(bool active);
  // Counts the times the object became active in the hierarchy, by its own activation, an ancestor's, or a move
  // under an active parent; so a queued callback can tell a pooled object that was returned and taken again.
  uint32_t ActivationSerial() const { return activationSerial_; }

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  GameObject* Parent() const { return parent_.Get(); }
  void SetParent(GameObject* parent, bool worldPositionStays = false);
  const std::vector<ObjectHandle>& Children() const { return children_; }
  GameObject* Child(size_t index) const;
  size_t ChildCount() const { return children_.size(); }
  // Room for that many children, for a container that objects move in and out of during play.
  void ReserveChildren(size_t count) { children_.reserve(count); }
  int32_t SiblingIndex() const;
  void SetSiblingIndex(int32_t index);
  void SetAsLastSibling();
  // A child by name, or a descendant by a "a/b/c" path.
  GameObject* FindChild(std::string_view path) const;
  // "Root/Child/Grandchild": how scene files and messages name an object.
  std::string Path() const;

  ObjectHandle Handle() const { return handle_; }
  bool IsDestroyed() const { return destroyPending_; }
  // Kept across scene loads.
  bool IsPersistent() const { return persistent_; }

  template <class T>
  T* AddComponent();
  Component* AddComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Engine;
  friend class Transform;
  friend class RoutineScheduler;
  explicit GameObject(Engine& engine);

  void CollectSubtree(std::vector<GameObject*>& out) const;
  // Containers gain children all round long (balls, enemies, effects): room grows in steps of at least 16, so a
  // container reaches its peak in a few allocations early on instead of one at each new peak.
  void AddChildHandle(ObjectHandle child);
  // The subtree has just become active in the hierarchy.
  void CountActivation();
  void TransformChanged();

  Engine* engine_;
  ObjectHandle handle_;
  std::string name_;
  std::string tag_ = "Untagged";
  int32_t layer_ = 0;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  bool persistent_ = false;
  uint32_t activationSerial_ = 0;
  int32_t routineCount_ = 0;
  int32_t transformWatchers_ = 0;
  Transform transform_;
  ObjectHandle parent_;
  std::vector<ObjectHandle> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>);
  return static_cast<T*>(AddComponent(std::make_unique<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& component : components_) {
    if (auto* typed = ComponentCast<T>(component.get())) return typed;
  }
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !ActiveInHierarchy()) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (ObjectHandle childHandle : children_) {
    if (GameObject* child = childHandle.Get()) {
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
  }
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* at = this; at != nullptr; at = at->Parent()) {
    if (T* found = at->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<GameObject*> subtree;
  CollectSubtree(subtree);
  std::vector<T*> found;
  for (GameObject* object : subtree) {
    if (!includeInactive && !object->ActiveInHierarchy()) continue;
    for (const auto& component : object->components_) {
      if (auto* typed = ComponentCast<T>(component.get())) found.push_back(typed);
    }
  }
  return found;
}

template <class T>
Handle<T>::Handle(T* component) {
  if (component != nullptr) {
    object_ = component->Object().Handle();
    component_ = component;
  }
}

}  // namespace runtime
