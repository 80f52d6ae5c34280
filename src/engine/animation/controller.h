#pragma once
// Private to the animation module: the controller description as written in scene files and
// its validated, index-resolved form.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/raw_json.h"

namespace engine {

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

}  // namespace engine

KEL_ENUM_NAMES(engine::AnimatorConditionMode, {"If", engine::AnimatorConditionMode::If},
               {"IfNot", engine::AnimatorConditionMode::IfNot}, {"Greater", engine::AnimatorConditionMode::Greater},
               {"Less", engine::AnimatorConditionMode::Less}, {"Equals", engine::AnimatorConditionMode::Equals},
               {"NotEqual", engine::AnimatorConditionMode::NotEqual})

namespace engine::anim {

// --- The description, field for field as in the file.

struct ParameterDesc {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  RawJson defaultValue;  // "default": a number, or true/false for a Bool
  static void ReflectRecord(RecordBuilder<ParameterDesc>& r) {
    r.KEL_FIELD(name).KEL_FIELD(type).KEL_FIELD_AS("default", defaultValue);
  }
};

struct MotionDesc {
  std::string clip;
  float threshold = 0;
  static void ReflectRecord(RecordBuilder<MotionDesc>& r) { r.KEL_FIELD(clip).KEL_FIELD(threshold); }
};

struct BlendDesc {
  std::string parameter;
  std::vector<MotionDesc> motions;
  static void ReflectRecord(RecordBuilder<BlendDesc>& r) { r.KEL_FIELD(parameter).KEL_FIELD(motions); }
};

struct StateDesc {
  std::string name;
  std::string clip;
  float duration = 0;  // 0: the clip's length on the clip player, else 1 s
  bool loop = false;
  float speed = 1;
  BlendDesc blend;
  static void ReflectRecord(RecordBuilder<StateDesc>& r) {
    r.KEL_FIELD(name).KEL_FIELD(clip).KEL_FIELD(duration).KEL_FIELD(loop).KEL_FIELD(speed).KEL_FIELD(blend);
  }
};

struct ConditionDesc {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
  static void ReflectRecord(RecordBuilder<ConditionDesc>& r) {
    r.KEL_FIELD(parameter).KEL_FIELD(mode).KEL_FIELD(threshold);
  }
};

inline constexpr const char* kAnyState = "*";

struct TransitionDesc {
  std::string from = kAnyState;
  std::string to;
  std::vector<ConditionDesc> conditions;
  bool hasExitTime = false;
  float exitTime = 1;  // normalized time of the source state
  float duration = 0;  // seconds
  static void ReflectRecord(RecordBuilder<TransitionDesc>& r) {
    r.KEL_FIELD(from).KEL_FIELD(to).KEL_FIELD(conditions).KEL_FIELD(hasExitTime).KEL_FIELD(exitTime).KEL_FIELD(duration);
  }
};

struct ControllerDesc {
  std::vector<ParameterDesc> parameters;
  std::vector<StateDesc> states;
  std::vector<TransitionDesc> transitions;
  std::string defaultState;  // empty: the first state
  static void ReflectRecord(RecordBuilder<ControllerDesc>& r) {
    r.KEL_FIELD(parameters).KEL_FIELD(states).KEL_FIELD(transitions).KEL_FIELD(defaultState);
  }
};

// --- The validated form.

struct Parameter {
  std::string name;
  int id = 0;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float f = 0;
  int i = 0;
  bool b = false;
};

struct Motion {
  std::string clip;
  float threshold;
};

struct State {
  std::string name;
  int id = 0;
  std::string clip;
  float duration = 0;
  bool loop = false;
  float speed = 1;
  int blendParameter = -1;
  std::vector<Motion> motions;  // by increasing threshold
};

struct Condition {
  int parameter;
  AnimatorConditionMode mode;
  float threshold;
};

struct Transition {
  int from;  // -1: any state
  int to;
  std::vector<Condition> conditions;
  bool hasExitTime;
  float exitTime;
  float duration;
};

// Throws FieldError naming the field at fault.
AnimatorController Compile(const ControllerDesc& desc);

// 1-D blend: the two motions around `value` share the weight linearly; outside the thresholds
// the nearest motion has it all.
std::vector<std::pair<std::string, float>> BlendWeights(const State& state, float value);

}  // namespace engine::anim

namespace engine {

struct AnimatorController {
  std::vector<anim::Parameter> parameters;
  std::vector<anim::State> states;
  std::vector<anim::Transition> transitions;
  int defaultState = 0;
  json source;             // the description as written, for writing the scene back
  std::string sharedName;  // set when it came from a shared file
};

}  // namespace engine
