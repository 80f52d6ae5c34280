#pragma once
// How each kind of field is read from (and written back to) a scene file. Specialise FieldCodec
// for a new kind next to the type it reads (audio clips, sprites, ...).
#include <array>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/clean_text.h"
#include "engine/core/cooked_json.h"

namespace engine {

class Component;
class Node;
class TypeInfo;
using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

// A field that fails to load throws FieldError; the loader adds file, object path and field name.
struct FieldError {
  std::string message;
};

// What a field needs of the file being read: references are resolved once every object exists.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  virtual void deferObject(const std::string& path, std::function<void(Node*)> assign) = 0;
  // `path` may end in ":TypeName" to pick a component of that type (or a type derived from it).
  virtual void deferComponent(const std::string& path, const TypeInfo& wanted, std::function<void(Component*)> assign) = 0;
};

// Reads a value away from any scene, only to see what it holds: a reference is noted, never
// resolved (a reference that names something always differs from a new component's nothing).
class DetachedContext final : public LoadContext {
 public:
  void deferObject(const std::string&, std::function<void(Node*)>) override { referred = true; }
  void deferComponent(const std::string&, const TypeInfo&, std::function<void(Component*)>) override {
    referred = true;
  }
  bool referred = false;
};

json DumpObjectRef(const Node* object);
json DumpComponentRef(const Component* component);

// Enums are written by name when EnumNames<E> is specialised, as integers otherwise.
template <class E>
struct EnumNames {
  static constexpr bool known = false;
};

#define KEL_ENUM_NAMES(E, ...)                                                \
  template <>                                                                 \
  struct engine::EnumNames<E> {                                               \
    static constexpr bool known = true;                                       \
    static const std::vector<std::pair<const char*, E>>& names() {            \
      static const std::vector<std::pair<const char*, E>> table{__VA_ARGS__}; \
      return table;                                                           \
    }                                                                         \
  };

template <class T>
concept Record = requires {
  &T::ReflectRecord;
};

template <class T, class Enable = void>
struct FieldCodec;

template <class S>
class RecordBuilder;

// The readers below take a parsed value or a cooked one alike (J: json or CookedJson::Value); a
// reader of its own kind elsewhere that takes only parsed values is handed the cooked value as one.
inline std::string QuoteValue(const CookedJson::Value& value) { return QuoteValue(value.toJson()); }
static_assert(!std::is_convertible_v<CookedJson::Value, json>,
              "a cooked value reaches a parsed-only reader only through LoadField");

template <class J>
bool FitsInt32(const J& j) {
  if (j.is_number_unsigned()) return j.template get<unsigned long long>() <= 2147483647ULL;
  const long long v = j.template get<long long>();
  return v >= -2147483648LL && v <= 2147483647LL;
}

template <>
struct FieldCodec<int> {
  template <class J>
  static void load(int& out, const J& j, LoadContext&) {
    if (!j.is_number_integer()) throw FieldError{"expected an integer, got " + QuoteValue(j)};
    if (!FitsInt32(j)) throw FieldError{"integer out of range: " + QuoteValue(j)};
    out = j.template get<int>();
  }
  static json dump(int v) { return v; }
};

// A float field takes only what a float holds: past that the narrowing is undefined.
template <class J>
bool FitsFloat(const J& j) {
  return std::fabs(j.template get<double>()) <= 3.0e38;
}

template <>
struct FieldCodec<float> {
  template <class J>
  static void load(float& out, const J& j, LoadContext&) {
    if (!j.is_number()) throw FieldError{"expected a number, got " + QuoteValue(j)};
    if (!FitsFloat(j)) throw FieldError{"number out of range: " + QuoteValue(j)};
    out = j.template get<float>();
  }
  static json dump(float v) { return v; }
};

template <>
struct FieldCodec<bool> {
  template <class J>
  static void load(bool& out, const J& j, LoadContext&) {
    if (!j.is_boolean()) throw FieldError{"expected true or false, got " + QuoteValue(j)};
    out = j.template get<bool>();
  }
  static json dump(bool v) { return v; }
};

template <>
struct FieldCodec<std::string> {
  template <class J>
  static void load(std::string& out, const J& j, LoadContext&) {
    if (!j.is_string()) throw FieldError{"expected a text, got " + QuoteValue(j)};
    if constexpr (std::is_same_v<J, CookedJson::Value>)
      out.assign(j.text());
    else
      out = j.template get<std::string>();
  }
  static json dump(const std::string& v) { return v; }
};

template <int N, class V, class J>
void LoadVector(V& out, const J& j) {
  if (!j.is_array() || j.size() != N)
    throw FieldError{"expected " + std::to_string(N) + " numbers, got " + QuoteValue(j)};
  int i = 0;
  for (const auto& item : j) {
    if (!item.is_number()) throw FieldError{"expected numbers, got " + QuoteValue(j)};
    if (!FitsFloat(item)) throw FieldError{"number out of range: " + QuoteValue(j)};
    out[i++] = item.template get<float>();
  }
}

template <>
struct FieldCodec<glm::vec2> {
  template <class J>
  static void load(glm::vec2& out, const J& j, LoadContext&) {
    LoadVector<2>(out, j);
  }
  static json dump(const glm::vec2& v) { return json::array({v.x, v.y}); }
};
template <>
struct FieldCodec<glm::vec3> {
  template <class J>
  static void load(glm::vec3& out, const J& j, LoadContext&) {
    LoadVector<3>(out, j);
  }
  static json dump(const glm::vec3& v) { return json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldCodec<glm::vec4> {
  template <class J>
  static void load(glm::vec4& out, const J& j, LoadContext&) {
    LoadVector<4>(out, j);
  }
  static json dump(const glm::vec4& v) { return json::array({v.x, v.y, v.z, v.w}); }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  template <class J>
  static void load(E& out, const J& j, LoadContext&) {
    if (j.is_number_integer()) {
      // A named enum takes only its listed values: anything else would reach a switch that has
      // no case for it.
      if constexpr (EnumNames<E>::known) {
        for (auto& [name, value] : EnumNames<E>::names())
          if (j.template get<long long>() == static_cast<long long>(value)) {
            out = value;
            return;
          }
        throw FieldError{"value " + QuoteValue(j) + " is out of range"};
      } else {
        if (!FitsInt32(j)) throw FieldError{"value " + QuoteValue(j) + " is out of range"};
        out = static_cast<E>(j.template get<int>());
        return;
      }
    }
    if constexpr (EnumNames<E>::known) {
      if (j.is_string()) {
        for (auto& [name, value] : EnumNames<E>::names())
          if (j.template get<std::string>() == name) {
            out = value;
            return;
          }
        throw FieldError{"unknown value " + QuoteValue(j)};
      }
    }
    throw FieldError{"expected an enum value, got " + QuoteValue(j)};
  }
  static json dump(E v) {
    if constexpr (EnumNames<E>::known) {
      for (auto& [name, value] : EnumNames<E>::names())
        if (value == v) return name;
    }
    return static_cast<int>(v);
  }
};

template <>
struct FieldCodec<Node*> {
  template <class J>
  static void load(Node*& out, const J& j, LoadContext& ctx) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_string()) throw FieldError{"expected an object path, got " + QuoteValue(j)};
    ctx.deferObject(j.template get<std::string>(), [&out](Node* o) { out = o; });
  }
  static json dump(const Node* v) { return DumpObjectRef(v); }
};

template <class C>
struct FieldCodec<C*, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  template <class J>
  static void load(C*& out, const J& j, LoadContext& ctx) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_string()) throw FieldError{"expected a component path, got " + QuoteValue(j)};
    ctx.deferComponent(j.template get<std::string>(), C::StaticType(),
                       [&out](Component* c) { out = static_cast<C*>(c); });
  }
  static json dump(const C* v) { return DumpComponentRef(v); }
};

// Reads a field of any kind from a parsed or a cooked value: a reader that takes only parsed
// values gets the cooked one as a parsed value of its own.
template <class M, class J>
void LoadField(M& out, const J& j, LoadContext& ctx) {
  if constexpr (std::is_same_v<J, CookedJson::Value> &&
                !requires(M & m, const CookedJson::Value& v, LoadContext& c) { FieldCodec<M>::load(m, v, c); })
    FieldCodec<M>::load(out, j.toJson(), ctx);
  else
    FieldCodec<M>::load(out, j, ctx);
}

template <class E>
struct FieldCodec<std::vector<E>> {
  template <class J>
  static void load(std::vector<E>& out, const J& j, LoadContext& ctx) {
    if (!j.is_array()) throw FieldError{"expected a list, got " + QuoteValue(j)};
    out.clear();
    out.resize(j.size());  // sized first: deferred references keep pointers into the list
    size_t i = 0;
    for (const auto& item : j) {
      try {
        LoadField(out[i], item, ctx);
      } catch (FieldError& e) {
        throw FieldError{"entry " + std::to_string(i) + ": " + e.message};
      }
      ++i;
    }
  }
  static json dump(const std::vector<E>& v) {
    json a = json::array();
    for (auto& e : v) a.push_back(FieldCodec<E>::dump(e));
    return a;
  }
};

// In Reflect or ReflectRecord: the field named as its member, r.KEL_FIELD(speed). The scene name
// comes from the member, so the two cannot drift apart; KEL_FIELD_AS names the few whose scene
// name cannot be the member's (a C++ keyword, say).
#define KEL_FIELD(member) KEL_FIELD_AS(#member, member)
#define KEL_FIELD_AS(sceneName, member) \
  field(                                \
      sceneName, [](auto& kel_object) -> auto& { return kel_object.member; })

// Whether `given` reads as the value `blank` already holds (a reference never does), and the
// same pruning inside it: a record keeps only the keys whose values differ from a new record's.
template <class M>
bool ReadsAsBlank(ordered_json& given, const M& blank);

template <class M>
void TrimDefaults(ordered_json& given) {
  if constexpr (Record<M>) {
    if (!given.is_object()) return;
    M blank{};
    RecordBuilder<M> b(&blank, nullptr, nullptr, nullptr, &given);
    M::ReflectRecord(b);
  } else if constexpr (requires {
                         typename M::value_type;
                         requires std::same_as<M, std::vector<typename M::value_type>>;
                       }) {
    if (!given.is_array()) return;
    for (size_t i = 0; i < given.size(); ++i) {
      try {
        TrimDefaults<typename M::value_type>(given[i]);
      } catch (FieldError& e) {
        throw FieldError{"entry " + std::to_string(i) + ": " + e.message};
      }
    }
  }
}

template <class M>
bool ReadsAsBlank(ordered_json& given, const M& blank) {
  TrimDefaults<M>(given);
  M read = blank;
  DetachedContext ctx;
  FieldCodec<M>::load(read, json(given), ctx);
  return !ctx.referred && FieldCodec<M>::dump(read) == FieldCodec<M>::dump(blank);
}

// Plain records (a struct with a static ReflectRecord(RecordBuilder<S>&)) are JSON objects.
template <class S>
class RecordBuilder {
 public:
  RecordBuilder(S* target, const json* in, LoadContext* ctx, json* out, ordered_json* trim = nullptr)
      : target_(target), in_(in), ctx_(ctx), out_(out), trim_(trim) {}
  // `get` reaches the member from the record (see KEL_FIELD).
  template <class Get>
  RecordBuilder& field(const char* name, Get get) {
    using M = std::remove_cvref_t<decltype(get(std::declval<S&>()))>;
    if (trim_) {
      auto it = trim_->find(name);
      if (it != trim_->end()) {
        try {
          if (ReadsAsBlank<M>(*it, get(*target_))) trim_->erase(it);
        } catch (FieldError& e) {
          throw FieldError{std::string(name) + ": " + e.message};
        }
      }
    }
    if (in_) {
      auto it = in_->find(name);
      if (it != in_->end()) {
        try {
          FieldCodec<M>::load(get(*target_), *it, *ctx_);
        } catch (FieldError& e) {
          throw FieldError{std::string(name) + ": " + e.message};
        }
      }
    }
    if (cooked_) {
      const CookedJson::Value member = takeCooked(name);
      if (member.exists()) {
        try {
          LoadField(get(*target_), member, *ctx_);
        } catch (FieldError& e) {
          throw FieldError{std::string(name) + ": " + e.message};
        }
      }
    }
    if (out_) (*out_)[name] = FieldCodec<M>::dump(get(*target_));
    if (!gathered_) names_.push_back(name);
    return *this;
  }
  // Reads from a cooked object instead, in place (a scene's rows are read thousands of times).
  // Its members are gathered once, each field takes its own, and what is left over is unknown:
  // one walk over the bytes, not one per field. An object with more members than are gathered
  // is looked up in place instead.
  void readCooked(const CookedJson::Value* cooked) {
    cooked_ = cooked;
    if (cooked->size() > kGathered) return;
    for (const CookedJson::Member& m : cooked->members()) gatheredMembers_[gathered_++] = m;
  }
  // Throws for a member of the object that no field read.
  void refuseUnread() const {
    if (gathered_) {
      for (size_t i = 0; i < gathered_; ++i)
        if (!(taken_ >> i & 1)) throw FieldError{"unknown field \"" + std::string(gatheredMembers_[i].key) + "\""};
      return;
    }
    for (const CookedJson::Member& m : cooked_->members())
      if (!names(m.key)) throw FieldError{"unknown field \"" + std::string(m.key) + "\""};
  }
  bool names(std::string_view key) const {
    for (std::string_view n : names_)
      if (n == key) return true;
    return false;
  }

 private:
  S* target_;
  const json* in_;
  LoadContext* ctx_;
  json* out_;
  ordered_json* trim_;
  const CookedJson::Value* cooked_ = nullptr;
  std::vector<std::string_view> names_;  // the fields' names: string literals of ReflectRecord

  CookedJson::Value takeCooked(std::string_view name) {
    if (!gathered_) return cooked_->member(name);
    for (size_t i = 0; i < gathered_; ++i) {
      const std::string_view key = gatheredMembers_[i].key;
      if (key.size() == name.size() && key[0] == name[0] && key == name) {
        taken_ |= uint64_t{1} << i;
        return gatheredMembers_[i].value;
      }
    }
    return {};
  }
  static constexpr size_t kGathered = 64;  // the bits of taken_
  std::array<CookedJson::Member, kGathered> gatheredMembers_;
  size_t gathered_ = 0;
  uint64_t taken_ = 0;
};

template <class S>
struct FieldCodec<S, std::enable_if_t<Record<S>>> {
  static void load(S& out, const CookedJson::Value& j, LoadContext& ctx) {
    if (!j.is_object()) throw FieldError{"expected an object, got " + QuoteValue(j)};
    RecordBuilder<S> b(&out, nullptr, &ctx, nullptr);
    b.readCooked(&j);
    S::ReflectRecord(b);
    b.refuseUnread();
  }
  static void load(S& out, const json& j, LoadContext& ctx) {
    if (!j.is_object()) throw FieldError{"expected an object, got " + QuoteValue(j)};
    RecordBuilder<S> b(&out, &j, &ctx, nullptr);
    S::ReflectRecord(b);
    for (auto& [key, value] : j.items())
      if (!b.names(key)) throw FieldError{"unknown field \"" + key + "\""};
  }
  static json dump(const S& v) {
    json o = json::object();
    RecordBuilder<S> b(const_cast<S*>(&v), nullptr, nullptr, &o);
    S::ReflectRecord(b);
    return o;
  }
};

}  // namespace engine
