/*
 * Turns a scene or template document into file text in two passes. Write copies the document, and
 * Trimmer walks the copy from its root objects down, checking the shape and erasing keys that read
 * as their defaults. Layout then prints what is left through Lay, which spreads large values over
 * several lines and hands small ones to Flat. The first fault found is thrown out of the walk, and
 * Write turns it into an error with empty text, so no partly trimmed document is ever printed.
 */
#include "engine/core/scene_writer.h"

#include <memory>

#include "engine/core/clean_text.h"
#include "engine/core/component.h"
#include "engine/core/reflection.h"

namespace engine {
namespace {

using ojson = nlohmann::ordered_json;

// Carries a finished message out of the recursion, however deep, to the catch in Write.
struct WriteError {
  std::string message;
};

// --- layout ---------------------------------------------------------------------------------

constexpr size_t kWidestFlatRecord = 100;

// An empty list counts as plain and prints as []. A list holding even one empty object does not.
bool IsPlainList(const ojson& v) {
  if (!v.is_array()) return false;
  for (auto& e : v)
    if (e.is_structured()) return false;
  return true;
}

// Characters, not bytes: a record with accented text is as wide as it reads.
size_t Width(const std::string& text) {
  size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: "é" is the two bytes C3 A9
  // and counts as 1.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

// One line, with a space after each comma and colon.
std::string Flat(const ojson& v) {
  if (v.is_object()) {
    std::string out = "{";
    bool first = true;
    for (auto& [key, value] : v.items()) {
      if (!first) out += ", ";
      first = false;
      // The replace handler swaps invalid UTF-8 for a replacement character. The default handler
      // would throw, and Layout runs outside the try block in Write.
      out += ojson(key).dump(-1, ' ', false, ojson::error_handler_t::replace) + ": " + Flat(value);
    }
    return out + "}";
  }
  if (v.is_array()) {
    std::string out = "[";
    for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + Flat(v[i]);
    return out + "]";
  }
  return v.dump(-1, ' ', false, ojson::error_handler_t::replace);
}

// Nesting rules a record out before its width is measured: {"a": [1, 2], "b": {}} may stay on one
// line, {"a": {"b": 1}} may not, however short. The width leaves out the indentation and the key
// in front.
bool FitsOneLine(const ojson& record) {
  for (auto& [key, value] : record.items())
    if (value.is_structured() && !value.empty() && !IsPlainList(value)) return false;
  return Width(Flat(record)) <= kWidestFlatRecord;
}

// The caller has already written the indentation and key for the first line, so pad is added only
// to the lines after it. At indent 1, keys start after 4 spaces and the closing brace after 2.
void Lay(const ojson& v, int indent, std::string& out) {
  const std::string pad(static_cast<size_t>(indent) * 2, ' ');
  if (v.is_object() && !FitsOneLine(v)) {
    out += "{\n";
    bool first = true;
    for (auto& [key, value] : v.items()) {
      if (!first) out += ",\n";
      first = false;
      out += pad + "  " + Flat(ojson(key)) + ": ";
      Lay(value, indent + 1, out);
    }
    out += "\n" + pad + "}";
    return;
  }
  if (v.is_array() && !IsPlainList(v)) {
    out += "[\n";
    for (size_t i = 0; i < v.size(); ++i) {
      if (i) out += ",\n";
      out += pad + "  ";
      Lay(v[i], indent + 1, out);
    }
    out += "\n" + pad + "]";
    return;
  }
  // Reached by single values, records that fit and plain lists; a plain list stays on one line
  // whatever its length.
  out += Flat(v);
}

// --- leaving out what a load would not change ------------------------------------------------

class Trimmer {
 public:
  explicit Trimmer(std::string file) : file_(std::move(file)) {}

  void trimScene(ojson& doc) {
    if (!doc.is_object()) fail("", "", "the file must hold a JSON object with \"objects\" or \"object\"");
    // When both keys are present, "objects" wins and "object" is left untrimmed.
    if (auto it = doc.find("objects"); it != doc.end()) {
      if (!it->is_array()) fail("", "objects", "expected a list of objects");
      for (auto& o : *it) trimObject(o, "");
    } else if (auto one = doc.find("object"); one != doc.end()) {
      trimObject(*one, "");
    } else {
      fail("", "", "the file must hold a JSON object with \"objects\" or \"object\"");
    }
  }

 private:
  [[noreturn]] void fail(const std::string& objectPath, const std::string& field, const std::string& message) const {
    std::string text = file_;
    if (!objectPath.empty()) text += ": object \"" + objectPath + "\"";
    if (!field.empty()) text += ": field \"" + field + "\"";
    throw WriteError{CleanText(text + ": " + message, 600)};
  }

  // A missing key gives false, as there is nothing to erase. A FieldError knows only the value, so
  // it is rethrown with the object path and key added.
  template <class V>
  bool keyReadsAs(ojson& o, const char* key, const V& blank, const std::string& path) {
    auto it = o.find(key);
    if (it == o.end()) return false;
    try {
      return ReadsAsBlank<V>(*it, blank);
    } catch (FieldError& e) {
      fail(path, key, e.message);
    }
  }

  void trimObject(ojson& o, const std::string& parentPath) {
    if (!o.is_object()) fail(parentPath, "", "expected an object, got " + QuoteValue(json(o)));
    const auto name = o.find("name");
    if (name != o.end() && !name->is_string()) fail(parentPath, "name", "expected a text");
    // Built while the name iterator is still valid: erasing keys from an ordered_json object moves
    // its entries. A child "Pause" under "Canvas" gets "Canvas/Pause", and an object without a
    // name appears as "Node".
    const std::string path = (parentPath.empty() ? "" : parentPath + "/") +
                             (name != o.end() ? name->get<std::string>() : std::string("Node"));
    // A template's object and components start from the template's values: all the file says of
    // them may change something.
    if (!o.contains("template")) {
      struct Blank {
        const char* key;
        bool reads;
      };
      // All six keys are read before the first is erased. With these defaults "layer": 0 goes and
      // "layer": 5 stays.
      const Blank blanks[] = {
          {"tag", keyReadsAs(o, "tag", std::string(), path)},
          {"layer", keyReadsAs(o, "layer", 0, path)},
          {"active", keyReadsAs(o, "active", true, path)},
          {"position", keyReadsAs(o, "position", glm::vec3(0), path)},
          {"rotation", keyReadsAs(o, "rotation", glm::vec3(0), path)},
          {"scale", keyReadsAs(o, "scale", glm::vec3(1), path)},
      };
      for (const Blank& b : blanks)
        if (b.reads) o.erase(b.key);
      if (auto comps = o.find("components"); comps != o.end()) {
        if (!comps->is_array()) fail(path, "components", "expected a list");
        for (auto& c : *comps) trimComponent(c, path);
      }
    }
    if (auto comps = o.find("components"); comps != o.end() && comps->empty()) o.erase(comps);
    if (auto kids = o.find("children"); kids != o.end()) {
      if (!kids->is_array()) fail(path, "children", "expected a list");
      // Children are trimmed below a template object too; each is judged by whether it has a
      // "template" key of its own.
      for (auto& k : *kids) trimObject(k, path);
      if (kids->empty()) o.erase(kids);
    }
  }

  void trimComponent(ojson& c, const std::string& path) {
    std::pair<std::string, std::string> fault;
    const TypeInfo* type = PlaceableTypeOf(c, fault);
    if (!type) fail(path, fault.first, fault.second);
    const std::string& typeName = type->name;
    // One new component supplies the default values that the fields below are compared with.
    const std::unique_ptr<Component> blank = type->create();
    // Keys are gathered first and erased after the loop, because erasing during the iteration
    // would invalidate its iterators.
    std::vector<std::string> unchanged;
    for (auto& [key, value] : c.items()) {
      if (key == "type") continue;
      const FieldInfo* f = type->field(key);
      if (!f) fail(path, typeName + "." + key, "unknown field");
      try {
        if (f->readsAsBlank(value, *blank)) unchanged.push_back(key);
      } catch (FieldError& e) {
        fail(path, typeName + "." + key, e.message);
      }
    }
    for (auto& key : unchanged) c.erase(key);
  }

  std::string file_;
};

}  // namespace

SceneWriteResult SceneWriter::Write(const nlohmann::ordered_json& doc, const std::string& fileLabel) {
  // Trimming erases in place, so it works on a copy and the caller's document stays whole.
  ojson trimmed = doc;
  try {
    Trimmer(fileLabel).trimScene(trimmed);
  } catch (const WriteError& e) {
    return {"", e.message};
  } catch (const nlohmann::json::exception& e) {
    return {"", fileLabel + ": " + e.what()};
  }
  return {Layout(trimmed), ""};
}

std::string SceneWriter::Layout(const nlohmann::ordered_json& doc) {
  std::string out;
  Lay(doc, 0, out);
  return out + "\n";
}

}  // namespace engine
