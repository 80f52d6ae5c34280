/*
 * Turns a written clip description into a checked AnimationClip and evaluates its curves. A JSON
 * load goes through LoadDescribed to Compile, which throws FieldError at the first bad field, so
 * Sample can rely on the order and presence of keys without testing them. Cooked descriptions are
 * converted with toJson and take the same route, with the built clips kept per thread. Lists add
 * the rule that names are unique, and MakeAnimationClip turns the exception into a null result
 * with a message.
 */
#include "engine/animation/clip.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/animation/description_file.h"
#include "engine/core/kept_descriptions.h"

namespace engine::anim {
namespace {

// to_string writes six decimals, so trailing zeros go first and then a bare point: 1.5 becomes
// "1.500000" and ends as "1.5 s", while 2 ends as "2 s".
std::string seconds(float t) {
  std::string s = std::to_string(t);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s + " s";
}

Curve compileCurve(const CurveDesc& d, const std::string& where) {
  if (d.property != ClipProperty::Position && d.property != ClipProperty::Rotation && d.property != ClipProperty::Scale)
    fail(where + ": property", "expected \"position\", \"rotation\" or \"scale\"");
  // An empty path stands for the player's own object. Two dots in a row are refused wherever they
  // appear, even inside a name such as "a..b".
  if (d.path.find("..") != std::string::npos || (!d.path.empty() && (d.path.front() == '/' || d.path.back() == '/')))
    fail(where + ": path", "expected names of children joined by '/', got \"" + d.path + "\"");
  // Sample reads the first and last key unconditionally, so an empty curve must not get past here.
  if (d.keys.empty()) fail(where + ": keys", "a curve needs at least one key");
  for (size_t i = 0; i < d.keys.size(); ++i) {
    const glm::vec4& k = d.keys[i];
    const std::string at = where + ": " + entry("keys", i);
    // Has to precede the comparisons below: a NaN time compares false and would pass both of them.
    if (!std::isfinite(k.x) || !std::isfinite(k.y) || !std::isfinite(k.z) || !std::isfinite(k.w))
      fail(at, "expected finite numbers");
    if (k.x < 0) fail(at, "a key's time cannot be negative");
    // Strictly increasing times let Sample search by bisection and keep its divisor above zero, so
    // two keys at the same time are refused.
    if (i > 0 && k.x <= d.keys[i - 1].x)
      fail(at, "key times must increase (" + seconds(k.x) + " after " + seconds(d.keys[i - 1].x) + ")");
  }
  return {d.path, d.property, d.keys};
}

}  // namespace

AnimationClip Compile(const ClipDesc& desc) {
  AnimationClip c;
  if (desc.name.empty()) fail("name", "a clip needs a name");
  c.name = desc.name;
  // Relies on Default and ClampForever being the lowest and highest enumerators; a mode added
  // after ClampForever needs this bound moved.
  if (desc.wrapMode < WrapMode::Default || desc.wrapMode > WrapMode::ClampForever)
    fail("wrapMode", "unknown wrap mode");
  c.wrapMode = desc.wrapMode;
  if (!std::isfinite(desc.length) || desc.length < 0) fail("length", "expected a number of 0 or more");
  // Gathers the latest key or event time. With keys up to 1.2 and an event at 1.5, a length of 0
  // becomes 1.5, a length of 1 is refused and a length of 2 stands.
  float last = 0;
  for (size_t i = 0; i < desc.curves.size(); ++i) {
    c.curves.push_back(compileCurve(desc.curves[i], entry("curves", i)));
    last = std::max(last, c.curves.back().keys.back().x);
  }
  for (size_t i = 0; i < desc.events.size(); ++i) {
    const EventDesc& e = desc.events[i];
    const std::string at = entry("events", i);
    if (!std::isfinite(e.time) || e.time < 0) fail(at + ": time", "expected a number of 0 or more");
    if (e.function.empty()) fail(at + ": function", "an event needs the name of the operation it calls");
    c.events.push_back({e.time, e.function, e.intParameter, e.stringParameter});
    last = std::max(last, e.time);
  }
  if (desc.length > 0 && last > desc.length)
    fail("length", "keys or events at " + seconds(last) + " lie beyond the clip's length of " + seconds(desc.length));
  c.length = desc.length > 0 ? desc.length : last;
  // Stable, so events written for the same moment keep their written order, which is also the
  // order they fire in.
  std::stable_sort(c.events.begin(), c.events.end(),
                   [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  return c;
}

// Rotation keys are mixed as plain angles, component by component: halfway from 350 to 10 degrees
// is 180, not 0.
glm::vec3 Sample(const Curve& curve, float time) {
  const auto& keys = curve.keys;
  if (time <= keys.front().x) return glm::vec3(keys.front().y, keys.front().z, keys.front().w);
  if (time >= keys.back().x) return glm::vec3(keys.back().y, keys.back().z, keys.back().w);
  // The two returns above leave only times strictly between the first and last key, so this finds
  // neither begin nor end and the key before it exists. For keys at 0 and 2 and a time of 0.5, w
  // is 0.25.
  auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const glm::vec4& k) { return t < k.x; });
  const glm::vec4& b = *after;
  const glm::vec4& a = *(after - 1);
  const float w = (time - a.x) / (b.x - a.x);
  return glm::mix(glm::vec3(a.y, a.z, a.w), glm::vec3(b.y, b.z, b.w), w);
}

}  // namespace engine::anim

namespace engine {

void FieldCodec<std::shared_ptr<const AnimationClip>>::load(std::shared_ptr<const AnimationClip>& out, const json& j,
                                                            LoadContext& ctx) {
  // Built in a local first, so a throw leaves the caller's clip as it was.
  auto compiled = anim::LoadDescribed<anim::ClipDesc, AnimationClip>(j, ctx, &anim::Compile);
  out = std::move(compiled);
}

json FieldCodec<std::shared_ptr<const AnimationClip>>::dump(const std::shared_ptr<const AnimationClip>& v) {
  if (!v) return nullptr;
  // A clip from a shared file is written back as that file's name, any other as its own
  // description.
  return v->sharedName.empty() ? v->source : json(v->sharedName);
}

void FieldCodec<std::shared_ptr<const AnimationClip>>::load(std::shared_ptr<const AnimationClip>& out,
                                                            const CookedJson::Value& v, LoadContext& ctx) {
  // A shared file's name is read as the file stands now.
  if (v.is_string()) return load(out, v.toJson(), ctx);
  thread_local KeptDescriptions<AnimationClip> kept;  // loads run on one thread; each its own
  out = kept.get(v, [&] {
    std::shared_ptr<const AnimationClip> built;
    load(built, v.toJson(), ctx);
    return built;
  });
}

namespace {
template <class J>
void loadClipList(AnimationClipList& out, const J& j, LoadContext& ctx) {
  std::vector<std::shared_ptr<const AnimationClip>> clips;
  FieldCodec<std::vector<std::shared_ptr<const AnimationClip>>>::load(clips, j, ctx);
  // GetClip returns the first match, so a second clip of the same name could not be reached. The
  // error names the later entry.
  for (size_t i = 0; i < clips.size(); ++i)
    for (size_t k = 0; k < i; ++k)
      if (clips[k]->name == clips[i]->name)
        throw FieldError{"entry " + std::to_string(i) + ": name: clip \"" + clips[i]->name + "\" is listed twice"};
  out.items = std::move(clips);
}
}  // namespace

void FieldCodec<AnimationClipList>::load(AnimationClipList& out, const json& j, LoadContext& ctx) {
  loadClipList(out, j, ctx);
}
void FieldCodec<AnimationClipList>::load(AnimationClipList& out, const CookedJson::Value& v, LoadContext& ctx) {
  loadClipList(out, v, ctx);
}

json FieldCodec<AnimationClipList>::dump(const AnimationClipList& v) {
  return FieldCodec<std::vector<std::shared_ptr<const AnimationClip>>>::dump(v.items);
}

std::shared_ptr<const AnimationClip> MakeAnimationClip(const json& description, std::string* error) {
  anim::NoReferences none;
  std::shared_ptr<const AnimationClip> out;
  try {
    FieldCodec<std::shared_ptr<const AnimationClip>>::load(out, description, none);
  } catch (FieldError& e) {
    // Callers may pass a null error pointer. Only FieldError is turned into a null result; other
    // exceptions pass through.
    if (error) *error = e.message;
    return nullptr;
  }
  return out;
}

}  // namespace engine
