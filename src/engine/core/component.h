#pragma once
// Base of every component. The engine calls the life moments below at fixed points of the frame
// (see Engine::Frame); buttons, scheduled calls and clip events reach operations by name.
#include <memory>
#include <string>

#include "engine/core/reflection.h"
#include "engine/core/routine.h"

namespace engine {

class Node;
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

  Node& node() const { return *owner_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isShownAndEnabled() const;
  bool isDestroyed() const { return destroyed_; }
  // Expires when the component's memory goes; see Ref<T>.
  std::weak_ptr<bool> lifeToken() {
    if (!lifeToken_) lifeToken_ = std::make_shared<bool>(true);
    return lifeToken_;
  }

  template <class T>
  T* Get() const;

  // Calls the operation `method` (reflected, no argument) after `delay` seconds of scaled time.
  void Schedule(const std::string& method, float delay);
  void CancelScheduled();
  bool IsScheduled(const std::string& method) const;

  // Runs `routine` until its first wait; it stops when this component is destroyed or its object
  // leaves the active hierarchy.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutines();

  // Life moments.
  virtual void OnCreate() {}
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnBegin() {}
  virtual void OnFrame() {}
  virtual void OnStep() {}
  virtual void OnLateFrame() {}
  virtual void OnRemoved() {}
  virtual void OnVolumeEnter(Collider&) {}
  virtual void OnVolumeExit(Collider&) {}
  virtual void OnFlatVolumeEnter(Collider2D&) {}
  virtual void OnFlatVolumeExit(Collider2D&) {}
  virtual void OnPress(const PointerEvent&) {}
  virtual void OnPressMove(const PointerEvent&) {}
  virtual void OnRelease(const PointerEvent&) {}
  virtual void OnRootMotion() {}

 private:
  friend class Node;
  friend class Engine;
  friend class SceneBuilder;
  Node* owner_ = nullptr;
  bool enabled_ = true;
  bool awakened_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enableCalled_ = false;  // OnEnabled ran and OnDisabled has not yet
  bool destroyed_ = false;
  long slot_ = -1;             // index in the engine's update list
  std::shared_ptr<bool> lifeToken_;
};

}  // namespace engine
