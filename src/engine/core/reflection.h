#pragma once
// Reflection: every component type declares its scene fields and its operations callable by name.
// Scene files, buttons, scheduled calls and clip events all go through this one table.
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
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Component;
class LoadContext;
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
  std::function<json(const Component&)> dump;
};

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

  // Both search the base types too, nearest first.
  const FieldInfo* field(std::string_view fieldName) const;
  const MethodInfo* method(std::string_view methodName) const;
  bool isA(const TypeInfo& other) const;
};

class TypeRegistry {
 public:
  static TypeRegistry& instance();
  void add(const TypeInfo* info);
  const TypeInfo* find(std::string_view name) const;
  std::vector<const TypeInfo*> all() const { return types_; }

 private:
  std::vector<const TypeInfo*> types_;
};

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
        [get](const Component& c) { return FieldCodec<M>::dump(get(static_cast<const T&>(c))); }});
    return *this;
  }

  template <class C>
  TypeBuilder& method(const char* methodName, void (C::*fn)()) {
    info_.methods.push_back(MethodInfo{methodName, ArgKind::None,
                                       [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); }});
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
  TypeBuilder<T> builder(*info);
  T::Reflect(builder);
  TypeRegistry::instance().add(info);
  return info;
}

}  // namespace engine

// Inside the class body: declares the type's identity and its reflection hook.
#define KEL_COMPONENT(T, BASE)                                                      \
 public:                                                                            \
  using Self = T;                                                                   \
  using Super = BASE;                                                               \
  static const ::engine::TypeInfo& StaticType();                                    \
  const ::engine::TypeInfo& type() const override { return StaticType(); }          \
  static void Reflect(::engine::TypeBuilder<T>& r);                                 \
                                                                                    \
 private:

// In the .cpp: defines the type's identity; the first use registers it by name.
#define KEL_DEFINE_TYPE(T)                                                                      \
  const ::engine::TypeInfo& T::StaticType() {                                                   \
    static const ::engine::TypeInfo* info = ::engine::BuildType<T>(#T, &T::Super::StaticType()); \
    return *info;                                                                               \
  }

// In Reflect (KEL_FIELD is in field_codec.h): the operation named as its member function,
// r.KEL_METHOD(opendoor).
#define KEL_METHOD(function) method(#function, &Self::function)
