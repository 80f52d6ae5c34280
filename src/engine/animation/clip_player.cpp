/*
 * Plays one clip at a time on a component's object and its children. Play selects a clip and start
 * poses the object at time 0; after that each Step fires the events in the span it covers and then
 * samples the curves at the new time. Event handlers may call back into the player, so start and
 * Stop bump generation_, and fireEvents compares it after each call to tell Step to drop the rest
 * of its work. The playing clip is held by playingOwner_, apart from the list, so replacing it
 * there does not end it.
 */
#include "engine/animation/clip_player.h"

#include <cmath>

#include "engine/animation/animation_system.h"
#include "engine/animation/clip.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {
namespace {
// A looping clip far shorter than a step (or a huge time scale) must not spin here.
constexpr int kMaxPassesPerStep = 64;
}  // namespace

// The public header only declares AnimationClip, so code outside the module reads a clip through
// these two functions.
const std::string& ClipName(const AnimationClip& clip) { return clip.name; }
float ClipLength(const AnimationClip& clip) { return clip.length; }

KEL_DEFINE_TYPE(Animation)

void Animation::Reflect(TypeBuilder<Animation>& r) {
  // Play is registered through PlayReflected because it has two overloads; called with an empty
  // name it plays the default clip.
  r.KEL_FIELD(clips)
      .KEL_FIELD(clip)
      .KEL_FIELD(playAutomatically)
      .KEL_FIELD(wrapMode)
      .method("Play", &Animation::PlayReflected)
      .KEL_METHOD(Stop);
}

void Animation::OnEnabled() {
  Engine::current()->system<AnimationSystem>().add(this);
  if (!clip.empty() && !GetClip(clip))
    reportOnce("default", "the default clip \"" + clip + "\" is not among its clips");
  // Testing defaultClip first spares a player without clips the error line that Play would log.
  if (playAutomatically && defaultClip()) Play();
}

// Only leaves the system: playing_ and time_ stay, so with playAutomatically off a clip goes on
// from the same time once the component is enabled again.
void Animation::OnDisabled() {
  if (Engine* e = Engine::current())
    if (auto* system = e->findSystem<AnimationSystem>()) system->remove(this);
}

// The result is owned by the list, so do not keep it across an AddClip that may replace the clip.
const AnimationClip* Animation::GetClip(std::string_view name) const {
  for (auto& c : clips.items)
    if (c && c->name == name) return c.get();
  return nullptr;
}

const AnimationClip* Animation::defaultClip() const {
  // A default name that matches nothing gives null; it does not fall back to the first clip.
  if (!clip.empty()) return GetClip(clip);
  return clips.items.empty() ? nullptr : clips.items.front().get();
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> c) {
  if (!c) return;
  for (auto& existing : clips.items)
    if (existing && existing->name == c->name) {
      // Replacing in place keeps the clip's position, which matters when the first entry serves as
      // the default.
      existing = std::move(c);
      return;
    }
  clips.items.push_back(std::move(c));
}

bool Animation::Play() {
  const AnimationClip* c = defaultClip();
  if (!c) {
    Log::Error("Animation on \"" + node().path() + "\": no default clip to play");
    return false;
  }
  return start(c);
}

bool Animation::Play(std::string_view name) {
  const AnimationClip* c = GetClip(name);
  if (!c) {
    Log::Error("Animation on \"" + node().path() + "\": no clip \"" + std::string(name) + "\"");
    return false;
  }
  return start(c);
}

// The clip must come from the list, since the loop below finds its owner there. Playing the
// current clip again restarts it from 0.
bool Animation::start(const AnimationClip* c) {
  for (auto& owned : clips.items)
    if (owned.get() == c) playingOwner_ = owned;
  playing_ = c;
  time_ = 0;
  atEnd_ = false;
  ++generation_;
  sample(0);
  Engine* e = Engine::current();
  AnimationSystem* system = e ? e->findSystem<AnimationSystem>() : nullptr;
  // If the system reports that a frame step is under way, the next Step is skipped, so the pose
  // just set at time 0 is not advanced at once.
  hold_ = system && system->insideFrameStep(lastStamp_);
  return true;
}

void Animation::Stop() {
  playing_ = nullptr;
  playingOwner_.reset();
  time_ = 0;
  atEnd_ = false;
  ++generation_;
}

bool Animation::IsPlaying(std::string_view name) const { return playing_ && playing_->name == name; }

std::string_view Animation::playingClipName() const {
  return playing_ ? std::string_view(playing_->name) : std::string_view();
}

// Needs a playing clip. The clip's own mode wins, then the player's; if both are Default the
// result is Once.
WrapMode Animation::effectiveWrap() const {
  WrapMode w = playing_->wrapMode == WrapMode::Default ? wrapMode : playing_->wrapMode;
  return w == WrapMode::Default ? WrapMode::Once : w;
}

// The key decides, not the message: two clips that miss the same child share a "path:" key, and
// only the first is logged.
void Animation::reportOnce(const std::string& key, const std::string& message) {
  for (auto& r : reported_)
    if (r == key) return;
  reported_.push_back(key);
  Log::Error("Animation on \"" + node().path() + "\": " + message);
}

void Animation::sample(double t) {
  Node& self = node();
  for (const anim::Curve& curve : playing_->curves) {
    // Looked up each time: children may come and go while a clip plays.
    Node* target = curve.path.empty() ? &self : self.FindChild(curve.path);
    if (!target) {
      reportOnce("path:" + curve.path,
                 "clip \"" + playing_->name + "\" animates \"" + curve.path + "\", which it has no child at");
      continue;
    }
    const glm::vec3 v = anim::Sample(curve, static_cast<float>(t));
    Transform& tr = target->transform();
    switch (curve.property) {
      case anim::ClipProperty::Position: tr.setLocalPosition(v); break;
      case anim::ClipProperty::Rotation: tr.setLocalEulerAngles(v); break;
      case anim::ClipProperty::Scale: tr.setLocalScale(v); break;
    }
  }
}

bool Animation::fireEvents(double from, double to, bool inclusive) {
  const unsigned generation = generation_;
  const AnimationClip* c = playing_;
  for (size_t i = 0; i < c->events.size(); ++i) {
    const anim::ClipEvent& e = c->events[i];
    // The open upper end makes adjacent steps fire an event once: with steps 0 to 0.1 and 0.1 to
    // 0.2, an event at 0.1 belongs to the second.
    if (e.time < from || e.time > to || (!inclusive && e.time >= to)) continue;
    MethodArg arg;
    arg.i = e.intParameter;
    arg.s = e.stringParameter;
    bool received = false;
    const auto& components = node().components();
    for (size_t k = 0; k < components.size(); ++k) {
      Component* target = components[k].get();
      if (target->isDestroyed()) continue;
      const MethodInfo* m = target->type().method(e.function);
      if (!m) continue;
      // Set for each receiver, because components may declare the same operation with different
      // argument kinds.
      arg.kind = m->arg;
      received = true;
      Engine::current()->CallMethod(*target, e.function, arg);
      // Must come before c or e is used again, since a Stop or Play in the handler may have
      // released the clip. Disabling does not change generation_, hence the second test.
      if (generation != generation_ || !isShownAndEnabled()) return false;
    }
    if (!received)
      reportOnce("event:" + e.function, "event \"" + e.function + "\" of clip \"" + c->name +
                                            "\" has no receiver: no component of the object has that operation");
  }
  return true;
}

void Animation::Step(float dt, double stamp) {
  // Recorded even while nothing plays, because start passes it to the system.
  lastStamp_ = stamp;
  if (!playing_) return;
  if (hold_) {
    hold_ = false;
    return;
  }
  if (dt <= 0 || atEnd_) return;  // time scale 0 freezes; a clamped clip just holds
  const double length = playing_->length;
  const WrapMode wrap = effectiveWrap();
  // Example for a loop of length 1 at time 0.8 with dt 0.5: to is 1.3, so the first pass fires 0.8
  // to 1 inclusive, then to becomes 0.3 and the second fires from 0 up to 0.3 and samples there.
  double from = time_;
  double to = time_ + dt;
  for (int pass = 0; pass < kMaxPassesPerStep; ++pass) {
    if (to < length) {
      // On false, time_ is left alone: a handler that started another clip has already set it to
      // 0.
      if (!fireEvents(from, to, false)) return;
      time_ = to;
      sample(to);
      return;
    }
    // This step reaches the end of a pass: its last events, then wrap, stop or hold.
    if (!fireEvents(from, length, true)) return;
    if (wrap != WrapMode::Loop || length <= 0) {
      // The end pose is sampled before Stop, which clears the playing_ that sample reads.
      time_ = length;
      sample(length);
      if (wrap == WrapMode::ClampForever || wrap == WrapMode::Loop)
        atEnd_ = true;  // a zero-length loop holds like ClampForever
      else
        Stop();
      return;
    }
    to -= length;
    from = 0;
  }
  // Reached when the pass limit is used up: the time still lands at the right place in the loop,
  // but events of the remaining passes are skipped.
  time_ = std::fmod(to, length);
  sample(time_);
}

}  // namespace engine
