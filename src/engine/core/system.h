#pragma once
// Engine modules (physics, animation, navigation, input, UI, audio) hook into the frame through
// this interface; core never names them.
namespace engine {

class Node;
class Component;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Lower runs first within each phase.
  virtual int order() const { return 0; }
  virtual void onInput() {}
  virtual void onFixedStep() {}   // after every component's OnStep of that step
  virtual void onUpdate() {}      // after OnFrame and the scheduled calls and routines
  virtual void onLateUpdate() {}  // after every OnLateFrame
  virtual void onEndOfFrame() {}
  virtual void onComponentDestroyed(Component&) {}
  virtual void onSceneActivated() {}  // a new active scene has been built and awakened
};

}  // namespace engine
