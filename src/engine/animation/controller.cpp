/*
 * Compiles a written animator controller into a form that refers to parameters and states by
 * index, and computes the clip weights of a blend. Compile works through parameters, states and
 * transitions in that order, because each stage looks up names in the lists built before it. The
 * first bad field throws a FieldError whose text leads to the entry at fault. The codecs bring
 * JSON and cooked values to the same Compile, and MakeAnimatorController offers it to callers that
 * want a null result instead of an exception.
 */
#include "engine/animation/controller.h"

#include <cmath>

#include "engine/animation/description_file.h"
#include "engine/core/clean_text.h"
#include "engine/core/kept_descriptions.h"

namespace engine::anim {
namespace {

// A test for below zero alone would let NaN through, so finiteness is checked in both modes.
void requireFinite(float v, bool allowNegative, const std::string& where) {
  if (!std::isfinite(v) || (!allowNegative && v < 0))
    fail(where, allowNegative ? "expected a finite number" : "expected a number of 0 or more");
}

// Includes the article, because compileCondition puts the result straight into a sentence.
const char* typeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Float: return "a Float";
    case AnimatorParameterType::Int: return "an Int";
    case AnimatorParameterType::Bool: return "a Bool";
  }
  return "an unknown type";
}

// Fills only the value field that belongs to the type. An absent default is null and counts as 0
// or false.
Parameter compileParameter(const ParameterDesc& d, const std::string& where) {
  if (d.name.empty()) fail(where + ": name", "a parameter needs a name");
  Parameter p;
  p.name = d.name;
  p.id = Animator::HashOf(d.name);
  p.type = d.type;
  const json& v = d.defaultValue.value;
  const std::string at = where + ": default";
  switch (d.type) {
    case AnimatorParameterType::Float:
      if (!v.is_null() && !v.is_number()) fail(at, "expected a number, got " + engine::QuoteValue(v));
      // The range is checked before the conversion, so an oversized number is reported with its
      // written value instead of being narrowed first.
      if (!v.is_null() && !FitsFloat(v)) fail(at, "number out of range: " + engine::QuoteValue(v));
      p.f = v.is_null() ? 0.f : v.get<float>();
      requireFinite(p.f, true, at);
      break;
    case AnimatorParameterType::Int:
      // Whole numbers written with a fraction, such as 2.0, are refused too, since JSON holds them
      // as floating point.
      if (!v.is_null() && !v.is_number_integer()) fail(at, "expected an integer, got " + engine::QuoteValue(v));
      if (!v.is_null() && !FitsInt32(v)) fail(at, "integer out of range: " + engine::QuoteValue(v));
      p.i = v.is_null() ? 0 : v.get<int>();
      break;
    case AnimatorParameterType::Bool:
      if (!v.is_null() && !v.is_boolean()) fail(at, "expected true or false, got " + engine::QuoteValue(v));
      p.b = !v.is_null() && v.get<bool>();
      break;
    default: fail(where + ": type", "unknown parameter type");
  }
  return p;
}

// Gives an index rather than a pointer, so the result stays valid when the vector grows or the
// finished controller is moved. -1 means not found.
int findParameter(const std::vector<Parameter>& params, const std::string& name) {
  for (size_t i = 0; i < params.size(); ++i)
    if (params[i].name == name) return static_cast<int>(i);
  return -1;
}

int findState(const std::vector<State>& states, const std::string& name) {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

// Expects the complete parameter list, because the blend parameter is stored as an index into it.
State compileState(const StateDesc& d, const std::vector<Parameter>& params, const std::string& where) {
  if (d.name.empty()) fail(where + ": name", "a state needs a name");
  requireFinite(d.duration, false, where + ": duration");
  // A speed of 0 is accepted; only negative or non-finite ones are refused.
  requireFinite(d.speed, false, where + ": speed");
  State s;
  s.name = d.name;
  s.id = Animator::HashOf(d.name);
  s.clip = d.clip;
  s.duration = d.duration;
  s.loop = d.loop;
  s.speed = d.speed;
  const std::string blendAt = where + ": blend";
  // No blend parameter means a plain state with a single clip. Motions without a parameter are an
  // error rather than being dropped silently.
  if (d.blend.parameter.empty()) {
    if (!d.blend.motions.empty()) fail(blendAt + ": parameter", "a blend needs the parameter it blends by");
    return s;
  }
  s.blendParameter = findParameter(params, d.blend.parameter);
  if (s.blendParameter < 0) fail(blendAt + ": parameter", "no parameter \"" + d.blend.parameter + "\"");
  // The cast is sound only after the test for a negative index above.
  if (params[static_cast<size_t>(s.blendParameter)].type == AnimatorParameterType::Bool)
    fail(blendAt + ": parameter", "\"" + d.blend.parameter + "\" is a Bool; a blend needs a Float or an Int");
  if (d.blend.motions.empty()) fail(blendAt + ": motions", "a blend needs at least one motion");
  for (size_t i = 0; i < d.blend.motions.size(); ++i) {
    const MotionDesc& m = d.blend.motions[i];
    const std::string at = blendAt + ": " + entry("motions", i);
    if (m.clip.empty()) fail(at + ": clip", "a motion needs a clip name");
    requireFinite(m.threshold, true, at + ": threshold");
    // BlendWeights divides by the gap between neighbouring thresholds, so equal ones must not
    // pass. Thresholds 0, 2, 5 are accepted; 0, 2, 2 are refused at the third motion.
    if (i > 0 && m.threshold <= d.blend.motions[i - 1].threshold) fail(at + ": threshold", "thresholds must increase");
    s.motions.push_back({m.clip, m.threshold});
  }
  return s;
}

// Stores the parameter as an index and checks that the mode suits its type, so a mismatch is found
// at load and not when the condition is evaluated.
Condition compileCondition(const ConditionDesc& d, const std::vector<Parameter>& params, const std::string& where) {
  const int p = findParameter(params, d.parameter);
  if (p < 0) fail(where + ": parameter", "no parameter \"" + d.parameter + "\"");
  // Checked for every mode, including If and IfNot, which concern a Bool.
  requireFinite(d.threshold, true, where + ": threshold");
  const AnimatorParameterType type = params[static_cast<size_t>(p)].type;
  bool fits = false;
  const char* needs = "";
  switch (d.mode) {
    case AnimatorConditionMode::If:
    case AnimatorConditionMode::IfNot:
      fits = type == AnimatorParameterType::Bool;
      needs = "a Bool";
      break;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
      // Anything but a Bool has an order, so Float and Int both fit.
      fits = type != AnimatorParameterType::Bool;
      needs = "a Float or an Int";
      break;
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEqual:
      // Exact comparison of floats would hang on rounding; an Int says what is meant.
      fits = type == AnimatorParameterType::Int;
      needs = "an Int";
      break;
    // The mode may hold a value outside the enumeration; without this case it would reach the
    // message below with an empty "needs".
    default: fail(where + ": mode", "unknown condition mode");
  }
  if (!fits)
    fail(where + ": mode", std::string(FieldCodec<AnimatorConditionMode>::dump(d.mode).get<std::string>()) + " needs " +
                               needs + " parameter; \"" + d.parameter + "\" is " + typeName(type));
  return {p, d.mode, d.threshold};
}

// Resolves state names to indices, so all states must be compiled first. A transition from a state
// to itself is accepted.
Transition compileTransition(const TransitionDesc& d, const std::vector<State>& states,
                             const std::vector<Parameter>& params, const std::string& where) {
  // Both ends start at -1. For from, that value remains when the description names any state; to
  // must be replaced by a real index.
  Transition t{-1, -1, {}, d.hasExitTime, d.exitTime, d.duration};
  if (d.from != kAnyState) {
    t.from = findState(states, d.from);
    // findState also returns -1 for an unknown name, so without this throw a misspelt state would
    // turn into a transition from any state.
    if (t.from < 0) fail(where + ": from", "no state \"" + d.from + "\"");
  }
  t.to = findState(states, d.to);
  if (t.to < 0) fail(where + ": to", "no state \"" + d.to + "\"");
  for (size_t i = 0; i < d.conditions.size(); ++i)
    t.conditions.push_back(compileCondition(d.conditions[i], params, where + ": " + entry("conditions", i)));
  // Exit time is checked even when hasExitTime is false, so a bad number is reported although the
  // transition does not use it.
  requireFinite(d.exitTime, false, where + ": exitTime");
  requireFinite(d.duration, false, where + ": duration");
  // By now a negative from can only mean any state, as unknown names have thrown above.
  if (t.from < 0 && d.hasExitTime) fail(where + ": hasExitTime", "a transition from any state has no exit time");
  if (!d.hasExitTime && d.conditions.empty())
    fail(where + ": conditions", "a transition needs conditions or an exit time, or it would fire at once");
  return t;
}

}  // namespace

// Returns a controller whose stored indices refer to its own vectors, so parameters or states must
// not be reordered or removed afterwards.
AnimatorController Compile(const ControllerDesc& desc) {
  AnimatorController c;
  for (size_t i = 0; i < desc.parameters.size(); ++i) {
    const std::string at = entry("parameters", i);
    Parameter p = compileParameter(desc.parameters[i], at);
    for (const Parameter& other : c.parameters) {
      // Equal names also hash alike, so the name test comes first to give the plainer message. The
      // hash test is needed because two different names with one id could not be told apart by id.
      if (other.name == p.name) fail(at + ": name", "\"" + p.name + "\" is used twice");
      if (other.id == p.id) fail(at + ": name", "\"" + p.name + "\" and \"" + other.name + "\" hash alike; rename one");
    }
    c.parameters.push_back(std::move(p));
  }
  if (desc.states.empty()) fail("states", "a controller needs at least one state");
  for (size_t i = 0; i < desc.states.size(); ++i) {
    const std::string at = entry("states", i);
    State s = compileState(desc.states[i], c.parameters, at);
    // States are compared only with states, so a state and a parameter may share a name.
    for (const State& other : c.states) {
      if (other.name == s.name) fail(at + ": name", "\"" + s.name + "\" is used twice");
      if (other.id == s.id) fail(at + ": name", "\"" + s.name + "\" and \"" + other.name + "\" hash alike; rename one");
    }
    c.states.push_back(std::move(s));
  }
  for (size_t i = 0; i < desc.transitions.size(); ++i)
    c.transitions.push_back(compileTransition(desc.transitions[i], c.states, c.parameters, entry("transitions", i)));
  // An empty name keeps the default that AnimatorController itself starts with.
  if (!desc.defaultState.empty()) {
    c.defaultState = findState(c.states, desc.defaultState);
    if (c.defaultState < 0) fail("defaultState", "no state \"" + desc.defaultState + "\"");
  }
  return c;
}

// Returns one entry per motion in the state's order, zero weights included, and the weights add up
// to 1. A clip used by two motions appears twice. A state without motions gives an empty list.
std::vector<std::pair<std::string, float>> BlendWeights(const State& state, float value) {
  std::vector<std::pair<std::string, float>> out;
  for (const Motion& m : state.motions) out.push_back({m.clip, 0.f});
  if (out.empty()) return out;
  const auto& ms = state.motions;
  // Values outside the thresholds give the end motion full weight. A single motion is covered here
  // as well, since its threshold is both first and last.
  if (value <= ms.front().threshold) {
    out.front().second = 1;
  } else if (value >= ms.back().threshold) {
    out.back().second = 1;
  } else {
    for (size_t i = 0; i + 1 < ms.size(); ++i) {
      // Finds the first interval whose upper threshold is not below the value. With thresholds 0,
      // 2, 5 and a value of 3, the interval from 2 to 5 is taken, w is 1/3 and the weights are 0,
      // 2/3 and 1/3. A value of exactly 2 ends in the first interval with w at 1, so the second
      // motion gets everything.
      if (value > ms[i + 1].threshold) continue;
      const float w = (value - ms[i].threshold) / (ms[i + 1].threshold - ms[i].threshold);
      out[i].second = 1 - w;
      out[i + 1].second = w;
      break;
    }
  }
  return out;
}

}  // namespace engine::anim

namespace engine {

void FieldCodec<std::shared_ptr<const AnimatorController>>::load(std::shared_ptr<const AnimatorController>& out,
                                                                 const json& j, LoadContext& ctx) {
  // Null is a valid value here and means no controller, so it is handled before a description is
  // expected.
  if (j.is_null()) {
    out = nullptr;
    return;
  }
  // Kept in a local until it has succeeded, so a failed load does not disturb the controller
  // already in out.
  auto compiled = anim::LoadDescribed<anim::ControllerDesc, AnimatorController>(j, ctx, &anim::Compile);
  out = std::move(compiled);
}

void FieldCodec<std::shared_ptr<const AnimatorController>>::load(std::shared_ptr<const AnimatorController>& out,
                                                                 const CookedJson::Value& v, LoadContext& ctx) {
  // Nothing, or a shared file's name (read as the file stands now), as a parsed value would be.
  if (v.is_null() || v.is_string()) return load(out, v.toJson(), ctx);
  thread_local KeptDescriptions<AnimatorController> kept;  // loads run on one thread; each its own
  // The builder converts the cooked value and calls the JSON overload, so both forms go through
  // the same checks.
  out = kept.get(v, [&] {
    std::shared_ptr<const AnimatorController> built;
    load(built, v.toJson(), ctx);
    return built;
  });
}

json FieldCodec<std::shared_ptr<const AnimatorController>>::dump(const std::shared_ptr<const AnimatorController>& v) {
  if (!v) return nullptr;
  // Writes back what was read: the shared file's name if there is one, otherwise the description.
  return v->sharedName.empty() ? v->source : json(v->sharedName);
}

// Null comes back both for a malformed description and for a null one; only the malformed one
// writes to error, so clear the string beforehand to tell them apart.
std::shared_ptr<const AnimatorController> MakeAnimatorController(const json& description, std::string* error) {
  anim::NoReferences none;
  std::shared_ptr<const AnimatorController> out;
  try {
    FieldCodec<std::shared_ptr<const AnimatorController>>::load(out, description, none);
  } catch (FieldError& e) {
    if (error) *error = e.message;
    return nullptr;
  }
  return out;
}

}  // namespace engine
