// The controllers' single-instance rule: the first copy becomes `Instance`, a later copy destroys its own object.
#pragma once

#include "runtime/core/component.h"
#include "runtime/core/engine.h"

namespace runtime {

template <class T>
class Singleton {
 public:
  static T* Instance() { return instance_.Get(); }

 protected:
  // Call first thing in Awake. False when another instance exists: this copy's object is then destroyed and the
  // caller returns at once. A persistent instance survives scene loads.
  bool ClaimInstance(T* self, bool persistent = true) {
    if (T* existing = instance_.Get(); existing != nullptr && existing != self) {
      Engine::Current().Destroy(&self->Object());
      return false;
    }
    instance_ = Handle<T>(self);
    if (persistent) {
      GameObject* root = &self->Object();
      while (root->Parent() != nullptr) root = root->Parent();
      Engine::Current().DontDestroyOnLoad(root);
    }
    return true;
  }
  // Call from OnDestroy.
  void ReleaseInstance(T* self) {
    if (instance_.Get() == self) instance_.Reset();
  }

 private:
  static inline Handle<T> instance_;
};

}  // namespace runtime
