// The animator's typed parameters, by id.
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/animation/controller.h"
#include "engine/animation/smooth_damp.h"
#include "engine/animation/string_hash.h"

namespace engine {
namespace {
const char* typeWord(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Float: return "Float";
    case AnimatorParameterType::Int: return "Int";
    case AnimatorParameterType::Bool: return "Bool";
  }
  return "?";
}
}  // namespace

// Finds a parameter by id and insists on the wanted type. Each failure goes through report and
// gives -1, so callers only test the sign. `asked` is the public method's name, used in the
// message.
int Animator::paramIndex(int id, AnimatorParameterType wanted, const char* asked) const {
  if (!controller) {
    report(0, "no controller, so no parameter " + anim::DescribeHash(id));
    return -1;
  }
  const auto& params = controller->parameters;
  for (size_t i = 0; i < params.size(); ++i) {
    if (params[i].id != id) continue;
    if (params[i].type != wanted) {
      report(id, std::string(asked) + " on parameter \"" + params[i].name + "\", which is a " + typeWord(params[i].type));
      return -1;
    }
    return static_cast<int>(i);
  }
  report(id, std::string(asked) + ": no parameter " + anim::DescribeHash(id));
  return -1;
}

// Returns a copy because before the build there is no Param to refer to, only the controller's
// defaults. Needs a controller and a valid index, which a non-negative result of paramIndex
// guarantees.
Animator::Param Animator::paramValue(int index) const {
  if (built()) return params_[static_cast<size_t>(index)];
  const anim::Parameter& p = controller->parameters[static_cast<size_t>(index)];
  Param v;
  v.f = p.f;
  v.i = p.i;
  v.b = p.b;
  return v;
}

void Animator::SetBool(int id, bool value) {
  const int i = paramIndex(id, AnimatorParameterType::Bool, "SetBool");
  // The index comes from the controller, and ensureReady sizes params_ to match it. Writing
  // without that call could hit an empty list or one built for an earlier controller.
  if (i >= 0 && ensureReady()) params_[static_cast<size_t>(i)].b = value;
}

void Animator::SetInteger(int id, int value) {
  const int i = paramIndex(id, AnimatorParameterType::Int, "SetInteger");
  if (i >= 0 && ensureReady()) params_[static_cast<size_t>(i)].i = value;
}

void Animator::SetFloat(int id, float value) {
  const int i = paramIndex(id, AnimatorParameterType::Float, "SetFloat");
  if (i < 0 || !ensureReady()) return;
  // A stored NaN would make both Greater and Less conditions fail, whatever their threshold, so
  // the old value is kept instead.
  if (!std::isfinite(value)) {
    report(id, "SetFloat: refusing a value that is not a finite number for " + anim::DescribeHash(id));
    return;
  }
  Param& p = params_[static_cast<size_t>(i)];
  p.f = value;
  // Clears the damping velocity too, so a later damped call starts from rest at the new value.
  p.velocity = 0;
}

// Each call moves the stored value one time step towards the target, so the parameter changes only
// as long as the caller keeps calling.
void Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
  const int i = paramIndex(id, AnimatorParameterType::Float, "SetFloat");
  if (i < 0 || !ensureReady()) return;
  if (!std::isfinite(value) || !std::isfinite(dampTime) || !std::isfinite(deltaTime)) {
    report(id, "SetFloat: refusing a value that is not a finite number for " + anim::DescribeHash(id));
    return;
  }
  Param& p = params_[static_cast<size_t>(i)];
  // Without a damping time the value jumps to the target, just as the undamped SetFloat does.
  if (dampTime <= 0) {
    p.f = value;
    p.velocity = 0;
    return;
  }
  p.f = anim::SmoothDamp(p.f, value, p.velocity, dampTime, deltaTime);
}

// A failed lookup reads as false, the same as a parameter that is false; HasParameter tells a
// missing one apart. Reading does not build the animator.
bool Animator::GetBool(int id) const {
  const int i = paramIndex(id, AnimatorParameterType::Bool, "GetBool");
  return i >= 0 && paramValue(i).b;
}

int Animator::GetInteger(int id) const {
  const int i = paramIndex(id, AnimatorParameterType::Int, "GetInteger");
  return i >= 0 ? paramValue(i).i : 0;
}

float Animator::GetFloat(int id) const {
  const int i = paramIndex(id, AnimatorParameterType::Float, "GetFloat");
  return i >= 0 ? paramValue(i).f : 0.f;
}

// Matches any type and reports nothing, so it can probe for an optional parameter without using up
// the one error line for that id.
bool Animator::HasParameter(std::string_view name) const {
  if (!controller) return false;
  const int id = HashOf(name);
  for (const anim::Parameter& p : controller->parameters)
    if (p.id == id) return true;
  return false;
}

// Returns copies in the controller's order, so indices match the controller's own list; empty
// without a controller.
std::vector<AnimatorParameterInfo> Animator::parameters() const {
  std::vector<AnimatorParameterInfo> out;
  if (controller)
    for (const anim::Parameter& p : controller->parameters) out.push_back({p.name, p.id, p.type});
  return out;
}

}  // namespace engine
