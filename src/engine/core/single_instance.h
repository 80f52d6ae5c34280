#pragma once
// Components that live for the whole run keep a static reference to their one live copy. A copy
// arriving with a later scene (every return to the scene that placed the first) removes itself
// and leaves the first copy's state intact.
#include <memory>

#include "engine/core/engine.h"

namespace engine {

// A reference to a component that reads as null once the component is destroyed, even when
// nobody clears it.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* c) { *this = c; }  // NOLINT: assigning a component is the common case
  Ref& operator=(T* c) {
    ptr_ = c;
    token_ = c ? c->lifeToken() : std::weak_ptr<bool>();
    return *this;
  }
  T* get() const { return (ptr_ && !token_.expired() && !ptr_->isDestroyed()) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { *this = nullptr; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<bool> token_;
};

enum class NewcomerRemoval { AtOnce, EndOfFrame };
enum class ReferenceOnDestroy { Clear, Keep };

template <class T>
struct SingleInstance {
  // From the component's creation (OnCreate). True when `self` is now the live copy.
  static bool OnCreated(T& self, Ref<T>& instance, NewcomerRemoval removal = NewcomerRemoval::AtOnce) {
    if (instance && instance.get() != &self) {
      if (removal == NewcomerRemoval::AtOnce)
        Engine::current()->DestroyAtOnce(&self.node());
      else
        Engine::current()->Destroy(&self.node());
      return false;
    }
    Engine::current()->KeepAcrossScenes(&self.node());
    instance = &self;
    return true;
  }
  static void OnDestroyed(T& self, Ref<T>& instance, ReferenceOnDestroy policy = ReferenceOnDestroy::Clear) {
    if (policy == ReferenceOnDestroy::Clear && instance.get() == &self) instance.reset();
  }
};

}  // namespace engine
