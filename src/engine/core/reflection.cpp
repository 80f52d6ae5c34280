/*
 * Answers lookups by name over the type tables that BuildType fills: a field or method is sought
 * from a type up through its bases, and a type through the one registry. The tables hand out
 * pointers into their own vectors, so a type's fields and methods must be complete before the
 * first lookup.
 */
#include "engine/core/reflection.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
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

// Built once and then reused, so a field added afterwards would be missing and could leave these
// pointers dangling. If a type and its base both declare "speed", field("speed") gives the derived
// entry, so the base's address differs and is skipped.
const std::vector<const FieldInfo*>& TypeInfo::fieldsByName() const {
  if (!byNameMade_) {
    for (const TypeInfo* t = this; t; t = t->base)
      for (const FieldInfo& f : t->fields)
        if (field(f.name) == &f) byName_.push_back(&f);  // the nearest of a repeated name
    std::sort(byName_.begin(), byName_.end(), [](const FieldInfo* a, const FieldInfo* b) { return a->name < b->name; });
    byNameMade_ = true;
  }
  return byName_;
}

// Compares addresses, not names; a type counts as its own kind.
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

// A repeated name still joins types_, but find() keeps returning the earlier type.
void TypeRegistry::add(const TypeInfo* info) {
  types_.push_back(info);
  byName_.try_emplace(info->name, info);  // the name lives as long as the type
}

// A type defined with KEL_DEFINE_TYPE is found only once its StaticType() has run.
const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

}  // namespace engine
