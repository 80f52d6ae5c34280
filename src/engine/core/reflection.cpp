/*
 * Looks up fields, methods and base types along a TypeInfo's chain of bases, and finds registered
 * types by name in one process-wide list.
 */
#include "engine/core/reflection.h"

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
  // Starts at the type itself, so a field declared there hides a base's field of the same name.
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& f : t->fields)
      if (f.name == fieldName) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view methodName) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& m : t->methods)
      if (m.name == methodName) return &m;
  return nullptr;
}

bool TypeInfo::isA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

size_t ChildCountOf(const Node* object) { return object ? object->children().size() : 0; }
const Node* NodeOf(const Component* component) { return component ? &component->node() : nullptr; }

TypeRegistry& TypeRegistry::instance() {
  static TypeRegistry r;
  return r;
}

void TypeRegistry::add(const TypeInfo* info) { types_.push_back(info); }

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  // Scans in order of registration: of two types with one name, the first added is found.
  for (const TypeInfo* t : types_)
    if (t->name == name) return t;
  return nullptr;
}

}  // namespace engine
