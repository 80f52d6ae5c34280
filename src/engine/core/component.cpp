/*
 * Holds the enabled switch and reflection shared by components, and forwards scheduling and
 * routine requests to the current Engine, which keeps the queues; an Engine must therefore exist
 * before those calls.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

const TypeInfo& Component::StaticType() {
  // Built on the first call and never freed, so returned references stay valid until the process
  // ends.
  static const TypeInfo* info = [] {
    auto* t = new TypeInfo;
    t->name = "Component";
    TypeBuilder<Component> builder(*t);
    Reflect(builder);
    TypeRegistry::instance().add(t);
    return t;
  }();
  return *info;
}

void Component::Reflect(TypeBuilder<Component>& r) { r.KEL_FIELD_AS("enabled", enabled_); }

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Set before calling the engine: callAwakeEnable reads the flag and would skip OnEnabled if it
  // were still false.
  enabled_ = enabled;
  // Outside the shown tree only the flag changes; onHierarchyActiveChanged acts on it once the
  // object is shown.
  if (!owner_ || !owner_->shownInTree() || destroyed_) return;
  Engine& e = *Engine::current();
  if (enabled)
    e.callAwakeEnable(*this);
  else
    e.callDisable(*this);
}

bool Component::isShownAndEnabled() const { return enabled_ && !destroyed_ && owner_ && owner_->shownInTree(); }

void Component::Schedule(const std::string& method, float delay) { Engine::current()->Schedule(this, method, delay); }
void Component::CancelScheduled() { Engine::current()->CancelScheduled(this); }
// Finds only calls scheduled by name, not those scheduled by member function.
bool Component::IsScheduled(const std::string& method) const { return Engine::current()->IsScheduled(this, method); }
bool Component::isScheduled(const CheckedCall& call) const { return Engine::current()->IsScheduled(this, call); }

void Component::scheduleCall(CheckedCall call, bool ownOperation, float delay) {
  // False when the header's dynamic_cast finds this object is not of the method's class.
  if (!ownOperation) {
    Log::Error("Trying to schedule an operation of another type on " + type().name + ": not scheduled.");
    return;
  }
  Engine::current()->Schedule(this, std::move(call), delay);
}
RoutineHandle Component::StartRoutine(Routine routine) {
  return Engine::current()->StartRoutine(this, std::move(routine));
}
void Component::StopRoutines() { Engine::current()->StopRoutines(this); }

}  // namespace engine
