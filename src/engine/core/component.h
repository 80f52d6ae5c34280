#pragma once
// Base of every component. The engine calls the life moments below at fixed points of the frame
// (see Engine::Frame); buttons, scheduled calls and clip events reach operations by name.
#include <memory>
#include <string>

#include "engine/core/reflection.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Collider2D;
struct PointerEvent;

class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  static const TypeInfo& StaticType();
  virtual const TypeInfo& type() const { return StaticType(); }
  static void Reflect(TypeBuilder<Component>& r);

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool isDestroyed() const { return destroyed_; }
  // Expires when the component's memory goes; see Ref<T>.
  std::weak_ptr<bool> lifeToken() {
    if (!lifeToken_) lifeToken_ = std::make_shared<bool>(true);
    return lifeToken_;
  }

  template <class T>
  T* GetComponent() const;

  // Calls the operation `method` (reflected, no argument) after `delay` seconds of scaled time.
  void Invoke(const std::string& method, float delay);
  void CancelInvoke();
  bool IsInvoking(const std::string& method) const;

  // Runs `routine` until its first wait; it stops when this component is destroyed or its object
  // leaves the active hierarchy.
  RoutineHandle StartCoroutine(Routine routine);
  void StopAllCoroutines();

  // Life moments.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnAnimatorMove() {}

 private:
  friend class GameObject;
  friend class Engine;
  friend class SceneBuilder;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awakened_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyed_ = false;
  long slot_ = -1;             // index in the engine's update list
  std::shared_ptr<bool> lifeToken_;
};

}  // namespace engine
