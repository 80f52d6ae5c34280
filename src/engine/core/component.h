#pragma once
// Base of every component. The engine calls the life moments below at fixed points of the frame
// (see Engine::Frame); buttons, clip events and what a scene schedules reach operations by name.
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/block_pool.h"
#include "engine/core/checked_call.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"

namespace engine {

class Node;
class Transform;
class Collider;
class Collider2D;
struct PointerEvent;

// The life moments called every frame or physics step. The engine keeps a list per moment of the
// components whose type overrides it, so a frame costs what the components that work there cost,
// not what the whole scene holds.
enum FramePhase : int {
  kPhaseFrame,      // OnFrame
  kPhaseStep,       // OnStep
  kPhaseLateFrame,  // OnLateFrame
  kPhaseCount,
};
constexpr unsigned PhaseBit(int phase) { return 1u << phase; }

class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  // Scenes make and free components by the thousand (see block_pool.h).
  static void* operator new(size_t size) { return BlockPool::Take(size); }
  static void operator delete(void* block, size_t size) noexcept { BlockPool::Give(block, size); }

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
  // For what a scene file names; code passes the member function instead (below).
  void Schedule(const std::string& method, float delay);
  // Calls this component's own member function `method` after `delay` seconds of scaled time:
  // Schedule(&door::opendoor, 2).
  template <class C>
  void Schedule(void (C::*method)(), float delay) {
    static_assert(std::is_base_of_v<Component, C>, "a component schedules its own operations");
    scheduleCall(CheckedCall(method), dynamic_cast<C*>(this) != nullptr, delay);
  }
  void CancelScheduled();
  bool IsScheduled(const std::string& method) const;
  template <class C>
  bool IsScheduled(void (C::*method)()) const {
    return isScheduled(CheckedCall(method));
  }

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
  void scheduleCall(CheckedCall call, bool ownOperation, float delay);
  bool isScheduled(const CheckedCall& call) const;
  Node* owner_ = nullptr;
  bool enabled_ = true;
  bool awakened_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enableCalled_ = false;  // OnEnabled ran and OnDisabled has not yet
  bool destroyed_ = false;
  // Whether it ever had a routine or a scheduled call: tearing down thousands of components that
  // never did need not look through the engine's lists for theirs.
  bool hadRoutine_ = false;
  bool hadScheduled_ = false;
  long slot_ = -1;                               // index in the engine's update list
  long phaseSlots_[kPhaseCount] = {-1, -1, -1};  // index in each per-moment list it is in
  std::shared_ptr<bool> lifeToken_;
};

// Which of the per-frame life moments T (or a base between it and Component) overrides. A type's
// reflection records it once when the type is defined (BuildType finds this by argument lookup).
// A class that borrows another type's identity instead of declaring its own is called as that type
// is; one that borrows Component's own is called in every moment.
template <class T>
constexpr unsigned FramePhasesOf(const T*) {
  using Inherited = void (Component::*)();
  unsigned phases = 0;
  if constexpr (!std::is_same_v<decltype(&T::OnFrame), Inherited>) phases |= PhaseBit(kPhaseFrame);
  if constexpr (!std::is_same_v<decltype(&T::OnStep), Inherited>) phases |= PhaseBit(kPhaseStep);
  if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), Inherited>) phases |= PhaseBit(kPhaseLateFrame);
  return phases;
}

}  // namespace engine
