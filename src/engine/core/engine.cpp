#include "engine/core/engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_loader.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
// Slack for clocks summed frame by frame. Three frames of 0.1f add up to about 0.3000000045, just
// short of a wait of 0.3f (about 0.3000000119); without the slack that wait would last one frame
// longer.
constexpr double kWaitEpsilon = 1e-6;
}  // namespace

namespace detail {
size_t NextSystemSlot() {
  // Atomic, so two types first used on different threads cannot draw the same number. Numbers run
  // from 0 in order of first use.
  static std::atomic<size_t> next{0};
  return next++;
}
// The helpers here and in Time dereference current() unchecked, so an engine must exist when they
// are called.
double ScaledClock() { return Engine::current()->clock().preciseTime; }
double UnscaledClock() { return Engine::current()->clock().preciseUnscaledTime; }
long FrameClock() { return Engine::current()->clock().frameCount; }
}  // namespace detail

namespace Time {
float deltaTime() { return Engine::current()->clock().deltaTime; }
float realDeltaTime() { return Engine::current()->clock().realDeltaTime; }
float fixedDeltaTime() { return Engine::current()->clock().fixedDeltaTime; }
float time() { return Engine::current()->clock().time; }
float realTime() { return Engine::current()->clock().realTime; }
float timeScale() { return Engine::current()->clock().timeScale; }
// A negative scale becomes 0. Frame works out deltaTime when it starts, so a change made during a
// frame shows from the next one.
void setTimeScale(float scale) { Engine::current()->clock().timeScale = std::max(0.0f, scale); }
long frameCount() { return Engine::current()->clock().frameCount; }
}  // namespace Time

Engine::Engine() : persistent_(std::make_unique<Scene>("KeepAcrossScenes")) {
  assert(!g_current && "one engine at a time");
  // Set before the active scene is made and kept until the end of the destructor, so code run in
  // between can reach the engine.
  g_current = this;
  // Marked live directly, as both scenes start empty: CreateObject activates new objects only in a
  // live scene.
  persistent_->live_ = true;
  active_ = std::make_unique<Scene>("");
  active_->live_ = true;
}

// The order matters: routines go first, then objects, whose destruction still notifies the
// systems, then the systems, then the scenes. g_current is cleared last because OnDisabled and
// OnRemoved may use the time helpers.
Engine::~Engine() {
  // Tear down as a scene change would, so components see their OnDisabled/OnRemoved.
  for (auto& r : routines_) {
    *r.alive = false;
    if (r.handle) {
      Routine::Handle h = r.handle;
      while (h) {
        // The child is read first because the promise goes away with the coroutine frame.
        Routine::Handle child = h.promise().child;
        h.destroy();
        h = child;
      }
      r.handle = nullptr;
    }
  }
  routines_.clear();
  for (Scene* s : {active_.get(), persistent_.get()}) {
    if (!s) continue;
    // A copy, because destroyNow takes the roots out of the scene during the walk.
    const std::vector<Node*> roots = s->roots();
    for (Node* root : roots) destroyNow(root);
  }
  collectGarbage();
  // The raw pointers go before their owner systems_, so eachSystem and findSystem find nothing
  // while the systems are being freed.
  systemOrder_.clear();
  bySlot_.clear();
  systems_.clear();
  active_.reset();
  persistent_.reset();
  g_current = nullptr;
}

Engine* Engine::current() { return g_current; }

void Engine::addSystem(std::type_index key, std::unique_ptr<EngineSystem> s) {
  systemOrder_.push_back({s.get(), systemOrder_.size()});
  // Stable, so systems of equal order() keep their order of creation: orders 10, 0, 10 become 0,
  // 10, 10 with joined values 1, 0, 2. eachSystem tells newcomers by joined, since their position
  // says nothing after sorting.
  std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                   [](const SystemEntry& a, const SystemEntry& b) { return a.system->order() < b.system->order(); });
  systems_[key] = std::move(s);
}

// Lets eachSystem carry on from the same system after a newcomer shifted the list. An absent
// system gives the list's size, which ends that loop.
size_t Engine::systemIndex(const EngineSystem* s) const {
  for (size_t i = 0; i < systemOrder_.size(); ++i)
    if (systemOrder_[i].system == s) return i;
  return systemOrder_.size();
}

// ---------------------------------------------------------------------------------------------
// The frame.

void Engine::Frame(float dt) {
  inFrame_ = true;
  Clock& c = clock_;
  c.frameCount++;
  c.realDeltaTime = dt;
  // Only scaled time is capped, so a long stall does not become one huge step. With a maximum of
  // 0.1 and a scale of 2, a dt of 0.5 gives a deltaTime of 0.2 while realTime moves by 0.5.
  const float clamped = std::min(dt, c.maximumDeltaTime);
  c.deltaTime = clamped * c.timeScale;
  c.realTime += dt;
  c.preciseUnscaledTime += dt;
  c.time += c.deltaTime;
  c.preciseTime += c.deltaTime;

  // 1. Input.
  eachSystem([](EngineSystem& s) { s.onInput(); });
  // 2. OnBegin for everything that became active since the last frame, then fixed steps.
  runStarts();
  // After runStarts, so components enabled since the last frame already take part in this frame's
  // steps.
  runFixedSteps(c.deltaTime);
  // 3. OnFrame.
  runPhase(kPhaseFrame, &Component::OnFrame);
  // 4. Scheduled calls and routines, then the modules that evaluate after game code (animation).
  runScheduled();
  runRoutines(false);
  eachSystem([](EngineSystem& s) { s.onUpdate(); });
  // 5. Late update.
  runPhase(kPhaseLateFrame, &Component::OnLateFrame);
  eachSystem([](EngineSystem& s) { s.onLateUpdate(); });
  // 6. End of frame: routines waiting for it, destroys, scene switch.
  runRoutines(true);
  // Objects queued by Destroy are still whole here; finishFrame takes them apart next.
  eachSystem([](EngineSystem& s) { s.onEndOfFrame(); });
  finishFrame();
  inFrame_ = false;
  // 7. Render (desktop only).
  if (render_) render_();
}

void Engine::runStarts() {
  // Only components enabled since the last frame wait here; an OnBegin that wakes more runs theirs too.
  while (!startPending_.empty()) {
    // Taken out as a batch because OnBegin may enable other components, which append to
    // startPending_. Those form the next round of the outer loop.
    std::vector<Component*> pending = std::move(startPending_);
    startPending_.clear();
    for (Component* comp : pending) {
      // Still readable after a destroy from an earlier OnBegin, since the graveyards hold the
      // memory until collectGarbage.
      if (comp->destroyed_) continue;
      comp->startQueued_ = false;
      // Switched off again before its OnBegin: it queues again with its next OnEnabled.
      if (comp->started_ || !comp->isShownAndEnabled()) continue;
      // Set before the call, so switching the component off and on inside OnBegin does not queue a
      // second one.
      comp->started_ = true;
      comp->OnBegin();
    }
  }
}

// Spends scaled time in whole fixed steps and carries the rest over. With steps of 0.02 and frames
// of 0.05, the first frame runs two steps and keeps 0.01; the second has 0.06 and runs three. At a
// time scale of 0 no time is added, so steps stop.
void Engine::runFixedSteps(float scaledDt) {
  Clock& c = clock_;
  accumulator_ += scaledDt;
  const float frameDelta = c.deltaTime;
  // A small tolerance keeps 1/60-s frames from drifting into an extra or a missing step.
  while (accumulator_ + 1e-7 >= c.fixedDeltaTime) {
    accumulator_ -= c.fixedDeltaTime;
    c.inFixedStep = true;
    // Code that reads Time::deltaTime() inside a step gets the step's length; the frame's own
    // value returns after each step.
    c.deltaTime = c.fixedDeltaTime;
    c.fixedTime += c.fixedDeltaTime;
    runPhase(kPhaseStep, &Component::OnStep);
    eachSystem([](EngineSystem& s) { s.onFixedStep(); });
    c.inFixedStep = false;
    c.deltaTime = frameDelta;
  }
  // A step let through by the tolerance can leave a tiny negative rest, which is dropped.
  if (accumulator_ < 0) accumulator_ = 0;
}

void Engine::runPhase(int phase, void (Component::*moment)()) {
  // Index loop over the live list: components joining meanwhile have not started, so they wait.
  const std::vector<Component*>& list = phaseLists_[phase];
  for (size_t i = 0; i < list.size(); ++i) {
    // Null where unregister left a hole. The holes keep the indices of this loop valid when a
    // component is destroyed during the phase.
    Component* comp = list[i];
    if (comp && comp->started_ && comp->isShownAndEnabled()) (comp->*moment)();
  }
}

// Repeats until both queues are empty, because OnDisabled and OnRemoved may ask for further
// destroys. Scene loads come after that, and memory is freed last.
void Engine::finishFrame() {
  // Destroys requested during the frame.
  while (!destroyComponentQueue_.empty() || !destroyQueue_.empty()) {
    auto comps = std::move(destroyComponentQueue_);
    destroyComponentQueue_.clear();
    // The same component may be queued twice, or may have gone with its object; the flag makes the
    // second request do nothing.
    for (Component* comp : comps)
      if (!comp->destroyed_) destroyComponentNow(comp);
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (Node* o : objects)
      if (!o->destroyed_) destroyNow(o);
  }
  processLoads();
  collectGarbage();
}

void Engine::collectGarbage() {
  if (liveComponents_ != components_.size()) {
    // In place: a new list the size of a scene, made just after the scene's memory went back,
    // costs the allocator a sweep of everything freed.
    size_t kept = 0;
    for (Component* comp : components_)
      if (comp) {
        comp->slot_ = static_cast<long>(kept);
        components_[kept++] = comp;
      }
    components_.resize(kept);
    for (int p = 0; p < kPhaseCount; ++p) {
      std::vector<Component*>& list = phaseLists_[p];
      std::erase(list, nullptr);
      for (size_t i = 0; i < list.size(); ++i) list[i]->phaseSlots_[p] = static_cast<long>(i);
    }
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RunningRoutine& r) { return !r.handle; }),
                  routines_.end());
  scheduled_.erase(std::remove_if(scheduled_.begin(), scheduled_.end(), [](const PendingCall& p) { return !p.target; }),
                   scheduled_.end());
  // Requests still queued for what is about to be freed (a component's OnRemoved may ask to destroy
  // something that went in the same sweep) must not outlive it. What is about to be freed is
  // exactly what is marked destroyed (queues hold nothing older: they are swept here each frame),
  // and it can still be read until the graveyards are cleared below.
  if (!destroyQueue_.empty()) std::erase_if(destroyQueue_, [](Node* o) { return o->destroyed_; });
  if (!destroyComponentQueue_.empty())
    std::erase_if(destroyComponentQueue_, [](Component* c) { return c->destroyed_ || c->owner_->destroyed_; });
  startPending_.erase(
      std::remove_if(startPending_.begin(), startPending_.end(), [](Component* c) { return c->destroyed_; }),
      startPending_.end());
  componentGraveyard_.clear();
  graveyard_.clear();
}

// ---------------------------------------------------------------------------------------------
// Life moments.

void Engine::register_(Component* c) {
  if (c->slot_ >= 0) return;
  c->slot_ = static_cast<long>(components_.size());
  components_.push_back(c);
  ++liveComponents_;
  ++joins_;
  const unsigned phases = c->type().framePhases;
  for (int p = 0; p < kPhaseCount; ++p)
    if (phases & PhaseBit(p)) {
      c->phaseSlots_[p] = static_cast<long>(phaseLists_[p].size());
      phaseLists_[p].push_back(c);
    }
  for (TypeList& list : typeLists_)
    if (!list.stale && c->type().isA(*list.type)) list.members.push_back(c);
}

void Engine::unregister(Component* c) {
  if (c->slot_ >= 0 && c->slot_ < static_cast<long>(components_.size()) && components_[c->slot_] == c) {
    components_[c->slot_] = nullptr;
    --liveComponents_;
  }
  c->slot_ = -1;
  ++joins_;
  for (TypeList& list : typeLists_)
    if (!list.stale && c->type().isA(*list.type)) list.stale = true;
  for (int p = 0; p < kPhaseCount; ++p) {
    long& slot = c->phaseSlots_[p];
    if (slot >= 0 && slot < static_cast<long>(phaseLists_[p].size()) && phaseLists_[p][slot] == c)
      phaseLists_[p][slot] = nullptr;
    slot = -1;
  }
}

void Engine::callAwakeEnable(Component& c) {
  if (c.destroyed_) return;
  if (!c.awakened_) {
    // Set before OnCreate, so hiding and showing the object from inside it cannot run OnCreate
    // twice.
    c.awakened_ = true;
    c.OnCreate();
    // OnCreate may have destroyed the component or hidden its object, in which case OnEnabled must
    // not follow.
    if (c.destroyed_ || c.owner_->destroyed_ || !c.owner_->shownInTree_) return;
  }
  if (c.enabled_ && !c.enableCalled_) {
    // Pairs the two moments: OnEnabled does not repeat without an OnDisabled between, and
    // callDisable does nothing for a component that was not enabled.
    c.enableCalled_ = true;
    if (!c.started_ && !c.startQueued_) {
      // One place in the queue at most, even if the component is switched off and on several times
      // before its OnBegin.
      c.startQueued_ = true;
      startPending_.push_back(&c);
    }
    c.OnEnabled();
  }
}

void Engine::callDisable(Component& c) {
  if (c.enableCalled_) {
    c.enableCalled_ = false;
    c.OnDisabled();
  }
}

void Engine::onHierarchyActiveChanged(Node& o, bool nowActive) {
  // Index loop: OnCreate may add components to this very object.
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.destroyed_) continue;
    if (nowActive) {
      register_(&c);
      callAwakeEnable(c);
      // A life moment just run may have hidden or destroyed this object, so the remaining
      // components must not be woken.
      if (o.destroyed_ || !o.shownInTree_) return;
    } else {
      callDisable(c);
      // Routines end for good when their object is hidden; showing it again does not resume them.
      StopRoutines(&c);
    }
  }
}

// A root has no parent to hide it, so it counts as standing under a shown one.
void Engine::activate(Node* root) { root->updateHierarchyActive(root->parent_ ? root->parent_->shownInTree_ : true); }

Node* Engine::CreateObject(const std::string& name, Node* parent) {
  Scene* scene = parent ? parent->scene_ : active_.get();
  auto owned = std::make_unique<Node>(name);
  Node* o = owned.get();
  scene->adopt(std::move(owned));
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
  } else {
    scene->addRoot(o);
  }
  // Only after linking, because activate reads the parent's state. Objects in a scene that is not
  // live yet get no life moments here.
  if (scene->live()) activate(o);
  return o;
}

Node* Engine::Spawn(const std::string& templateName, Node* parent) {
  Scene* scene = parent ? parent->scene_ : active_.get();
  std::string error;
  // On failure the reason is logged and the caller gets null, so the result needs a check.
  Node* root = SceneLoader::InstantiateTemplate(Resources::TemplatePath(templateName), templateName, *scene, &error);
  if (!root) {
    Log::Error(error);
    return nullptr;
  }
  if (parent) root->SetParent(parent, false);
  // Components of the new subtree join the engine before their life moments.
  std::vector<Node*> subtree{root};
  for (size_t i = 0; i < subtree.size(); ++i)
    for (Node* c : subtree[i]->children_) subtree.push_back(c);
  // Covers hidden objects too, whose components would otherwise join only when first shown.
  for (Node* o : subtree)
    for (auto& c : o->components_) register_(c.get());
  if (scene->live()) activate(root);
  return root;
}

// Until finishFrame the object stays active and can still be found. Null and already destroyed
// objects are ignored.
void Engine::Destroy(Node* object) {
  if (object && !object->destroyed_) destroyQueue_.push_back(object);
}

void Engine::Destroy(Component* component) {
  if (component && !component->destroyed_) destroyComponentQueue_.push_back(component);
}

// The life moments run before this returns, but the memory stays until collectGarbage, so pointers
// held by running code do not dangle at once.
void Engine::DestroyAtOnce(Node* object) {
  if (object && !object->destroyed_) destroyNow(object);
}

void Engine::destroyComponentNow(Component* c) {
  // Under a hidden owner, OnDisabled already ran when the object was hidden.
  if (c->owner_->shownInTree_) callDisable(*c);
  StopRoutines(c);
  CancelScheduled(c);
  // OnRemoved answers OnCreate, so a component that was never shown gets neither.
  if (c->awakened_) c->OnRemoved();
  eachSystem([c](EngineSystem& s) { s.onComponentDestroyed(*c); });
  c->destroyed_ = true;
  unregister(c);
  auto& list = c->owner_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
  if (it != list.end()) {
    // Kept rather than freed, since startPending_ and the destroy queue may still point to it
    // until collectGarbage cleans them.
    componentGraveyard_.push_back(std::move(*it));
    list.erase(it);
  }
}

void Engine::destroyNow(Node* object, bool release) {
  // Depth first: children go before their parent, so a parent's OnRemoved still sees a whole object.
  std::vector<Node*> order{object};
  for (size_t i = 0; i < order.size(); ++i)
    for (Node* c : order[i]->children_) order.push_back(c);
  for (Node* o : order) {
    o->destroyed_ = true;
  }
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Node* o = *it;
    for (auto& c : o->components_) {
      if (c->destroyed_) continue;
      if (o->shownInTree_) callDisable(*c);
      StopRoutines(c.get());
      CancelScheduled(c.get());
      if (c->awakened_) c->OnRemoved();
      eachSystem([&c](EngineSystem& s) { s.onComponentDestroyed(*c); });
      c->destroyed_ = true;
      unregister(c.get());
    }
    o->shownInTree_ = false;
  }
  if (object->parent_) {
    auto& siblings = object->parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
    object->parent_ = nullptr;
    object->transform_.parentChanged();
  }
  if (!release) return;
  Scene* scene = object->scene_;
  for (Node* o : order)
    if (scene)
      if (auto owned = scene->release(o)) graveyard_.push_back(std::move(owned));
}

// Moves the whole tree the object belongs to: called on a child, it keeps the root and all its
// other descendants too. A tree that is already persistent is left alone.
void Engine::KeepAcrossScenes(Node* object) {
  if (!object) return;
  Node* root = object;
  while (root->parent_) root = root->parent_;
  if (root->scene_ == persistent_.get() || !root->scene_) return;
  Scene* from = root->scene_;
  std::vector<Node*> subtree{root};
  for (size_t i = 0; i < subtree.size(); ++i)
    for (Node* c : subtree[i]->children_) subtree.push_back(c);
  for (Node* o : subtree) persistent_->adopt(from->release(o));
  persistent_->addRoot(root);
}

// ---------------------------------------------------------------------------------------------
// Finding.

std::vector<Node*> Engine::allRoots() const {
  // Active roots come first, so on equal names or tags the searches prefer the active scene.
  std::vector<Node*> out = active_ ? active_->roots() : std::vector<Node*>{};
  out.insert(out.end(), persistent_->roots().begin(), persistent_->roots().end());
  return out;
}

Node* Engine::FindPath(std::string_view path) const {
  if (active_)
    if (Node* o = active_->FindPath(path)) return o;
  return persistent_->FindPath(path);
}

namespace {
// Pre-order, in scene order: the first match a reader of the scene file would expect.
Node* findActiveByName(Node* o, std::string_view name) {
  // Everything below a hidden object is hidden as well, so the branch ends here.
  if (!o->shownInTree()) return nullptr;
  if (o->name == name) return o;
  for (Node* c : o->children())
    if (Node* found = findActiveByName(c, name)) return found;
  return nullptr;
}
}  // namespace

Node* Engine::Find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    Node* o = FindPath(nameOrPath);
    // FindPath also returns hidden objects, so they are filtered out here.
    return o && o->shownInTree() ? o : nullptr;
  }
  for (Node* root : allRoots())
    if (Node* found = findActiveByName(root, nameOrPath)) return found;
  return nullptr;
}

Node* Engine::FindTagged(std::string_view tag) const {
  auto all = FindAllTagged(tag);
  return all.empty() ? nullptr : all.front();
}

// Goes level by level, unlike Find: with roots A and B, and C under A, the order is A, B, C, where
// Find looks at A, C, B. FindTagged returns the first of this order.
std::vector<Node*> Engine::FindAllTagged(std::string_view tag) const {
  std::vector<Node*> out;
  std::vector<Node*> queue = allRoots();
  for (size_t i = 0; i < queue.size(); ++i) {
    Node* o = queue[i];
    if (!o->shownInTree()) continue;
    if (o->tag == tag) out.push_back(o);
    queue.insert(queue.end(), o->children().begin(), o->children().end());
  }
  return out;
}

const std::vector<Component*>* Engine::keptMembers(const TypeInfo& type) const {
  auto it = std::find_if(found_.begin(), found_.end(), [&type](const FoundList& f) { return f.type == &type; });
  if (it == found_.end()) {
    found_.push_back({&type, {}, joins_ - 1, joins_});
    return nullptr;
  }
  if (it->joins == joins_) return &it->members;
  if (it->askedAt != joins_) {
    it->askedAt = joins_;
    return nullptr;
  }
  it->members.clear();
  for (Component* c : components_)
    if (c && c->type().isA(type)) it->members.push_back(c);
  it->joins = joins_;
  return &it->members;
}

Component* Engine::FindComponent(const TypeInfo& type) const {
  if (const std::vector<Component*>* kept = keptMembers(type)) {
    for (Component* c : *kept)
      if (!c->destroyed_ && c->owner_->shownInTree()) return c;
    return nullptr;
  }
  for (Component* c : components_)
    if (c && !c->destroyed_ && c->owner_->shownInTree() && c->type().isA(type)) return c;
  return nullptr;
}

std::vector<Component*> Engine::FindComponents(const TypeInfo& type) const {
  std::vector<Component*> out;
  if (const std::vector<Component*>* kept = keptMembers(type)) {
    for (Component* c : *kept)
      if (!c->destroyed_ && c->owner_->shownInTree()) out.push_back(c);
    return out;
  }
  for (Component* c : components_)
    if (c && !c->destroyed_ && c->owner_->shownInTree() && c->type().isA(type)) out.push_back(c);
  return out;
}

const std::vector<Component*>& Engine::ComponentsOfType(const TypeInfo& type) {
  auto it = std::find_if(typeLists_.begin(), typeLists_.end(), [&type](const TypeList& l) { return l.type == &type; });
  if (it == typeLists_.end()) {
    typeLists_.push_back({&type, {}, true});
    it = typeLists_.end() - 1;
  }
  if (it->stale) {
    it->members.clear();
    for (Component* c : components_)
      if (c && !c->destroyed_ && c->type().isA(type)) it->members.push_back(c);
    it->stale = false;
  }
  return it->members;
}

// ---------------------------------------------------------------------------------------------
// Scheduled calls.

bool Engine::CallMethod(Component& target, const std::string& method, const MethodArg& arg) {
  const MethodInfo* m = target.type().method(method);
  if (!m) {
    Log::Error("Trying to call method " + target.type().name + "." + method + ": no such operation.");
    return false;
  }
  m->call(target, arg);
  return true;
}

void Engine::Schedule(Component* target, const std::string& method, float delay) {
  if (target) target->hadScheduled_ = true;
  scheduled_.push_back({target, method, {}, clock_.preciseTime + std::max(0.0f, delay), scheduleOrder_++});
}

void Engine::Schedule(Component* target, CheckedCall call, float delay) {
  if (target) target->hadScheduled_ = true;
  scheduled_.push_back({target, {}, std::move(call), clock_.preciseTime + std::max(0.0f, delay), scheduleOrder_++});
}

void Engine::CancelScheduled(Component* target) {
  if (target && !target->hadScheduled_) return;
  for (auto& p : scheduled_)
    if (p.target == target) p.target = nullptr;
}

bool Engine::IsScheduled(const Component* target, const std::string& method) const {
  return std::any_of(scheduled_.begin(), scheduled_.end(),
                     [&](const PendingCall& p) { return p.target == target && !p.call && p.method == method; });
}

bool Engine::IsScheduled(const Component* target, const CheckedCall& call) const {
  return std::any_of(scheduled_.begin(), scheduled_.end(),
                     [&](const PendingCall& p) { return p.target == target && p.call == call; });
}

void Engine::runScheduled() {
  // Only calls due now and scheduled before this phase; a call scheduling another with no delay
  // sees it run next frame, never in a loop within this one.
  std::vector<PendingCall> due;
  const size_t n = scheduled_.size();
  for (size_t i = 0; i < n; ++i) {
    PendingCall& p = scheduled_[i];
    if (p.target && clock_.preciseTime + kWaitEpsilon >= p.at) {
      due.push_back(p);
      p.target = nullptr;
    }
  }
  std::stable_sort(due.begin(), due.end(),
                   [](auto& a, auto& b) { return a.at != b.at ? a.at < b.at : a.order < b.order; });
  for (auto& p : due) {
    // An earlier call of this batch may have destroyed the target.
    if (p.target->destroyed_) continue;
    if (p.call)
      p.call(*p.target);
    else
      CallMethod(*p.target, p.method);
  }
}

// ---------------------------------------------------------------------------------------------
// Routines.

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return {};
  auto alive = std::make_shared<bool>(true);
  if (!owner || owner->destroyed_ || !owner->owner_->shownInTree()) {
    Log::Error("Routine couldn't be started because its owner is inactive or destroyed.");
    h.destroy();
    *alive = false;
    return RoutineHandle(alive);
  }
  owner->hadRoutine_ = true;
  routines_.push_back({owner, h, alive});
  // Run to the first wait now, as the caller expects the first steps to have happened.
  resumeChain(routines_.back());
  return RoutineHandle(alive);
}

namespace {
// The innermost routine is the one holding the current wait; the ones above it wait for their
// child.
Routine::Handle deepest(Routine::Handle h) {
  while (h && h.promise().child) h = h.promise().child;
  return h;
}
void destroyChain(Routine::Handle h) {
  while (h) {
    Routine::Handle child = h.promise().child;
    h.destroy();
    h = child;
  }
}
}  // namespace

// Runs a chain until its innermost routine waits, the root ends or it is stopped. If A awaits B, A
// suspends with B as child, B runs at once, and when B ends A goes on in this same call, so
// nesting costs no extra frame.
void Engine::resumeChain(RunningRoutine& entry) {
  // `entry` may move while the routine runs (a routine may start routines): work on copies.
  Routine::Handle root = entry.handle;
  std::shared_ptr<bool> alive = entry.alive;
  Routine::Handle h = deepest(root);
  bool running = true;
  while (running) {
    // Cleared so that an old wait cannot be mistaken for a new one; a suspension that sets none
    // counts as None and is ready at the next check.
    h.promise().wait = {};
    // Lets StopRoutines see that this routine is running and leave the freeing to the end of this
    // function.
    executing_.push_back(alive.get());
    h.resume();
    executing_.pop_back();
    if (!*alive) {
      // Stopped from inside (its owner was deactivated or destroyed by the routine itself).
      break;
    }
    if (h.done()) {
      Routine::Handle parent = h.promise().parent;
      if (!parent) {
        running = false;
        *alive = false;
        break;
      }
      h.destroy();
      // The link has to go before the parent resumes, or deepest and destroyChain would follow it
      // to a freed coroutine.
      parent.promise().child = nullptr;
      h = parent;
      continue;
    }
    if (h.promise().child) {
      h = h.promise().child;  // a routine it now waits for starts at once
      continue;
    }
    running = false;
  }
  // Find the entry again: it may have moved.
  for (auto& r : routines_)
    if (r.alive == alive) {
      // Both ways of ending meet here: a finished root and a routine stopped from inside are freed
      // now that nothing in the chain is running.
      if (!*alive) {
        destroyChain(r.handle);
        r.handle = nullptr;
      }
      break;
    }
}

// The two passes of a frame share out the waits: the end-of-frame pass takes only EndOfFrame, the
// earlier one all other kinds.
bool Engine::routineReady(Routine::Handle h, bool endOfFrame) const {
  const RoutineWait& w = h.promise().wait;
  if (endOfFrame) return w.kind == RoutineWait::Kind::EndOfFrame;
  switch (w.kind) {
    case RoutineWait::Kind::None: return true;
    case RoutineWait::Kind::Seconds: return clock_.preciseTime + kWaitEpsilon >= w.resumeAt;
    case RoutineWait::Kind::RealSeconds: return clock_.preciseUnscaledTime + kWaitEpsilon >= w.resumeAt;
    // With w.frame at 10 the routine is ready from frame 11 on, not later in frame 10.
    case RoutineWait::Kind::NextFrame: return clock_.frameCount > w.frame;
    case RoutineWait::Kind::EndOfFrame: return false;
    // An empty condition is never ready, so such a routine waits until it is stopped.
    case RoutineWait::Kind::Until: return w.until && w.until();
  }
  return false;
}

void Engine::runRoutines(bool endOfFrame) {
  // The routines as they stand now (one may start or stop others), in a buffer kept from frame to
  // frame; taken out while in use, so a routine that comes back here gets a fresh one.
  std::vector<std::shared_ptr<bool>> snapshot = std::move(routineSnapshot_);
  snapshot.clear();
  for (auto& r : routines_)
    if (r.handle && *r.alive) snapshot.push_back(r.alive);
  for (auto& alive : snapshot) {
    if (!*alive) continue;
    // Looked up anew each time by its shared flag, since an earlier routine may have started
    // others and moved the entries.
    auto it = std::find_if(routines_.begin(), routines_.end(), [&](auto& r) { return r.alive == alive; });
    if (it == routines_.end() || !it->handle) continue;
    if (!routineReady(deepest(it->handle), endOfFrame)) continue;
    resumeChain(*it);
  }
  snapshot.clear();  // no routine kept alive by the buffer
  routineSnapshot_ = std::move(snapshot);
}

void Engine::StopRoutines(const Component* owner) {
  if (owner && !owner->hadRoutine_) return;
  for (auto& r : routines_) {
    if (r.owner != owner || !r.handle || !*r.alive) continue;
    *r.alive = false;
    // A routine cannot be freed while it runs; resumeChain frees it once it has suspended.
    if (std::find(executing_.begin(), executing_.end(), r.alive.get()) != executing_.end()) continue;
    destroyChain(r.handle);
    r.handle = nullptr;
  }
}

}  // namespace engine
