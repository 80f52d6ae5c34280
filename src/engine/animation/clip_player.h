#pragma once
// The clip player: named clips of transform keyframes on the object or its children, a default
// clip, and events that call an operation by name on the object's components. Cut-scene camera
// moves and door swings are clips. One clip plays at a time; playing another replaces it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"

namespace engine {

// Default: the player's own wrap mode. Once stops at the end holding the last pose;
// ClampForever holds it and keeps reporting that it plays.
enum class WrapMode { Default, Once, Loop, ClampForever };

struct AnimationClip;  // a validated, immutable clip

// Builds a clip from its description (an entry of "clips"); null with `*error` on a malformed one.
std::shared_ptr<const AnimationClip> MakeAnimationClip(const json& description, std::string* error);
const std::string& ClipName(const AnimationClip& clip);
float ClipLength(const AnimationClip& clip);

// Clip names are unique within one player.
struct AnimationClipList {
  std::vector<std::shared_ptr<const AnimationClip>> items;
};

template <>
struct FieldCodec<std::shared_ptr<const AnimationClip>> {
  static void load(std::shared_ptr<const AnimationClip>& out, const json& j, LoadContext& ctx);
  // A description written out is built once and shared (clips never change once built).
  static void load(std::shared_ptr<const AnimationClip>& out, const CookedJson::Value& v, LoadContext& ctx);
  static json dump(const std::shared_ptr<const AnimationClip>& v);
};
template <>
struct FieldCodec<AnimationClipList> {
  static void load(AnimationClipList& out, const json& j, LoadContext& ctx);
  static void load(AnimationClipList& out, const CookedJson::Value& v, LoadContext& ctx);
  static json dump(const AnimationClipList& v);
};

class Animation : public Component {
  KEL_COMPONENT(Animation, Component)
 public:
  AnimationClipList clips;
  std::string clip;               // the default clip; empty: the first of `clips`
  bool playAutomatically = true;  // plays the default clip whenever the object becomes active
  WrapMode wrapMode = WrapMode::Once;

  // Start a clip from its beginning, posing the object at its first keys at once. False (with an
  // error line) when there is no such clip.
  bool Play();
  bool Play(std::string_view name);
  // Stops where it is; the pose stays.
  void Stop();
  bool isPlaying() const { return playing_ != nullptr; }
  bool IsPlaying(std::string_view name) const;
  std::string_view playingClipName() const;
  float time() const { return static_cast<float>(time_); }  // seconds into the playing clip

  const AnimationClip* GetClip(std::string_view name) const;
  const AnimationClip* defaultClip() const;
  // Adds or replaces (by name) a clip.
  void AddClip(std::shared_ptr<const AnimationClip> clip);

  // One step of `dt` seconds; called by the AnimationSystem (see Animator::Step for `stamp`).
  void Step(float dt, double stamp);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void PlayReflected(const std::string& name) {
    if (name.empty())
      Play();
    else
      Play(name);
  }
  bool start(const AnimationClip* clip);
  WrapMode effectiveWrap() const;
  void sample(double t);
  // Events with from <= time < to (to inclusive at a pass end). False when an event handler
  // changed the player (new clip, stop, deactivation): the rest of the step is dropped.
  bool fireEvents(double from, double to, bool inclusive);
  void reportOnce(const std::string& key, const std::string& message);

  const AnimationClip* playing_ = nullptr;
  std::shared_ptr<const AnimationClip> playingOwner_;  // keeps a replaced clip alive while it plays
  double time_ = 0;
  bool atEnd_ = false;       // ClampForever has reached its end: hold, fire nothing more
  unsigned generation_ = 0;  // bumped by every play and stop
  bool hold_ = false;
  double lastStamp_ = -1;
  std::vector<std::string> reported_;
};

}  // namespace engine

KEL_ENUM_NAMES(engine::WrapMode, {"Default", engine::WrapMode::Default}, {"Once", engine::WrapMode::Once},
               {"Loop", engine::WrapMode::Loop}, {"ClampForever", engine::WrapMode::ClampForever})
