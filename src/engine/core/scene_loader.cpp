#include "engine/core/scene_loader.h"

#include "engine/core/clean_text.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/parsed_files.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"

#include <string_view>

namespace engine {
namespace {

using CookedJson::Value;

// Carries a finished message, already naming the file and, where known, the object and field, out
// of the builder's recursion.
struct LoadError {
  std::string message;
};

// The real scenes nest about twenty levels (objects in children lists); far past that is a damaged
// or hostile file, refused before the builder (one call per child level) walks it.
constexpr size_t kDeepestNesting = ParsedFiles::kDeepestCounted;

// The roots a path may start from: the scene's roots, or a template's one root under its file name.
struct RefScope {
  // Queued references share their scope by pointer, so they also see roots added after them.
  std::vector<std::pair<std::string, Node*>> roots;

  Node* resolve(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (auto& [name, root] : roots) {
      if (name != head) continue;
      if (slash == std::string::npos) return root;
      if (Node* o = root->FindChild(path.substr(slash + 1))) return o;
    }
    return nullptr;
  }
};

}  // namespace

class SceneBuilder final : public LoadContext {
 public:
  // fileShared_ can copy file_ because file_ is declared, and so initialized, before it.
  SceneBuilder(std::string file, Scene& scene)
      : file_(std::move(file)), scene_(scene), fileShared_(std::make_shared<const std::string>(file_)) {}

  void buildScene(Value doc, size_t nestingDepth) {
    refuseDeepNesting(nestingDepth);
    if (!doc.is_object()) fail("", "", "the file must hold a JSON object with \"objects\"");
    for (const auto& [key, value] : doc.members())
      if (key != "objects") fail("", std::string(key), "unknown key");
    const Value objects = doc.member("objects");
    if (!objects.exists() || !objects.is_array()) fail("", "objects", "expected a list of objects");
    auto scope = std::make_shared<RefScope>();
    scope->roots.reserve(objects.size());
    for (Value o : objects) {
      Node* root = buildObject(o, nullptr, scope);
      scope->roots.push_back({root->name, root});
    }
    resolve();
  }

  Node* buildTemplate(Value doc, size_t nestingDepth, const std::string& templateName) {
    refuseDeepNesting(nestingDepth);
    const Value object = doc.member("object");
    if (!object.exists()) fail("", "", "a template must hold one object under \"object\"");
    for (const auto& [key, value] : doc.members())
      if (key != "object") fail("", std::string(key), "unknown key");
    return buildTemplateRoot(object, nullptr, templateName);
  }

  void deferObject(const std::string& path, std::function<void(Node*)> assign) override {
    refs_.push_back({fieldType_, fieldKey_, path, nullptr, std::move(assign), nullptr, scope_, currentObject_});
  }
  void deferComponent(const std::string& path, const TypeInfo& wanted, std::function<void(Component*)> assign) override {
    refs_.push_back({fieldType_, fieldKey_, path, &wanted, nullptr, std::move(assign), scope_, currentObject_});
  }

  [[noreturn]] void fail(const std::string& objectPath, const std::string& field, const std::string& message) const {
    std::string text = file_;
    if (!objectPath.empty()) text += ": object \"" + objectPath + "\"";
    if (!field.empty()) text += ": field \"" + field + "\"";
    // One line of valid text whatever the file held, and short enough to read.
    throw LoadError{CleanText(text + ": " + message, 600)};
  }

  void resolve() {
    for (auto& ref : refs_) {
      std::string_view path = ref.path;
      const TypeInfo* pick = nullptr;
      if (ref.wanted) {
        const size_t colon = path.rfind(':');
        if (colon != std::string_view::npos) {
          const std::string_view typeName = path.substr(colon + 1);
          pick = TypeRegistry::instance().find(typeName);
          if (!pick)
            fail(pathOf(ref.self), ref.label(),
                 "unknown component type \"" + std::string(typeName) + "\" in reference \"" + ref.path + "\"");
          path = path.substr(0, colon);
        }
      }
      // "." is the object itself, "./Child/Grandchild" a path below it.
      Node* target = nullptr;
      if (path == ".")
        target = ref.self;
      else if (path.rfind("./", 0) == 0)
        target = ref.self ? ref.self->FindChild(path.substr(2)) : nullptr;
      else
        target = ref.scope->resolve(path);
      if (!target) fail(pathOf(ref.self), ref.label(), "dangling reference \"" + ref.path + "\"");
      if (!ref.wanted) {
        ref.assignObject(target);
        continue;
      }
      Component* found = nullptr;
      for (auto& c : target->components()) {
        if (!c->type().isA(*ref.wanted)) continue;
        if (pick && !c->type().isA(*pick)) continue;
        found = c.get();
        break;
      }
      if (!found)
        fail(pathOf(ref.self), ref.label(),
             "\"" + ref.path + "\" has no component of type " + (pick ? pick->name : ref.wanted->name));
      ref.assignComponent(found);
    }
    refs_.clear();
    checkNeeds();
  }

 private:
  void refuseDeepNesting(size_t nestingDepth) const {
    if (nestingDepth > kDeepestNesting)
      fail("", "", "nests deeper than " + std::to_string(kDeepestNesting) + " levels");
  }

  // Every component built so far, with where it was last configured, checked against what its
  // type declares it needs once all references are assigned.
  struct BuiltComponent {
    Component* component;
    std::shared_ptr<const std::string> file;  // shared: thousands of components come from one file
  };

  // A component made here is new; one a template made was noted when the template built it, not
  // long before (so it is looked for from the end).
  void noteBuilt(Component* comp, bool fromTemplate) {
    if (!hasNeeds(comp->type())) return;  // nothing to check (most components)
    if (fromTemplate)
      for (auto it = built_.rbegin(); it != built_.rend(); ++it)
        if (it->component == comp) {
          it->file = fileShared_;
          return;
        }
    built_.push_back({comp, fileShared_});
  }

  static bool hasNeeds(const TypeInfo& type) {
    for (const TypeInfo* t = &type; t; t = t->base)
      if (!t->needs.empty()) return true;
    return false;
  }

  void checkNeeds() {
    auto built = std::move(built_);
    built_.clear();
    for (const auto& b : built)
      for (const TypeInfo* t = &b.component->type(); t; t = t->base)
        for (const auto& need : t->needs) {
          const std::string missing = need.check(*b.component);
          if (missing.empty()) continue;
          file_ = *b.file;
          fail(b.component->node().path(), b.component->type().name + "." + need.field, missing);
        }
  }

  struct PendingRef {
    // The field that holds it, named only when an error needs it: a type's name and a field's (or
    // an object's key), both kept for the program's life.
    const std::string* fieldType;
    std::string_view fieldKey;
    std::string path;
    const TypeInfo* wanted;
    std::function<void(Node*)> assignObject;
    std::function<void(Component*)> assignComponent;
    std::shared_ptr<RefScope> scope;
    Node* self;  // the object whose component holds the reference
    std::string label() const { return fieldType ? *fieldType + "." + std::string(fieldKey) : std::string(fieldKey); }
  };

  Node* buildTemplateRoot(Value o, Node* parent, const std::string& templateName) {
    auto scope = std::make_shared<RefScope>();
    auto saved = scope_;
    Node* root = buildObject(o, parent, scope);
    scope->roots.push_back({root->name, root});
    scope_ = saved;
    (void)templateName;
    return root;
  }

  // Paths are made only for an error's text: a load makes none of them.
  static std::string pathOf(const Node* object) { return object ? object->path() : std::string(); }
  // For an object that may not exist yet: a parent at "Hall" and the name "Door" give "Hall/Door".
  static std::string pathOf(const Node* parent, const std::string& name) {
    return parent ? parent->path() + "/" + name : name;
  }

  Node* newObject(Node* parent, std::string name) {
    auto owned = std::make_unique<Node>(std::move(name));
    Node* obj = owned.get();
    scene_.adopt(std::move(owned));
    if (parent) {
      obj->parent_ = parent;
      parent->children_.push_back(obj);
    } else {
      scene_.addRoot(obj);
    }
    obj->shownInTree_ = false;
    return obj;
  }

  // An object's own keys, found in one walk over them (a scene has thousands of objects).
  struct ObjectKeys {
    // Each one that the object does not have does not exist.
    Value name, tag, layer, active, position, rotation, scale, components, children, templateName;
    std::string_view unknown;
    bool hasUnknown = false;
  };

  static ObjectKeys keysOf(Value o) {
    using namespace std::string_view_literals;
    ObjectKeys k;
    for (const auto& [name, value] : o.members()) {
      Value* slot = name == "name"sv         ? &k.name
                    : name == "tag"sv        ? &k.tag
                    : name == "layer"sv      ? &k.layer
                    : name == "active"sv     ? &k.active
                    : name == "position"sv   ? &k.position
                    : name == "rotation"sv   ? &k.rotation
                    : name == "scale"sv      ? &k.scale
                    : name == "components"sv ? &k.components
                    : name == "children"sv   ? &k.children
                    : name == "template"sv   ? &k.templateName
                                             : nullptr;
      if (slot) {
        *slot = value;
      } else if (!k.hasUnknown) {
        k.unknown = name;
        k.hasUnknown = true;
      }
    }
    return k;
  }

  Node* buildObject(Value o, Node* parent, const std::shared_ptr<RefScope>& scope) {
    if (!o.is_object()) fail(pathOf(parent), "", "expected an object, got " + QuoteValue(o));
    const ObjectKeys keys = keysOf(o);
    if (keys.name.exists() && !keys.name.is_string()) fail(pathOf(parent), "name", "expected a text");
    std::string name = keys.name.exists() ? std::string(keys.name.text()) : std::string("Node");
    if (keys.hasUnknown) fail(pathOf(parent, name), std::string(keys.unknown), "unknown key");

    Node* obj = nullptr;
    if (keys.templateName.exists()) {
      if (!keys.templateName.is_string()) fail(pathOf(parent, name), "template", "expected a template name");
      obj = buildFromTemplate(std::string(keys.templateName.text()), parent, pathOf(parent, name));
      if (keys.name.exists()) obj->name = std::move(name);
    } else {
      obj = newObject(parent, std::move(name));
    }
    scope_ = scope;

    NullContext none;
    try {
      setField(nullptr, "tag");
      if (keys.tag.exists()) FieldCodec<std::string>::load(obj->tag, keys.tag, none);
      setField(nullptr, "layer");
      if (keys.layer.exists()) FieldCodec<int>::load(obj->layer, keys.layer, none);
      setField(nullptr, "active");
      if (keys.active.exists()) FieldCodec<bool>::load(obj->shownSelf_, keys.active, none);
      glm::vec3 v;
      setField(nullptr, "position");
      if (keys.position.exists()) {
        FieldCodec<glm::vec3>::load(v, keys.position, none);
        obj->transform().setLocalPosition(v);
      }
      setField(nullptr, "rotation");
      if (keys.rotation.exists()) {
        FieldCodec<glm::vec3>::load(v, keys.rotation, none);
        obj->transform().setLocalEulerAngles(v);
      }
      setField(nullptr, "scale");
      if (keys.scale.exists()) {
        FieldCodec<glm::vec3>::load(v, keys.scale, none);
        obj->transform().setLocalScale(v);
      }
    } catch (FieldError& e) {
      fail(obj->path(), fieldLabel(), e.message);
    }
    setField(nullptr, {});

    if (keys.components.exists()) {
      const Value comps = keys.components;
      if (!comps.is_array()) fail(obj->path(), "components", "expected a list");
      // What the template made, each to be configured by at most one entry: a second entry of a
      // type is a second component, never the first one configured again.
      std::vector<Component*> fromTemplate;
      if (!obj->components_.empty())
        for (auto& c : obj->components_) fromTemplate.push_back(c.get());
      obj->components_.reserve(obj->components_.size() + comps.size());
      for (Value c : comps) buildComponent(c, *obj, fromTemplate);
    }
    if (keys.children.exists()) {
      const Value kids = keys.children;
      if (!kids.is_array()) fail(obj->path(), "children", "expected a list");
      obj->children_.reserve(obj->children_.size() + kids.size());
      for (Value k : kids) buildObject(k, obj, scope);
      scope_ = scope;
    }
    return obj;
  }

  Node* buildFromTemplate(const std::string& templateName, Node* parent, const std::string& path) {
    if (++templateDepth_ > 8) fail(path, "template", "templates nest too deeply (a template including itself?)");
    const std::filesystem::path file = Resources::TemplatePath(templateName);
    const ParsedFiles::Parsed parsed = ParsedFiles::Get(file);
    if (parsed.unreadable) fail(path, "template", "no template \"" + templateName + "\" (" + file.string() + ")");
    const Value object = parsed.value.member("object");
    // (A template nested too deeply is kept as its depth alone, refused below by its depth.)
    if (!parsed.bytes || (!object.exists() && parsed.nestingDepth <= kDeepestNesting))
      fail(path, "template", "template \"" + templateName + "\" is not valid (" + file.string() + ")");
    const std::string savedFile = file_;
    const auto savedShared = fileShared_;
    file_ = file.string();
    fileShared_ = std::make_shared<const std::string>(file_);
    refuseDeepNesting(parsed.nestingDepth);
    Node* root = buildTemplateRoot(object, parent, templateName);
    file_ = savedFile;
    fileShared_ = savedShared;
    --templateDepth_;
    return root;
  }

  // Names told apart by their first letter before the rest: most differ there, and a merge of
  // thousands of keys with their fields paid mostly for the calls that compared the rest.
  static bool NameBefore(std::string_view a, std::string_view b) {
    if (!a.empty() && !b.empty() && a[0] != b[0])
      return static_cast<unsigned char>(a[0]) < static_cast<unsigned char>(b[0]);
    return a < b;
  }
  static bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && (a.empty() || a[0] == b[0]) && a == b;
  }

  // The type a component entry ({"type": "Name", ...}) names, if a scene may place one.
  const TypeInfo* placeableTypeOf(Value entry, const Node& obj) const {
    const Value typeAt = entry.member("type");
    if (!entry.is_object() || !typeAt.is_string()) fail(obj.path(), "components", "each component needs a \"type\"");
    const TypeInfo* type = TypeRegistry::instance().find(typeAt.text());
    if (!type) fail(obj.path(), "type", "unknown component type \"" + std::string(typeAt.text()) + "\"");
    if (!type->create)
      fail(obj.path(), "type", "component type \"" + std::string(typeAt.text()) + "\" cannot be placed in a scene");
    return type;
  }

  void buildComponent(Value c, Node& obj, std::vector<Component*>& fromTemplate) {
    const TypeInfo* type = placeableTypeOf(c, obj);
    const std::string& typeName = type->name;
    // A template's own component of the same type is configured, not duplicated.
    Component* comp = nullptr;
    for (Component*& made : fromTemplate)
      if (made && &made->type() == type) {
        comp = made;
        made = nullptr;
        break;
      }
    const bool madeByTemplate = comp != nullptr;
    if (!comp) {
      std::unique_ptr<Component> owned = type->create();
      comp = owned.get();
      comp->owner_ = &obj;
      obj.components_.push_back(std::move(owned));
    }
    currentObject_ = &obj;
    noteBuilt(comp, madeByTemplate);
    // The entry's keys and the type's fields, both in the order of their names.
    const std::vector<const FieldInfo*>& fields = type->fieldsByName();
    size_t next = 0;
    for (const auto& [key, value] : c.members()) {
      if (key == "type") continue;
      const FieldInfo* f = nullptr;
      if (key == "children") {  // out of the order of names (see cooked_json.h)
        f = type->field(key);
      } else {
        while (next < fields.size() && NameBefore(fields[next]->name, key)) ++next;
        if (next < fields.size() && SameName(fields[next]->name, key)) f = fields[next];
      }
      // Named by the field's own name where there is one: a reference made here keeps the name
      // until the load resolves it, longer than the entry's key is sure to last.
      setField(&typeName, f ? std::string_view(f->name) : key);
      if (!f) fail(obj.path(), fieldLabel(), "unknown field");
      try {
        f->loadCooked(*comp, value, *this);
      } catch (FieldError& e) {
        fail(obj.path(), fieldLabel(), e.message);
      }
    }
    setField(nullptr, {});
  }

  struct NullContext final : LoadContext {
    void deferObject(const std::string&, std::function<void(Node*)>) override {}
    void deferComponent(const std::string&, const TypeInfo&, std::function<void(Component*)>) override {}
  };

  std::string file_;
  Scene& scene_;
  std::vector<PendingRef> refs_;
  std::shared_ptr<const std::string> fileShared_;  // file_, for the components built from it
  std::vector<BuiltComponent> built_;
  std::shared_ptr<RefScope> scope_;
  // The field being loaded, named ("Type.field" or an object's own key) only when a reference or an
  // error needs its name.
  void setField(const std::string* type, std::string_view key) {
    fieldType_ = type;
    fieldKey_ = key;
  }
  std::string fieldLabel() const {
    return fieldType_ ? *fieldType_ + "." + std::string(fieldKey_) : std::string(fieldKey_);
  }
  // Both refer to text held elsewhere, the type's name and the JSON key, and must not outlive it.
  const std::string* fieldType_ = nullptr;
  std::string_view fieldKey_;
  Node* currentObject_ = nullptr;
  int templateDepth_ = 0;
};

namespace {
std::string describeParseError(const std::string& label, const json::exception& e) {
  return CleanText(label + ": not valid JSON: " + e.what(), 600);
}

SceneLoadResult buildScene(Value doc, size_t nestingDepth, const std::string& fileLabel, const std::string& sceneName) {
  auto scene = std::make_unique<Scene>(sceneName);
  try {
    SceneBuilder builder(fileLabel, *scene);
    builder.buildScene(doc, nestingDepth);
  } catch (const LoadError& e) {
    return {nullptr, e.message};
  } catch (const json::exception& e) {
    return {nullptr, fileLabel + ": " + e.what()};
  }
  return {std::move(scene), ""};
}

std::string notJson(const std::filesystem::path& file, const std::string& parseError) {
  return CleanText(file.string() + ": not valid JSON: " + parseError, 600);
}

}  // namespace

SceneLoadResult SceneLoader::LoadFile(const std::filesystem::path& file, const std::string& sceneName) {
  const ParsedFiles::Parsed parsed = ParsedFiles::Get(file);
  if (parsed.unreadable) return {nullptr, file.string() + ": cannot read the scene file"};
  if (!parsed.bytes) return {nullptr, notJson(file, parsed.parseError)};
  SceneLoadResult result = buildScene(parsed.value, parsed.nestingDepth, file.string(), sceneName);
  if (result.scene) result.scene->sourceFile = file;
  return result;
}

SceneLoadResult SceneLoader::LoadText(const std::string& text, const std::string& fileLabel,
                                      const std::string& sceneName) {
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::exception& e) {  // a bad token, or a number past a double's range
    return {nullptr, describeParseError(fileLabel, e)};
  }
  // Built as a file is: from the cooked form, here made in memory.
  const ParsedFiles::Parsed cooked = ParsedFiles::CookText(doc, text);
  return buildScene(cooked.value, cooked.nestingDepth, fileLabel, sceneName);
}

Node* SceneLoader::InstantiateTemplate(const std::filesystem::path& file, const std::string& templateName, Scene& scene,
                                       std::string* error) {
  const ParsedFiles::Parsed parsed = ParsedFiles::Get(file);
  if (parsed.unreadable) {
    *error = file.string() + ": no template \"" + templateName + "\"";
    return nullptr;
  }
  if (!parsed.bytes) {
    *error = notJson(file, parsed.parseError);
    return nullptr;
  }
  // Build into a scratch scene first so that a broken template leaves nothing behind.
  Scene scratch("template");
  Node* root = nullptr;
  try {
    SceneBuilder builder(file.string(), scratch);
    root = builder.buildTemplate(parsed.value, parsed.nestingDepth, templateName);
    builder.resolve();
  } catch (const LoadError& e) {
    *error = e.message;
    return nullptr;
  } catch (const json::exception& e) {
    *error = file.string() + ": " + e.what();
    return nullptr;
  }
  std::vector<Node*> subtree{root};
  for (size_t i = 0; i < subtree.size(); ++i)
    for (Node* c : subtree[i]->children()) subtree.push_back(c);
  for (Node* o : subtree) scene.adopt(scratch.release(o));
  scene.addRoot(root);
  return root;
}

json DumpObjectRef(const Node* object) { return object ? json(object->path()) : json(nullptr); }
// Writes the form resolve() reads back, such as "Hall/Door:door".
json DumpComponentRef(const Component* component) {
  return component ? json(component->node().path() + ":" + component->type().name) : json(nullptr);
}

}  // namespace engine
