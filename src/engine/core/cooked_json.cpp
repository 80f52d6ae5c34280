#include "engine/core/cooked_json.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/core/resources.h"

namespace engine::CookedJson {
namespace {

using json = nlohmann::json;

// The cooked form is written and read by one build on one machine, so numbers are in the host's
// byte order. A change of layout changes the magic.
constexpr char kMagic[8] = {'K', 'E', 'L', 'C', 'O', 'O', 'K', '4'};
// The key an object's members end with (see below).
constexpr std::string_view kLastKey = "children";
// Past this a cooked file is damaged: the cook refuses documents nested this deep.
constexpr size_t kDeepest = 160;

// Lists and objects carry the size of their contents: a reader checks that each holds just what
// it says. An object's members are in the order of their keys, but for "children", written last:
// a scene object's own keys then come before its children, so a load reads the file from start to
// end instead of skipping each object's subtree to reach its name and returning to it after. One thread reads the whole file: handing subtrees to other threads made a first load
// slower, not faster (nearly all of the work is allocating the document, and the threads' heaps
// contend), about 6.7 ms against 3.8 ms for the main game.

enum Tag : uint8_t { kNull, kFalse, kTrue, kInteger, kUnsigned, kFloat, kString, kArray, kObject };

template <class T>
void put(std::string& out, T value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  out.append(bytes, sizeof(T));
}

template <class T>
void putAt(std::string& out, size_t at, T value) {
  std::memcpy(out.data() + at, &value, sizeof(T));
}

void putText(std::string& out, std::string_view s) {
  put<uint32_t>(out, static_cast<uint32_t>(s.size()));
  out += s;
}

void encode(std::string& out, const json& v);

// A list's or an object's count, then the size of what follows, filled in once it is written.
template <class Items>
void encodeContainer(std::string& out, Tag tag, size_t count, Items&& items) {
  out += static_cast<char>(tag);
  put<uint32_t>(out, static_cast<uint32_t>(count));
  const size_t sizeAt = out.size();
  put<uint64_t>(out, 0);
  items();
  putAt<uint64_t>(out, sizeAt, out.size() - sizeAt - sizeof(uint64_t));
}

void encode(std::string& out, const json& v) {
  switch (v.type()) {
    case json::value_t::null: out += static_cast<char>(kNull); return;
    case json::value_t::boolean: out += static_cast<char>(v.get<bool>() ? kTrue : kFalse); return;
    case json::value_t::number_integer:
      out += static_cast<char>(kInteger);
      put<int64_t>(out, v.get<int64_t>());
      return;
    case json::value_t::number_unsigned:
      out += static_cast<char>(kUnsigned);
      put<uint64_t>(out, v.get<uint64_t>());
      return;
    case json::value_t::number_float:
      out += static_cast<char>(kFloat);
      put<double>(out, v.get<double>());
      return;
    case json::value_t::string:
      out += static_cast<char>(kString);
      putText(out, v.get_ref<const std::string&>());
      return;
    case json::value_t::array:
      encodeContainer(out, kArray, v.size(), [&] {
        for (const json& item : v) encode(out, item);
      });
      return;
    case json::value_t::object:
      encodeContainer(out, kObject, v.size(), [&] {
        for (const auto& [key, item] : v.items()) {
          if (key == kLastKey) continue;
          putText(out, key);
          encode(out, item);
        }
        if (auto last = v.find(kLastKey); last != v.end()) {
          putText(out, kLastKey);
          encode(out, *last);
        }
      });
      return;
    case json::value_t::binary:
    case json::value_t::discarded: break;
  }
  // Text never parses into these.
  throw std::invalid_argument("a JSON value of a kind text cannot hold");
}

// Walks cooked bytes once, checking every value: what it accepts, Value reads without checks.
class Checker {
 public:
  explicit Checker(std::string_view bytes) : bytes_(bytes) {}

  bool ok() const { return ok_; }
  bool atEnd() const { return at_ == bytes_.size(); }
  void seek(size_t offset) { at_ = offset; }

  template <class T>
  T take() {
    T value{};
    if (!need(sizeof(T))) return value;
    std::memcpy(&value, bytes_.data() + at_, sizeof(T));
    at_ += sizeof(T);
    return value;
  }

  void value(size_t depth) {
    if (depth > kDeepest) ok_ = false;
    const uint8_t tag = ok_ ? take<uint8_t>() : uint8_t{kNull};
    if (!ok_) return;
    switch (tag) {
      case kNull:
      case kFalse:
      case kTrue: return;
      case kInteger: take<int64_t>(); return;
      case kUnsigned: take<uint64_t>(); return;
      case kFloat:
        // Text never holds an infinity or a NaN, so a cooked one is damage.
        if (!std::isfinite(take<double>())) ok_ = false;
        return;
      case kString: takeText(); return;
      case kArray:
      case kObject: {
        const uint32_t n = takeCount();
        const uint64_t size = take<uint64_t>();
        if (!need(size)) return;
        const size_t end = at_ + size;
        if (tag == kArray) {
          for (uint32_t i = 0; i < n && ok_; ++i) value(depth + 1);
        } else {
          std::string_view previous;
          bool sawLast = false;
          for (uint32_t i = 0; i < n && ok_; ++i) {
            const std::string_view key = takeText();
            // Keys were written in the map's order, "children" last: one out of order, or
            // repeated, is not what the cook writes (and a reader relies on the order).
            if (sawLast) ok_ = false;
            if (key == kLastKey)
              sawLast = true;
            else if (i > 0 && !(previous < key))
              ok_ = false;
            previous = key;
            value(depth + 1);
          }
        }
        if (at_ != end) ok_ = false;  // the size written does not match what it held
        return;
      }
      default: ok_ = false; return;
    }
  }

 private:
  std::string_view takeText() {
    const uint32_t size = take<uint32_t>();
    if (!need(size)) return {};
    std::string_view text = bytes_.substr(at_, size);
    at_ += size;
    return text;
  }

  // A count of items of at least one byte each, so a damaged count cannot ask for more room than
  // the file has.
  uint32_t takeCount() {
    const uint32_t n = take<uint32_t>();
    if (n > bytes_.size() - at_) ok_ = false;
    return ok_ ? n : 0;
  }

  bool need(uint64_t n) {
    if (ok_ && n <= bytes_.size() - at_) return true;
    ok_ = false;
    return false;
  }

  std::string_view bytes_;
  size_t at_ = 0;
  bool ok_ = true;
};

void toJsonInto(json& out, Value v) {
  switch (v.kind()) {
    case Kind::Null: out = nullptr; return;
    case Kind::False: out = false; return;
    case Kind::True: out = true; return;
    case Kind::Integer: out = v.get<int64_t>(); return;
    case Kind::Unsigned: out = v.get<uint64_t>(); return;
    case Kind::Float: out = v.get<double>(); return;
    case Kind::String: out = std::string(v.text()); return;
    case Kind::Array: {
      out = json(json::value_t::array);
      auto& items = out.get_ref<json::array_t&>();
      items.resize(v.size());
      size_t i = 0;
      for (Value item : v) toJsonInto(items[i++], item);
      return;
    }
    case Kind::Object: {
      out = json(json::value_t::object);
      auto& members = out.get_ref<json::object_t&>();
      // Keys come in the map's own order, so each goes in at the end.
      for (const auto& [key, item] : v.members())
        toJsonInto(members.emplace_hint(members.end(), std::string(key), nullptr)->second, item);
      return;
    }
  }
}

}  // namespace

// Four lanes of eight bytes a round, each mixed by a multiplication and a turn: a first load checks
// a few megabytes of text and cooked bytes, and this is several times quicker than the standard
// library's hash, and the same on every build. Not for adversaries: it tells a changed or damaged
// file from the one cooked.
uint64_t TextHash(std::string_view text) {
  constexpr uint64_t kOdd = 0x9E3779B97F4A7C15ull;  // the golden ratio's fraction, as 64 bits
  const auto settle = [](uint64_t h) {
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
    return h ^ (h >> 31);
  };
  const auto word = [](const char* at) {
    uint64_t w;
    std::memcpy(&w, at, sizeof w);
    return w;
  };
  const auto round = [](uint64_t lane, uint64_t w) { return std::rotl((lane ^ w) * kOdd, 29); };
  uint64_t a = 1, b = 2, c = 3, d = 4;  // the lanes, kept apart so that they run side by side
  const char* at = text.data();
  size_t left = text.size();
  for (; left >= 32; at += 32, left -= 32) {
    a = round(a, word(at));
    b = round(b, word(at + 8));
    c = round(c, word(at + 16));
    d = round(d, word(at + 24));
  }
  uint64_t h = text.size();
  for (const uint64_t lane : {a, b, c, d}) h = settle(h ^ lane);
  for (; left >= 8; at += 8, left -= 8) h = settle(h ^ word(at));
  for (; left > 0; ++at, --left) h = settle(h ^ static_cast<unsigned char>(*at));
  return h;
}

// After the magic: the text's length and hash, the hash of the cooked value, the nesting depth.
constexpr size_t kHeaderSize = sizeof kMagic + 3 * sizeof(uint64_t) + sizeof(uint32_t);

std::string Encode(const json& doc, size_t nestingDepth, std::string_view text) {
  std::string value;
  encode(value, doc);
  std::string out(kMagic, sizeof kMagic);
  put<uint64_t>(out, text.size());
  put<uint64_t>(out, TextHash(text));
  put<uint64_t>(out, TextHash(value));
  put<uint32_t>(out, static_cast<uint32_t>(nestingDepth));
  return out + value;
}

Checked Open(std::string_view bytes, std::string_view text) {
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return {};
  Checker in(bytes);
  in.seek(sizeof kMagic);
  const uint64_t size = in.take<uint64_t>();
  const uint64_t hash = in.take<uint64_t>();
  const uint64_t valueHash = in.take<uint64_t>();
  const uint32_t depth = in.take<uint32_t>();
  if (!in.ok() || size != text.size() || hash != TextHash(text) || depth > kDeepest) return {};
  // A damaged cooked file is refused whole, not read as another scene.
  if (valueHash != TextHash(bytes.substr(kHeaderSize))) return {};
  in.value(0);
  if (!in.ok() || !in.atEnd()) return {};
  return {true, Value(bytes.data() + kHeaderSize), depth};
}

Document Decode(std::string_view bytes, std::string_view text) {
  const Checked checked = Open(bytes, text);
  if (!checked.ok) return {};
  auto doc = std::make_shared<json>();
  toJsonInto(*doc, checked.root);
  return {std::move(doc), checked.nestingDepth};
}

json Value::toJson() const {
  json out;
  toJsonInto(out, *this);
  return out;
}

Value Value::member(std::string_view key) const {
  for (const auto& [name, value] : members())
    if (name == key) return value;
  return Value();
}

std::filesystem::path CookedFileOf(const std::filesystem::path& sourceFile) {
  const std::filesystem::path assets = Resources::AssetRoot().lexically_normal();
  const std::filesystem::path relative = sourceFile.lexically_normal().lexically_relative(assets);
  if (relative.empty() || *relative.begin() == "..") return {};
  std::filesystem::path cooked = Resources::ResourceRoot() / "cooked" / relative;
  cooked += ".cooked";
  return cooked;
}

}  // namespace engine::CookedJson
