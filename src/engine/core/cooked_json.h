#pragma once
// Scene and template files cooked at build time: the parsed document in a compact binary form
// that reads back several times faster than the JSON text parses, so the first load of a large
// scene does not pay for the text. The text stays the one source: a cooked file names the text
// it was made from (its length and hash), and a file that no longer fits is ignored.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace engine::CookedJson {

// The kinds of value, as the first byte of each value in the cooked form.
enum class Kind : uint8_t { Null, False, True, Integer, Unsigned, Float, String, Array, Object };

// A value read in place from cooked bytes that Open accepted, so nothing here checks the layout
// again. Scene loads build objects straight from these, without a document in between. It reads
// as much like a parsed JSON value as the field readers need (is_..., get<T>, size, iteration),
// so one reader serves both. Lists and objects are walked in order; objects' keys are sorted, but
// for "children", which comes last.
class Value {
 public:
  Value() = default;  // null
  explicit Value(const char* at) : at_(at) {}

  // False for the Value() that stands for a member an object does not have (that reads as null).
  bool exists() const { return at_ != nullptr; }
  Kind kind() const { return at_ ? static_cast<Kind>(*at_) : Kind::Null; }
  bool is_null() const { return kind() == Kind::Null; }
  bool is_boolean() const { return kind() == Kind::False || kind() == Kind::True; }
  bool is_number() const { return kind() == Kind::Integer || kind() == Kind::Unsigned || kind() == Kind::Float; }
  bool is_number_integer() const { return kind() == Kind::Integer || kind() == Kind::Unsigned; }
  bool is_number_unsigned() const { return kind() == Kind::Unsigned; }
  bool is_number_float() const { return kind() == Kind::Float; }
  bool is_string() const { return kind() == Kind::String; }
  bool is_array() const { return kind() == Kind::Array; }
  bool is_object() const { return kind() == Kind::Object; }

  // Numbers convert as a parsed value's do; a string gives its text; anything else a zero.
  template <class T>
  T get() const {
    if constexpr (std::is_same_v<T, std::string>) {
      return std::string(text());
    } else if constexpr (std::is_same_v<T, bool>) {
      return kind() == Kind::True;
    } else {
      switch (kind()) {
        case Kind::Integer: return static_cast<T>(word<int64_t>(1));
        case Kind::Unsigned: return static_cast<T>(word<uint64_t>(1));
        case Kind::Float: return static_cast<T>(word<double>(1));
        default: return T{};
      }
    }
  }
  std::string_view text() const {
    return is_string() ? std::string_view(at_ + 5, word<uint32_t>(1)) : std::string_view();
  }
  // Entries of a list or an object; 0 for null, 1 for any other value (as a parsed value counts).
  size_t size() const {
    if (is_array() || is_object()) return word<uint32_t>(1);
    return is_null() ? 0 : 1;
  }

  // The entries of a list, in order.
  class Iterator {
   public:
    Iterator(const char* at, uint32_t left) : at_(at), left_(left) {}
    Value operator*() const { return Value(at_); }
    Iterator& operator++() {
      at_ = Value(at_).after();
      --left_;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return left_ != other.left_; }

   private:
    const char* at_;
    uint32_t left_;
  };
  Iterator begin() const { return {is_array() ? at_ + kContainerHead : nullptr, is_array() ? word<uint32_t>(1) : 0}; }
  Iterator end() const { return {nullptr, 0}; }
  // The list entry at `index` (walked to: lists are read in order far more often).
  Value operator[](size_t index) const {
    Iterator it = begin();
    for (size_t i = 0; i < index; ++i) ++it;
    return *it;
  }

  // The members of an object, in key order (see Members below).
  class Members members() const;
  // The member named `key`; one that does not exist when the object has none (or this is no object).
  Value member(std::string_view key) const;

  // The value as a parsed document, for readers that take only those, and for error messages.
  nlohmann::json toJson() const;
  // Where the next value starts.
  const char* after() const;
  // The value's own cooked bytes: equal bytes, equal values.
  std::string_view bytes() const { return {at_, static_cast<size_t>(after() - at_)}; }

  static constexpr size_t kContainerHead = 1 + sizeof(uint32_t) + sizeof(uint64_t);  // tag, count, size

 private:
  template <class W>
  W word(size_t offset) const {
    W w;
    std::memcpy(&w, at_ + offset, sizeof w);
    return w;
  }
  const char* at_ = nullptr;
};

// One member of an object, and the members of one in order.
struct Member {
  std::string_view key;
  Value value;
};

class Members {
 public:
  class Iterator {
   public:
    Iterator(const char* at, uint32_t left) : at_(at), left_(left) {}
    Member operator*() const {
      uint32_t n;
      std::memcpy(&n, at_, sizeof n);
      return {std::string_view(at_ + 4, n), Value(at_ + 4 + n)};
    }
    Iterator& operator++() {
      at_ = (**this).value.after();
      --left_;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return left_ != other.left_; }

   private:
    const char* at_;
    uint32_t left_;
  };
  Members(const char* first, uint32_t count) : first_(first), count_(count) {}
  Iterator begin() const { return {first_, count_}; }
  Iterator end() const { return {nullptr, 0}; }

 private:
  const char* first_;
  uint32_t count_;
};

inline Members Value::members() const {
  if (!is_object()) return Members(nullptr, 0);
  uint32_t n;
  std::memcpy(&n, at_ + 1, sizeof n);
  return Members(at_ + kContainerHead, n);
}

inline const char* Value::after() const {
  switch (kind()) {
    case Kind::Null:
    case Kind::False:
    case Kind::True: return at_ + 1;
    case Kind::Integer:
    case Kind::Unsigned:
    case Kind::Float: return at_ + 9;
    case Kind::String: return at_ + 5 + word<uint32_t>(1);
    case Kind::Array:
    case Kind::Object: return at_ + kContainerHead + word<uint64_t>(5);
  }
  return at_ + 1;
}

// Cooked bytes checked whole, read in place.
struct Checked {
  bool ok = false;  // false when the bytes are no cooked form of the text
  Value root;       // points into the bytes handed to Open
  size_t nestingDepth = 0;
};

struct Document {
  std::shared_ptr<const nlohmann::json> doc;  // null when the bytes are no cooked form of the text
  size_t nestingDepth = 0;                    // as counted when it was cooked
};

// The hash a cooked file is keyed by (the same on every build and machine).
uint64_t TextHash(std::string_view text);

std::string Encode(const nlohmann::json& doc, size_t nestingDepth, std::string_view text);
// Checks bytes the way Decode does, without building anything: `root` reads them in place, for as
// long as `bytes` lives.
Checked Open(std::string_view bytes, std::string_view text);
// Refuses (null doc) bytes that were cooked from another text, by another format version, or that
// are damaged in any way; never reads past the end.
Document Decode(std::string_view bytes, std::string_view text);

// Where the build keeps the cooked form of a file under the asset root; empty for any other file.
std::filesystem::path CookedFileOf(const std::filesystem::path& sourceFile);

}  // namespace engine::CookedJson
