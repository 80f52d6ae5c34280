#include "engine/core/component.h"

#include "engine/core/engine.h"

namespace engine {

const TypeInfo& Component::StaticType() {
  static const TypeInfo* info = [] {
    auto* t = new TypeInfo;
    t->name = "Component";
    t->fields.push_back(FieldInfo{
        "enabled",
        [](Component& c, const json& j, LoadContext& ctx) { FieldCodec<bool>::load(c.enabled_, j, ctx); },
        [](const Component& c) { return json(c.enabled_); }});
    TypeRegistry::instance().add(t);
    return t;
  }();
  return *info;
}

void Component::Reflect(TypeBuilder<Component>&) {}

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!owner_ || !owner_->activeInHierarchy() || destroyed_) return;
  Engine& e = *Engine::current();
  if (enabled)
    e.callAwakeEnable(*this);
  else
    e.callDisable(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy(); }

void Component::Invoke(const std::string& method, float delay) { Engine::current()->Invoke(this, method, delay); }
void Component::CancelInvoke() { Engine::current()->CancelInvoke(this); }
bool Component::IsInvoking(const std::string& method) const { return Engine::current()->IsInvoking(this, method); }
RoutineHandle Component::StartCoroutine(Routine routine) { return Engine::current()->StartRoutine(this, std::move(routine)); }
void Component::StopAllCoroutines() { Engine::current()->StopRoutines(this); }

}  // namespace engine
