/*
 * Holds the run's player settings and turns them to and from JSON text. Load and LoadText replace
 * the current settings and the save function in one shared store; parsing starts from the defaults
 * and lets a value in only once it passes its check, so a rejected entry leaves the others
 * readable. Change edits the store, tells the listeners, and last hands the whole rewritten text
 * to the save function. Loading tells no listener, so code that applies settings must read Current
 * after a load. The tables of actions are indexed by KeyAction and must keep its order.
 */
#include "platform/settings/player_settings.h"

#include <fstream>
#include <iterator>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "platform/files/atomic_write.h"

namespace platform {
namespace {

using nlohmann::json;
namespace Key = engine::Key;

// Indexed by KeyAction and also used as the names inside "keys" in the file. Renaming an entry
// makes older files lose that binding with a warning.
constexpr const char* kActionNames[kKeyActionCount] = {"up", "down", "left", "right", "press", "back", "pause"};

// Labels for keys that are not a single letter or digit; KeyLabel and KeyFromLabel handle those
// directly. Both functions search this one table, so a label that is written can be read back as
// the same key.
const std::vector<std::pair<const char*, engine::KeyName>>& NamedKeys() {
  static const std::vector<std::pair<const char*, engine::KeyName>> keys{{"space", Key::Space},
                                                                         {"tab", Key::Tab},
                                                                         {"escape", Key::Escape},
                                                                         {"return", Key::Return},
                                                                         {"backspace", Key::Backspace},
                                                                         {"up", Key::UpArrow},
                                                                         {"down", Key::DownArrow},
                                                                         {"left", Key::LeftArrow},
                                                                         {"right", Key::RightArrow},
                                                                         {"leftshift", Key::LeftShift},
                                                                         {"rightshift", Key::RightShift},
                                                                         {"leftctrl", Key::LeftControl},
                                                                         {"rightctrl", Key::RightControl},
                                                                         {"pause", Key::Pause}};
  return keys;
}

struct Store {
  // Replaced as a whole by a load, while the listeners stay registered across loads.
  PlayerSettings current;
  // Where a change goes: the new text of the settings; false with a reason when it did not keep.
  std::function<bool(const std::string&, std::string*)> save;
  std::vector<std::function<void(const PlayerSettings&)>> listeners;
};
// Built on first use, so a listener can be added before anything has been loaded.
Store& store() {
  static Store s;
  return s;
}

void Warn(const std::string& fileName, const std::string& key, const std::string& why) {
  engine::Log::Warning(fileName + ": \"" + key + "\" " + why + "; its default is used");
}

// A whole number from `low` to `high`.
void ReadPercent(const json& doc, const char* key, int low, int high, int& into, const std::string& fileName) {
  auto it = doc.find(key);
  if (it == doc.end()) return;
  // The type is checked first because get would throw on a text or an object. A number written as
  // 50.0 is stored as a float and is refused, though its value is whole.
  if (!it->is_number_integer() || it->get<long long>() < low || it->get<long long>() > high) {
    Warn(fileName, key, "must be a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    return;
  }
  into = static_cast<int>(it->get<long long>());
}

void ReadSwitch(const json& doc, const char* key, bool& into, const std::string& fileName) {
  auto it = doc.find(key);
  if (it == doc.end()) return;
  if (!it->is_boolean()) {
    Warn(fileName, key, "must be true or false");
    return;
  }
  into = it->get<bool>();
}

void ReadWindowSize(const json& doc, PlayerSettings& s, const std::string& fileName) {
  auto it = doc.find("windowSize");
  if (it == doc.end()) return;
  int w = 0, h = 0;
  char tail = 0;
  const std::string text = it->is_string() ? it->get<std::string>() : "";
  // The extra %c catches anything after the height: "1280x720" converts two fields and passes,
  // "1280x720p" converts three and is refused, and "1280x" converts only one.
  if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 640 || h < 360 || w > 7680 || h > 4320) {
    Warn(fileName, "windowSize", "must be WIDTHxHEIGHT from 640x360 to 7680x4320");
    return;
  }
  // Both sides are stored only after both passed, so a bad height never leaves a new width paired
  // with the default height.
  s.windowWidth = w;
  s.windowHeight = h;
}

void ReadKeys(const json& doc, PlayerSettings& s, const std::string& fileName) {
  auto it = doc.find("keys");
  if (it == doc.end()) return;
  if (!it->is_object()) {
    Warn(fileName, "keys", "must be an object of action names and keys");
    return;
  }
  for (const auto& [name, value] : it->items()) {
    // Ends at kKeyActionCount when no action has this name, which is the test for an unknown entry
    // below.
    int action = 0;
    while (action < kKeyActionCount && name != kActionNames[action]) ++action;
    const std::string key = "keys." + name;
    if (action == kKeyActionCount) {
      Warn(fileName, key, "is not an action");
      continue;
    }
    // A value that is not a string takes the same path as an unknown label: both give Key::None,
    // and the action keeps the key it had.
    const engine::KeyName chosen = value.is_string() ? KeyFromLabel(value.get<std::string>()) : Key::None;
    if (chosen == Key::None) {
      Warn(fileName, key, "must be a key: a-z, 0-9 or a key's name (space, return, up, ...)");
      continue;
    }
    s.keys[static_cast<size_t>(action)] = chosen;
  }
  // One key for two actions would leave one of them out: the later ones go back to their own.
  const auto defaults = PlayerSettings::DefaultKeys();
  for (int a = 0; a < kKeyActionCount; ++a)
    for (int b = 0; b < a; ++b)
      if (s.keys[static_cast<size_t>(a)] == s.keys[static_cast<size_t>(b)]) {
        Warn(fileName, std::string("keys.") + kActionNames[a],
             "has the key of \"" + std::string(kActionNames[b]) + "\"");
        s.keys[static_cast<size_t>(a)] = defaults[static_cast<size_t>(a)];
      }
}

}  // namespace

// In KeyAction order: up, down, left, right, press, back, pause. Letters are stored as their
// lower-case character codes, which is the form KeyLabel recognises.
std::array<engine::KeyName, kKeyActionCount> PlayerSettings::DefaultKeys() {
  return {'w', 's', 'a', 'd', Key::Return, Key::Escape, Key::Pause};
}

const char* ActionName(KeyAction action) { return kActionNames[static_cast<int>(action)]; }

engine::KeyName ActionKey(KeyAction action) {
  constexpr engine::KeyName keys[kKeyActionCount] = {Key::UpArrow, Key::DownArrow, Key::LeftArrow, Key::RightArrow,
                                                     Key::Return,  Key::Escape,    Key::Pause};
  return keys[static_cast<int>(action)];
}

// Gives an empty text for a key that is neither a lower-case letter, a digit nor in the table.
std::string KeyLabel(engine::KeyName key) {
  if ((key >= 'a' && key <= 'z') || (key >= '0' && key <= '9')) return std::string(1, static_cast<char>(key));
  for (const auto& [name, code] : NamedKeys())
    if (code == key) return name;
  return "";
}

// Matching is case-sensitive: "w" gives the letter key, while "W" and "Space" give Key::None. The
// length test keeps longer labels such as "up" for the table.
engine::KeyName KeyFromLabel(const std::string& label) {
  if (label.size() == 1 && ((label[0] >= 'a' && label[0] <= 'z') || (label[0] >= '0' && label[0] <= '9')))
    return label[0];
  for (const auto& [name, code] : NamedKeys())
    if (label == name) return code;
  return Key::None;
}

PlayerSettings ParsePlayerSettings(const std::string& text, const std::string& fileName) {
  PlayerSettings s;
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // test turns into a full set of defaults.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    engine::Log::Warning(fileName + " is not a JSON object; every setting has its default");
    return s;
  }
  static const char* kKnown[] = {"musicVolume", "effectsVolume", "fullscreen", "windowSize",
                                 "vsync",       "textSize",      "keys"};
  // An unknown entry is only reported, not kept. WritePlayerSettings writes the known settings
  // alone, so the entry disappears from the file at the next saved change.
  for (const auto& [key, value] : doc.items()) {
    bool known = false;
    for (const char* k : kKnown) known = known || key == k;
    if (!known) engine::Log::Warning(fileName + ": \"" + key + "\" is not a setting; left out");
  }
  ReadPercent(doc, "musicVolume", 0, 100, s.musicVolume, fileName);
  ReadPercent(doc, "effectsVolume", 0, 100, s.effectsVolume, fileName);
  ReadSwitch(doc, "fullscreen", s.fullscreen, fileName);
  ReadWindowSize(doc, s, fileName);
  ReadSwitch(doc, "vsync", s.vsync, fileName);
  ReadPercent(doc, "textSize", 75, 150, s.textSize, fileName);
  ReadKeys(doc, s, fileName);
  return s;
}

// Writes every setting, including those still at their defaults, so a saved file fixes today's
// defaults for later runs.
std::string WritePlayerSettings(const PlayerSettings& s) {
  json keys = json::object();
  for (int a = 0; a < kKeyActionCount; ++a) keys[kActionNames[a]] = KeyLabel(s.keys[static_cast<size_t>(a)]);
  // Each inner pair starts with a string, which is what makes the library build an object here
  // instead of an array of arrays.
  const json doc{{"musicVolume", s.musicVolume},
                 {"effectsVolume", s.effectsVolume},
                 {"fullscreen", s.fullscreen},
                 {"windowSize", std::to_string(s.windowWidth) + "x" + std::to_string(s.windowHeight)},
                 {"vsync", s.vsync},
                 {"textSize", s.textSize},
                 {"keys", keys}};
  return doc.dump(2) + "\n";
}

namespace Settings {

void Load(const std::filesystem::path& file) {
  // Settings and save function are reset before anything can return early, so an empty path or an
  // unreadable file leaves plain defaults and not those of an earlier load.
  Store& s = store();
  s.current = PlayerSettings{};
  s.save = nullptr;
  if (file.empty()) return;
  // The path is captured by value because this function outlives the call. A failure to create the
  // directory is not reported by itself; the result of the write decides what Change logs.
  s.save = [file](const std::string& text, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    return files::WriteFileAtomically(file, text, error);
  };
  std::ifstream in(file, std::ios::binary);
  if (!in) return;  // no file yet: the defaults, and no file until a change
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  s.current = ParsePlayerSettings(text, file.string());
}

void LoadText(const std::string& text, const std::string& name,
              std::function<bool(const std::string&, std::string*)> save) {
  Store& s = store();
  s.current = text.empty() ? PlayerSettings{} : ParsePlayerSettings(text, name);
  s.save = std::move(save);
}

const PlayerSettings& Current() { return store().current; }

// An edit that leaves everything equal, such as setting a volume of 100 to 100, reaches neither
// the listeners nor the file. Otherwise listeners run before the save, so a failed save still
// leaves the change applied.
void Change(const std::function<void(PlayerSettings&)>& edit) {
  Store& s = store();
  const PlayerSettings before = s.current;
  edit(s.current);
  if (s.current == before) return;
  // Works on a copy because a listener may call AddListener, which could reallocate the vector
  // during the loop. A listener added that way first hears the next change.
  auto listeners = s.listeners;
  for (auto& l : listeners) l(s.current);
  if (!s.save) return;
  std::string error;
  if (!s.save(WritePlayerSettings(s.current), &error)) engine::Log::Error("the settings could not be saved: " + error);
}

// Does not call the listener with the present settings; one that needs them at once must read
// Current.
void AddListener(std::function<void(const PlayerSettings&)> listener) {
  store().listeners.push_back(std::move(listener));
}

namespace {
// Kept outside the store: it is never saved, and loading settings does not reset it.
bool g_choosingKey = false;
}  // namespace
void SetChoosingKey(bool choosing) { g_choosingKey = choosing; }
bool ChoosingKey() { return g_choosingKey; }

}  // namespace Settings
}  // namespace platform
