#pragma once
// The engine: objects, components, scenes, the frame loop, time, scheduling and routines.
// One engine runs at a time; game code reaches it through Engine::current() or the helpers at the
// bottom of this file.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/background_task.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/system.h"
#include "engine/core/time.h"

namespace engine {

namespace detail {
size_t NextSystemSlot();
// A small number per engine-system type, so finding a system is an index rather than a search
// through type names (findSystem runs many times a frame).
template <class S>
size_t SystemSlot() {
  static const size_t slot = NextSystemSlot();
  return slot;
}
}  // namespace detail

struct SceneEntry {
  std::string name;
  std::filesystem::path file;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* current();

  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }

  // One frame of `dt` seconds of real time. The order of the frame is fixed here and nowhere else:
  // input, fixed steps (physics and triggers), OnBegin and OnFrame, scheduled calls and routines,
  // late update, end of frame (routines waiting for it, destroys, scene switch), render.
  void Frame(float dt);
  bool inFrame() const { return inFrame_; }
  // Called last in every frame by the desktop edition.
  void setRenderHook(std::function<void()> hook) { render_ = std::move(hook); }

  // Scenes. The build list's first entry is the launch scene.
  void setBuildList(std::vector<SceneEntry> list) { buildList_ = std::move(list); }
  // Reads the build list file ({"scenes": [{"name": "menu", "file": "menu.json"}, ...]}).
  bool LoadBuildList(const std::filesystem::path& file, std::string* error);
  const std::vector<SceneEntry>& buildList() const { return buildList_; }
  int buildIndexOf(std::string_view name) const;
  // Replaces the active scene: at the end of the current frame, or at once outside a frame.
  // Returns false (with an error line) when the name is not in the build list.
  bool LoadScene(std::string_view name);
  bool LoadSceneByIndex(int index);
  // Why the latest scene load at once failed (empty when it succeeded).
  const std::string& lastLoadError() const { return lastLoadError_; }
  // Loads in the background; see BackgroundTask.
  std::shared_ptr<BackgroundTask> LoadSceneInBackground(std::string_view name);
  // Builds a scene from a file or text directly (tests, tools). Returns false with an error line.
  bool LoadSceneFile(const std::filesystem::path& file, const std::string& name);
  bool LoadSceneText(const std::string& text, const std::string& label, const std::string& name);
  Scene* activeScene() const { return active_.get(); }
  Scene& persistentScene() { return *persistent_; }
  // Called with the scene's name every time a scene becomes active.
  void addSceneActivatedListener(std::function<void(const std::string&)> f) { sceneListeners_.push_back(std::move(f)); }

  // Objects.
  Node* CreateObject(const std::string& name, Node* parent = nullptr);
  // Builds the template "assets/templates/<name>.json" under `parent` (or as a root of the active scene).
  Node* Spawn(const std::string& templateName, Node* parent = nullptr);
  void Destroy(Node* object);  // at the end of the frame
  void Destroy(Component* component);
  void DestroyAtOnce(Node* object);
  void KeepAcrossScenes(Node* object);

  // Active objects only: by name, or by path from a root when the text holds '/'.
  Node* Find(std::string_view nameOrPath) const;
  // Any object, active or not, by path from a root of the active or the persistent scene.
  Node* FindPath(std::string_view path) const;
  Node* FindTagged(std::string_view tag) const;
  std::vector<Node*> FindAllTagged(std::string_view tag) const;
  Component* FindComponent(const TypeInfo& type) const;
  std::vector<Component*> FindComponents(const TypeInfo& type) const;
  template <class T>
  T* FindComponent() const {
    return static_cast<T*>(FindComponent(T::StaticType()));
  }
  template <class T>
  std::vector<T*> FindComponents() const {
    std::vector<T*> out;
    for (Component* c : FindComponents(T::StaticType())) out.push_back(static_cast<T*>(c));
    return out;
  }
  // Roots of the active scene followed by the persistent ones.
  std::vector<Node*> allRoots() const;

  // Scheduling (used through Component::Schedule / StartRoutine).
  void Schedule(Component* target, const std::string& method, float delay);
  void Schedule(Component* target, CheckedCall call, float delay);
  void CancelScheduled(Component* target);
  bool IsScheduled(const Component* target, const std::string& method) const;
  bool IsScheduled(const Component* target, const CheckedCall& call) const;
  RoutineHandle StartRoutine(Component* owner, Routine routine);
  void StopRoutines(const Component* owner);
  // Calls a reflected operation by name; logs an error when the type has none.
  bool CallMethod(Component& target, const std::string& method, const MethodArg& arg = {});

  // Engine modules. A system is created on first use and lives as long as the engine.
  template <class S>
  S& system() {
    if (S* found = findSystem<S>()) return *found;
    auto owned = std::make_unique<S>(*this);
    S& ref = *owned;
    addSystem(std::type_index(typeid(S)), std::move(owned));
    const size_t slot = detail::SystemSlot<S>();
    if (bySlot_.size() <= slot) bySlot_.resize(slot + 1, nullptr);
    bySlot_[slot] = &ref;
    return ref;
  }
  template <class S>
  S* findSystem() const {
    const size_t slot = detail::SystemSlot<S>();
    return slot < bySlot_.size() ? static_cast<S*>(bySlot_[slot]) : nullptr;
  }

  // Every live component, in creation order (systems iterate it for their own kinds).
  const std::vector<Component*>& components() const { return components_; }
  // The live components of one type (and of the types made from it), in the order of
  // components(), kept as they join and leave: for code that walks one kind every frame (the
  // renderers), where FindComponents would walk them all. Shown or not; the list stays valid
  // until the next component of the engine joins or leaves.
  const std::vector<Component*>& ComponentsOfType(const TypeInfo& type);

 private:
  friend class Node;
  friend class Component;
  struct PendingCall {
    Component* target;
    std::string method;  // by name, or empty where `call` is set
    CheckedCall call;
    double at;
    long order;
  };
  struct RunningRoutine {
    Component* owner;
    Routine::Handle handle;
    std::shared_ptr<bool> alive;
  };
  struct PendingLoad {
    std::string name;
    std::shared_ptr<BackgroundTask> op;  // null for a load at once
    std::unique_ptr<Scene> prepared;
  };

  struct SystemEntry {
    EngineSystem* system;
    size_t joined;  // how many systems there were before it
  };

  void addSystem(std::type_index key, std::unique_ptr<EngineSystem> s);
  // Calls `call` on every system in order. A system created meanwhile (a component's first use of
  // it) joins from the next phase on, as if the phase had walked a copy of the list.
  template <class F>
  void eachSystem(F&& call) {
    const size_t known = systemOrder_.size();
    for (size_t i = 0; i < systemOrder_.size(); ++i) {
      if (systemOrder_[i].joined >= known) continue;
      EngineSystem* s = systemOrder_[i].system;
      const size_t before = systemOrder_.size();
      call(*s);
      if (systemOrder_.size() != before) i = systemIndex(s);  // the newcomer may sort before it
    }
  }
  size_t systemIndex(const EngineSystem* s) const;
  // One per-frame life moment of every started, enabled component in the active hierarchy whose
  // type overrides it, in the order the components joined.
  void runPhase(int phase, void (Component::*moment)());
  void register_(Component* c);
  void unregister(Component* c);
  void activate(Node* root);  // life moments for a subtree entering the active hierarchy
  void onHierarchyActiveChanged(Node& o, bool nowActive);
  void callAwakeEnable(Component& c);
  void callDisable(Component& c);
  // `release`: hand the objects to the graveyard now (a whole scene going hands them over at
  // once, in the order they were made).
  void destroyNow(Node* object, bool release = true);
  void destroyComponentNow(Component* c);
  void runStarts();
  void runFixedSteps(float scaledDt);
  void runScheduled();
  void runRoutines(bool endOfFrame);
  bool routineReady(Routine::Handle deepest, bool endOfFrame) const;
  void resumeChain(RunningRoutine& r);
  void finishFrame();
  void processLoads();
  std::unique_ptr<Scene> prepare(const std::string& name, std::string* error);
  void replaceActive(std::unique_ptr<Scene> next);
  void collectGarbage();

  Clock clock_;
  double accumulator_ = 0;
  bool inFrame_ = false;
  std::function<void()> render_;
  std::vector<SceneEntry> buildList_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::vector<std::function<void(const std::string&)>> sceneListeners_;
  std::vector<Component*> components_;
  // Lists asked for through ComponentsOfType. One whose kind left is rebuilt when next asked
  // for, so a scene torn down costs one walk, not one search per component.
  struct TypeList {
    const TypeInfo* type;
    std::vector<Component*> members;
    bool stale;
  };
  std::vector<TypeList> typeLists_;
  // What FindComponent(s) walked for a kind, kept while no component joins or leaves (`joins_`
  // counts both, at no cost to a join): a frame in play asks for the same few kinds again and
  // again. While the components still change between two questions (a scene loading, starting)
  // the walk is made as before, stopping at the first match.
  struct FoundList {
    const TypeInfo* type;
    std::vector<Component*> members;  // shown or not, in the engine's order
    unsigned long joins;              // joins_ when they were taken
    unsigned long askedAt;            // joins_ at the last question
  };
  const std::vector<Component*>* keptMembers(const TypeInfo& type) const;
  mutable std::vector<FoundList> found_;
  unsigned long joins_ = 0;
  std::vector<Component*> phaseLists_[kPhaseCount];  // of the types overriding each moment
  std::vector<Component*> startPending_;             // enabled, not yet started, in the order they were enabled
  size_t liveComponents_ = 0;
  std::vector<PendingCall> scheduled_;
  long scheduleOrder_ = 0;
  std::vector<RunningRoutine> routines_;
  std::vector<bool*> executing_;                        // routines being resumed right now, innermost last
  std::vector<std::shared_ptr<bool>> routineSnapshot_;  // runRoutines' list, kept for its capacity
  std::vector<Node*> destroyQueue_;
  std::vector<Component*> destroyComponentQueue_;
  std::vector<std::unique_ptr<Node>> graveyard_;  // destroyed at once, freed at a safe point
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  std::vector<PendingLoad> loads_;
  std::string lastLoadError_;
  std::map<std::type_index, std::unique_ptr<EngineSystem>> systems_;
  std::vector<SystemEntry> systemOrder_;
  std::vector<EngineSystem*> bySlot_;  // by detail::SystemSlot, null where none was made
};

// Shorthands for game code.
inline Engine& engine() { return *Engine::current(); }
inline void Destroy(Node* o) { Engine::current()->Destroy(o); }
inline void KeepAcrossScenes(Node* o) { Engine::current()->KeepAcrossScenes(o); }
template <class T>
T* FindComponent() {
  return Engine::current()->FindComponent<T>();
}

}  // namespace engine
