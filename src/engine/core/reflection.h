#pragma once
// Reflection: every component type declares its scene fields and its operations callable by name.
// Scene files, buttons, calls scheduled by name and clip events all go through this one table.
//
//   class door : public engine::Component {
//     KEL_COMPONENT(door, engine::Component);
//    public:
//     bool opened = false;
//     void opendoor();
//   };
//   // door.cpp
//   KEL_DEFINE_TYPE(door)
//   void door::Reflect(engine::TypeBuilder<door>& r) { r.KEL_FIELD(opened).KEL_METHOD(opendoor); }
//
// A field or operation takes its scene name from the member (KEL_FIELD, KEL_METHOD).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/cooked_json.h"

namespace engine {

class Component;
class LoadContext;
class Node;
using json = nlohmann::json;

enum class ArgKind { None, Int, String };

struct MethodArg {
  ArgKind kind = ArgKind::None;
  int i = 0;
  std::string s;
};

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const json&, LoadContext&)> load;
  // The same from a cooked scene file's value, read in place.
  std::function<void(Component&, const CookedJson::Value&, LoadContext&)> loadCooked;
  std::function<json(const Component&)> dump;
  // For the scene writer: whether the file's value reads as what `blank` (a new component of the
  // type) holds, pruning the keys of records inside it that read as a new record's.
  std::function<bool(nlohmann::ordered_json& given, const Component& blank)> readsAsBlank;
};

// What a scene must give a field before its component may run. Code that indexes a list by level
// or step, or calls through a reference without testing it, declares the field's need next to the
// field; the loader then refuses a scene that falls short (naming file, object and field) rather
// than letting the game read past a list's end or through nothing.
struct FieldNeed {
  size_t entries = 0;   // a list: at least this many entries
  bool set = false;     // a reference, or every entry of a list of references, names something
  size_t children = 0;  // the object (or each object) referred to has at least this many children
};

struct NeedInfo {
  std::string field;
  // Empty when the component's value meets the need, otherwise what is missing.
  std::function<std::string(const Component&)> check;
};

// For the need checks below, without the object model's headers.
size_t ChildCountOf(const Node* object);
const Node* NodeOf(const Component* component);
inline const Node* NodeOf(const Node* object) { return object; }

template <class M>
std::string CheckNeed(const M& value, const FieldNeed& need) {
  if constexpr (std::is_pointer_v<M>) {
    if (need.set && !value) return "names nothing";
    if (need.children && value && ChildCountOf(NodeOf(value)) < need.children)
      return "refers to an object with fewer than " + std::to_string(need.children) + " children";
    return "";
  } else {
    static_assert(
        requires {
          value.size();
          value[0];
        },
        "a need is declared on a reference or a list");
    if (value.size() < need.entries)
      return "needs at least " + std::to_string(need.entries) + " entries, has " + std::to_string(value.size());
    if constexpr (std::is_pointer_v<std::decay_t<decltype(value[0])>>) {
      for (size_t i = 0; i < value.size(); ++i) {
        std::string missing = CheckNeed(value[i], need);
        if (!missing.empty()) return "entry " + std::to_string(i) + " " + missing;
      }
    }
    return "";
  }
}

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const MethodArg&)> call;
};

class TypeInfo {
 public:
  std::string name;
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<NeedInfo> needs;
  unsigned framePhases = ~0u;  // PhaseBit of each per-frame moment it overrides; all if unknown

  // Both search the base types too, nearest first.
  const FieldInfo* field(std::string_view fieldName) const;
  const MethodInfo* method(std::string_view methodName) const;
  bool isA(const TypeInfo& other) const;
  // What field() finds for each name, in the order of the names: a cooked entry's keys come in
  // that order, so a load walks the two side by side instead of searching for each key.
  const std::vector<const FieldInfo*>& fieldsByName() const;

 private:
  mutable std::vector<const FieldInfo*> byName_;  // made at the first load of the type
  mutable bool byNameMade_ = false;
};

class TypeRegistry {
 public:
  static TypeRegistry& instance();
  void add(const TypeInfo* info);
  const TypeInfo* find(std::string_view name) const;
  std::vector<const TypeInfo*> all() const { return types_; }

 private:
  std::vector<const TypeInfo*> types_;
  // By name, the first registered of each: a scene load looks up every component's type.
  std::unordered_map<std::string_view, const TypeInfo*> byName_;
};

// The type a scene file's component entry ({"type": "Name", ...}) names, if a scene may place one;
// otherwise null, with the key at fault and why in `fault` (key first, then the message).
template <class Json>
const TypeInfo* PlaceableTypeOf(const Json& entry, std::pair<std::string, std::string>& fault) {
  static const std::string kTypeKey = "type";  // a key of the map's own kind: no text made per lookup
  const auto typeAt = entry.is_object() ? entry.find(kTypeKey) : entry.end();
  if (!entry.is_object() || typeAt == entry.end() || !typeAt->is_string()) {
    fault = {"components", "each component needs a \"type\""};
    return nullptr;
  }
  const std::string& typeName = typeAt->template get_ref<const std::string&>();
  const TypeInfo* type = TypeRegistry::instance().find(typeName);
  if (!type)
    fault = {"type", "unknown component type \"" + typeName + "\""};
  else if (!type->create)
    fault = {"type", "component type \"" + typeName + "\" cannot be placed in a scene"};
  else
    return type;
  return nullptr;
}

}  // namespace engine

#include "engine/core/field_codec.h"

namespace engine {

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // `get` reaches the member from the object (see KEL_FIELD).
  template <class Get>
  TypeBuilder& field(const char* fieldName, Get get) {
    using M = std::remove_cvref_t<decltype(get(std::declval<T&>()))>;
    info_.fields.push_back(FieldInfo{
        fieldName,
        [get](Component& c, const json& j, LoadContext& ctx) { FieldCodec<M>::load(get(static_cast<T&>(c)), j, ctx); },
        [get](Component& c, const CookedJson::Value& v, LoadContext& ctx) { LoadField(get(static_cast<T&>(c)), v, ctx); },
        [get](const Component& c) { return FieldCodec<M>::dump(get(static_cast<const T&>(c))); },
        [get](nlohmann::ordered_json& given, const Component& blank) {
          return ReadsAsBlank<M>(given, get(static_cast<const T&>(blank)));
        }});
    return *this;
  }

  // Declares what the scene must give a field (see FieldNeed); KEL_NEEDS names it as its member.
  template <class C, class M>
  TypeBuilder& needs(const char* fieldName, M C::*member, FieldNeed need) {
    info_.needs.push_back(NeedInfo{
        fieldName, [member, need](const Component& c) { return CheckNeed(static_cast<const T&>(c).*member, need); }});
    return *this;
  }

  // A need no FieldNeed says (what records in a list must hold, say): `check` returns what is
  // missing, or nothing.
  template <class Check>
  TypeBuilder& needs(const char* fieldName, Check check) {
    info_.needs.push_back(NeedInfo{fieldName, [check](const Component& c) { return check(static_cast<const T&>(c)); }});
    return *this;
  }

  template <class C>
  TypeBuilder& method(const char* methodName, void (C::*fn)()) {
    info_.methods.push_back(
        MethodInfo{methodName, ArgKind::None, [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }
  template <class C>
  TypeBuilder& method(const char* methodName, void (C::*fn)(int)) {
    info_.methods.push_back(MethodInfo{methodName, ArgKind::Int,
                                       [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(a.i); }});
    return *this;
  }
  template <class C>
  TypeBuilder& method(const char* methodName, void (C::*fn)(std::string)) {
    info_.methods.push_back(MethodInfo{methodName, ArgKind::String,
                                       [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(a.s); }});
    return *this;
  }
  template <class C>
  TypeBuilder& method(const char* methodName, void (C::*fn)(const std::string&)) {
    info_.methods.push_back(MethodInfo{methodName, ArgKind::String,
                                       [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(a.s); }});
    return *this;
  }

 private:
  TypeInfo& info_;
};

template <class T>
const TypeInfo* BuildType(const char* typeName, const TypeInfo* base) {
  auto* info = new TypeInfo;  // lives for the whole run, like the class itself
  info->name = typeName;
  info->base = base;
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    info->create = [] { return std::unique_ptr<Component>(new T()); };
  }
  info->framePhases = FramePhasesOf(static_cast<const T*>(nullptr));  // declared in component.h
  TypeBuilder<T> builder(*info);
  T::Reflect(builder);
  TypeRegistry::instance().add(info);
  return info;
}

}  // namespace engine

// Inside the class body: declares the type's identity and its reflection hook.
#define KEL_COMPONENT(T, BASE)                                             \
 public:                                                                   \
  using Self = T;                                                          \
  using Super = BASE;                                                      \
  static const ::engine::TypeInfo& StaticType();                           \
  const ::engine::TypeInfo& type() const override { return StaticType(); } \
  static void Reflect(::engine::TypeBuilder<T>& r);                        \
                                                                           \
 private:

// In the .cpp: defines the type's identity; the first use registers it by name.
#define KEL_DEFINE_TYPE(T)                                                                       \
  const ::engine::TypeInfo& T::StaticType() {                                                    \
    static const ::engine::TypeInfo* info = ::engine::BuildType<T>(#T, &T::Super::StaticType()); \
    return *info;                                                                                \
  }

// In Reflect (KEL_FIELD is in field_codec.h): the operation named as its member function,
// r.KEL_METHOD(opendoor).
#define KEL_METHOD(function) method(#function, &Self::function)
// What the scene must give a field, named as its member: r.KEL_NEEDS(TPS, {.entries = 3, .set = true}).
#define KEL_NEEDS(member, ...) needs(#member, &Self::member, __VA_ARGS__)
