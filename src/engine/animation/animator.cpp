/*
 * Moves an object through the states of a shared controller and starts each state's clip on the
 * object's clip player. The runtime copy of parameters, current state and clocks is built on
 * demand by ensureReady(), which the public state changes and Step call first. Play and BlendTo
 * switch state right away, then markChange() decides whether the step now in progress may add its
 * time to the new state. Step moves the clocks, then ends a running cross-fade or looks for a
 * transition, and last of all tells the object's components about root motion.
 */
#include "engine/animation/animator.h"

#include <cmath>

#include "engine/animation/animation_system.h"
#include "engine/animation/clip.h"
#include "engine/animation/controller.h"
#include "engine/animation/string_hash.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {
namespace {
// Fixed-time cross-fades end on the step that completes their duration, float rounding aside.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

KEL_DEFINE_TYPE(Animator)

void Animator::Reflect(TypeBuilder<Animator>& r) {
  r.KEL_FIELD(controller).KEL_FIELD(updateMode).KEL_FIELD(drivesRootMotion).method("Play", &Animator::PlayReflected);
}

// markChange() comes after registration: an animator enabled before its turn in the running step
// sits that step out, so its state does not gain time from before it was enabled.
void Animator::OnEnabled() {
  ensureReady();
  AnimationSystem& system = Engine::current()->system<AnimationSystem>();
  system.add(this);
  markChange();
}

void Animator::OnDisabled() {
  // Parameters and the state machine's position survive: a hidden actor resumes as it was left.
  if (Engine* e = Engine::current())
    if (auto* system = e->findSystem<AnimationSystem>()) system->remove(this);
}

// --- Runtime state.

bool Animator::built() const { return controller && built_ == controller.get(); }

// Compares controllers by pointer: the same one keeps parameters and position, a different one
// resets both to its defaults. Indices in current_ and next_ belong to built_, so they must not be
// used with another controller.
bool Animator::ensureReady() {
  if (!controller) return false;
  if (built_ == controller.get()) return true;
  built_ = controller.get();
  params_.assign(controller->parameters.size(), Param{});
  for (size_t i = 0; i < params_.size(); ++i) {
    const anim::Parameter& p = controller->parameters[i];
    params_[i].f = p.f;
    params_[i].i = p.i;
    params_[i].b = p.b;
  }
  current_ = controller->defaultState;
  currentTime_ = 0;
  next_ = -1;
  // Left for the first Step to start. A Play or cross-fade before then clears the flag, so the
  // default clip cannot replace the requested one.
  clipPending_ = true;
  reported_.clear();
  return true;
}

// Before the runtime state is built, the default state stands in, so queries also work on an
// animator that was never enabled; -1 means there is no controller.
int Animator::current() const {
  if (built()) return current_;
  return controller ? controller->defaultState : -1;
}

int Animator::stateIndex(int id) const {
  if (!controller) return -1;
  for (size_t i = 0; i < controller->states.size(); ++i)
    if (controller->states[i].id == id) return static_cast<int>(i);
  return -1;
}

// Play and BlendTo both pass id 0 for a missing controller, so the two share one log line until
// ensureReady() builds a controller and clears the list.
void Animator::report(int id, const std::string& message) const {
  for (int r : reported_)
    if (r == id) return;
  reported_.push_back(id);
  Log::Error("Animator on \"" + node().path() + "\": " + message);
}

// lastStamp_ tells whether this animator has had its turn. A Play before the turn sets hold_ and
// that step adds no time; a Play after it leaves the next step to count in full.
void Animator::markChange() {
  Engine* e = Engine::current();
  AnimationSystem* system = e ? e->findSystem<AnimationSystem>() : nullptr;
  if (!system) return;
  hold_ = updateMode == AnimatorClock::InPhysicsStep ? system->insideFixedStep(lastStamp_)
                                                     : system->insideFrameStep(lastStamp_);
}

// --- States.

std::string_view Animator::currentStateName() const {
  const int s = current();
  return s < 0 ? std::string_view() : std::string_view(controller->states[static_cast<size_t>(s)].name);
}

int Animator::currentStateHash() const {
  const int s = current();
  return s < 0 ? 0 : controller->states[static_cast<size_t>(s)].id;
}

bool Animator::isInTransition() const { return built() && next_ >= 0; }

std::string_view Animator::nextStateName() const {
  return isInTransition() ? std::string_view(controller->states[static_cast<size_t>(next_)].name) : std::string_view();
}

float Animator::transitionProgress() const {
  if (!isInTransition() || transitionDuration_ <= 0) return 0;
  return static_cast<float>(std::min(1.0, transitionElapsed_ / transitionDuration_));
}

// The state's own duration wins, then the clip's length, then 1 second. The result is always above
// zero, so callers may divide by it.
double Animator::stateLength(int state) const {
  const anim::State& s = controller->states[static_cast<size_t>(state)];
  if (s.duration > 0) return s.duration;
  if (!s.clip.empty())
    if (const Animation* player = node().Get<Animation>())
      if (const AnimationClip* c = player->GetClip(s.clip); c && c->length > 0) return c->length;
  return 1;
}

float Animator::normalizedTime() const {
  if (!built()) return 0;
  return static_cast<float>(currentTime_ / stateLength(current_));
}

std::vector<std::pair<std::string, float>> Animator::blendWeights() const {
  const int s = current();
  if (s < 0) return {};
  const anim::State& state = controller->states[static_cast<size_t>(s)];
  if (state.blendParameter < 0) return {};
  const Param p = paramValue(state.blendParameter);
  const bool isInt = controller->parameters[static_cast<size_t>(state.blendParameter)].type == AnimatorParameterType::Int;
  return anim::BlendWeights(state, isInt ? static_cast<float>(p.i) : p.f);
}

void Animator::driveClip(int state) {
  const std::string& clip = controller->states[static_cast<size_t>(state)].clip;
  if (clip.empty()) return;
  // A state whose clip the player lacks is logical only.
  if (Animation* player = node().Get<Animation>(); player && player->GetClip(clip)) player->Play(clip);
}

void Animator::enterState(int state) {
  current_ = state;
  currentTime_ = 0;
  next_ = -1;
  clipPending_ = false;
  driveClip(state);
}

// A fade of zero or negative length becomes an immediate switch, so next_ is only set together
// with a positive duration.
void Animator::startTransition(int to, float seconds) {
  if (seconds <= 0) {
    enterState(to);
    return;
  }
  // A new cross-fade during one in progress starts from the state that was coming in.
  if (next_ >= 0) finishTransition();
  next_ = to;
  nextTime_ = 0;
  transitionElapsed_ = 0;
  transitionDuration_ = seconds;
  clipPending_ = false;
  driveClip(to);
}

// The incoming state keeps the time it gathered while fading in: after a 0.25 s fade at speed 1 it
// carries on from about 0.25, not from 0.
void Animator::finishTransition() {
  current_ = next_;
  currentTime_ = nextTime_;
  next_ = -1;
}

void Animator::Play(int stateId) {
  if (!ensureReady()) {
    report(0, "no controller to play a state of");
    return;
  }
  const int s = stateIndex(stateId);
  if (s < 0) {
    Log::Error("Animator on \"" + node().path() + "\": no state " + anim::DescribeHash(stateId));
    return;
  }
  enterState(s);
  markChange();
}

void Animator::BlendTo(int stateId, float seconds) {
  if (!ensureReady()) {
    report(0, "no controller to cross-fade in");
    return;
  }
  const int s = stateIndex(stateId);
  if (s < 0) {
    Log::Error("Animator on \"" + node().path() + "\": no state " + anim::DescribeHash(stateId));
    return;
  }
  // An infinite or NaN duration would never compare as completed and the fade would not end, so it
  // becomes an immediate switch.
  if (!std::isfinite(seconds)) seconds = 0;
  startTransition(s, seconds);
  markChange();
}

// --- Stepping.

bool Animator::conditionsHold(size_t index) const {
  // All conditions must hold; an empty list passes, leaving only the exit time, if there is one,
  // to delay the transition.
  for (const anim::Condition& c : controller->transitions[index].conditions) {
    const Param& p = params_[static_cast<size_t>(c.parameter)];
    const bool isInt = controller->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Int;
    const float value = isInt ? static_cast<float>(p.i) : p.f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = p.b; break;
      case AnimatorConditionMode::IfNot: ok = !p.b; break;
      case AnimatorConditionMode::Greater: ok = value > c.threshold; break;
      case AnimatorConditionMode::Less: ok = value < c.threshold; break;
      // Equality works on the integer value, with the threshold rounded to the nearest whole
      // number: 1.9999 matches 2.
      case AnimatorConditionMode::Equals: ok = p.i == static_cast<int>(std::lround(c.threshold)); break;
      case AnimatorConditionMode::NotEqual: ok = p.i != static_cast<int>(std::lround(c.threshold)); break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::evaluateTransitions(double previousNormalized) {
  const double now = currentTime_ / stateLength(current_);
  const bool loop = controller->states[static_cast<size_t>(current_)].loop;
  // Example for a loop with exit time 0.75: going from 1.7 to 1.8 passes, as floor(1.05) is above
  // floor(0.95); going on from 1.8 to 1.9 does not. A state that doesn't loop keeps offering its
  // exit once reached.
  auto exitReached = [&](float exitTime) {
    if (now + kTimeEpsilon < exitTime) return false;
    if (!loop) return true;
    // A looping state offers its exit once per pass, when the pass crosses the exit time.
    return std::floor(now - exitTime + kTimeEpsilon) > std::floor(previousNormalized - exitTime + kTimeEpsilon);
  };
  // Transitions from any state take precedence, then the current state's own, in file order.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < controller->transitions.size(); ++i) {
      const anim::Transition& t = controller->transitions[i];
      if (pass == 0 ? t.from >= 0 : t.from != current_) continue;
      // An any-state transition into the state already playing would restart it every step.
      if (t.from < 0 && t.to == current_) continue;
      if (t.hasExitTime && !exitReached(t.exitTime)) continue;
      if (!conditionsHold(i)) continue;
      startTransition(t.to, t.duration);
      return;
    }
  }
}

void Animator::Step(float dt, double stamp) {
  // Recorded before anything else, so a Play made from an OnRootMotion handler below counts as
  // after this turn and does not hold the next step.
  lastStamp_ = stamp;
  if (!ensureReady()) return;
  // Ahead of the hold and the freeze, so the default clip starts even in a step that adds no time.
  if (clipPending_) {
    clipPending_ = false;
    driveClip(current_);
  }
  if (hold_) {
    hold_ = false;
    return;
  }
  if (dt <= 0) return;  // time scale 0: frozen
  const anim::State& state = controller->states[static_cast<size_t>(current_)];
  const double before = currentTime_ / stateLength(current_);
  // State speed scales the state clocks only. The fade itself runs on plain dt, so a state at
  // speed 2 does not shorten it.
  currentTime_ += static_cast<double>(dt) * state.speed;
  if (next_ >= 0) {
    nextTime_ += static_cast<double>(dt) * controller->states[static_cast<size_t>(next_)].speed;
    transitionElapsed_ += dt;
    if (transitionElapsed_ + kTimeEpsilon >= transitionDuration_) finishTransition();
  } else {
    // Reached only outside a cross-fade, so a fade started by a transition runs to its end unless
    // Play or BlendTo interrupts it.
    evaluateTransitions(before);
  }
  raiseRootMotion();
}

// The pose is captured before the first handler runs, so all handlers read the same one even if an
// earlier handler moves the transform.
void Animator::raiseRootMotion() {
  rootPosition_ = transform().position();
  rootRotation_ = transform().rotation();
  // Every component hears it: the default handler does nothing, and one that handles root
  // motion (the locomotion controller) places the character from rootPosition/rootRotation.
  const auto& components = node().components();
  // The size and the enabled state are read again on each pass, because a handler may add
  // components or disable this animator.
  for (size_t i = 0; i < components.size() && isShownAndEnabled(); ++i) {
    Component* c = components[i].get();
    if (c->isShownAndEnabled()) c->OnRootMotion();
  }
}

}  // namespace engine
