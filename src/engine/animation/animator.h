#pragma once
// The state controller: typed parameters, named states and the transitions between them. A state
// may name a clip, which it then plays on the object's clip player (`Animation`); without one the
// state is logical only — headless runs have no skeleton, and the desktop poses its primitive
// characters from the current state and the parameters.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"

namespace engine {

enum class AnimatorClock { Normal, InPhysicsStep };
enum class AnimatorParameterType { Float, Int, Bool };

// A controller description after validation: parameter names hashed, states and transitions
// resolved to indices. Immutable, so every animator built from the same file shares one.
struct AnimatorController;

// Builds a controller from its description (the "controller" object of a scene file).
// Null with `*error` naming the offending field when the description is malformed.
std::shared_ptr<const AnimatorController> MakeAnimatorController(const json& description, std::string* error);

template <>
struct FieldCodec<std::shared_ptr<const AnimatorController>> {
  static void load(std::shared_ptr<const AnimatorController>& out, const json& j, LoadContext& ctx);
  // A description written out is built once and shared (controllers never change once built).
  static void load(std::shared_ptr<const AnimatorController>& out, const CookedJson::Value& v, LoadContext& ctx);
  static json dump(const std::shared_ptr<const AnimatorController>& v);
};

struct AnimatorParameterInfo {
  std::string name;
  int id;
  AnimatorParameterType type;
};

class Animator : public Component {
  KEL_COMPONENT(Animator, Component)
 public:
  std::shared_ptr<const AnimatorController> controller;
  // InPhysicsStep steps in the fixed step, in time with the physics body it drives.
  AnimatorClock updateMode = AnimatorClock::Normal;
  bool drivesRootMotion = false;

  // The id of a parameter or state name; hash each name once and pass the id every frame.
  static int HashOf(std::string_view name);

  // Parameters. An unknown name or a type mismatch changes nothing and writes one error line
  // (once per animator and name, so a per-frame call does not flood the log).
  void SetBool(std::string_view name, bool value) { SetBool(HashOf(name), value); }
  void SetBool(int id, bool value);
  void SetInteger(std::string_view name, int value) { SetInteger(HashOf(name), value); }
  void SetInteger(int id, int value);
  void SetFloat(std::string_view name, float value) { SetFloat(HashOf(name), value); }
  void SetFloat(int id, float value);
  // Moves the parameter towards `value` as a critically damped spring that would settle in
  // about `dampTime` seconds; call once per frame with that frame's delta time.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    SetFloat(HashOf(name), value, dampTime, deltaTime);
  }
  void SetFloat(int id, float value, float dampTime, float deltaTime);
  bool GetBool(std::string_view name) const { return GetBool(HashOf(name)); }
  bool GetBool(int id) const;
  int GetInteger(std::string_view name) const { return GetInteger(HashOf(name)); }
  int GetInteger(int id) const;
  float GetFloat(std::string_view name) const { return GetFloat(HashOf(name)); }
  float GetFloat(int id) const;
  bool HasParameter(std::string_view name) const;
  std::vector<AnimatorParameterInfo> parameters() const;

  // States. Play switches at once; BlendTo blends over `seconds` of animation time
  // and the target becomes the current state exactly when they have passed. An unknown state
  // changes nothing and writes an error line.
  void Play(std::string_view state) { Play(HashOf(state)); }
  void Play(int stateId);
  void BlendTo(std::string_view state, float seconds) { BlendTo(HashOf(state), seconds); }
  void BlendTo(int stateId, float seconds);

  // During a transition the current state is still the one being left; nextStateName() is the target.
  std::string_view currentStateName() const;
  int currentStateHash() const;
  bool IsInState(std::string_view state) const { return currentStateHash() == HashOf(state) && hasState(); }
  bool isInTransition() const;
  std::string_view nextStateName() const;  // empty outside a transition
  float transitionProgress() const;        // 0 … 1, 0 outside a transition
  // Time in the current state divided by its length: 1 after one pass, 2.5 half-way through the third.
  float normalizedTime() const;
  // Weights of the current state's blended motions by its blend parameter (empty without a blend).
  std::vector<std::pair<std::string, float>> blendWeights() const;

  // The pose the animation puts the root at, read in OnRootMotion. Without skeletal clips the
  // animation carries no root displacement, so this is the transform's pose at that step.
  glm::vec3 rootPosition() const { return rootPosition_; }
  glm::quat rootRotation() const { return rootRotation_; }

  // One step of `dt` seconds of animation time; called by the AnimationSystem. `stamp` names the
  // step (frame or fixed step) so that a state change made earlier in that same step counts from it.
  void Step(float dt, double stamp);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  struct Param {
    float f = 0;
    int i = 0;
    bool b = false;
    float velocity = 0;  // of the damped float
  };
  void PlayReflected(const std::string& state) { Play(state); }
  bool built() const;  // runtime state matches `controller`
  bool ensureReady();
  Param paramValue(int index) const;  // the controller's default until the animator is built
  int current() const;
  int paramIndex(int id, AnimatorParameterType wanted, const char* asked) const;
  int stateIndex(int id) const;
  bool hasState() const { return current() >= 0; }
  void report(int id, const std::string& message) const;
  void enterState(int state);
  void startTransition(int to, float seconds);
  void finishTransition();
  void evaluateTransitions(double previousNormalized);
  bool conditionsHold(size_t transition) const;
  void driveClip(int state);
  double stateLength(int state) const;
  void markChange();
  void raiseRootMotion();

  const AnimatorController* built_ = nullptr;
  std::vector<Param> params_;
  int current_ = -1;
  bool clipPending_ = false;           // the default state's clip starts with the first step
  mutable std::vector<int> reported_;  // ids already complained about
  double currentTime_ = 0;
  int next_ = -1;
  double nextTime_ = 0;
  double transitionElapsed_ = 0;
  double transitionDuration_ = 0;
  bool hold_ = false;
  double lastStamp_ = -1;
  glm::vec3 rootPosition_{0};
  glm::quat rootRotation_{1, 0, 0, 0};
};

}  // namespace engine

KEL_ENUM_NAMES(engine::AnimatorClock, {"Normal", engine::AnimatorClock::Normal},
               {"InPhysicsStep", engine::AnimatorClock::InPhysicsStep})
KEL_ENUM_NAMES(engine::AnimatorParameterType, {"Float", engine::AnimatorParameterType::Float},
               {"Int", engine::AnimatorParameterType::Int}, {"Bool", engine::AnimatorParameterType::Bool})
