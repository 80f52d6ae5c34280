#pragma once
// What a desktop player sets beyond the sound and music switches: how loud music and effects
// play, the window, the text size and a key for each action. Kept in
// $XDG_CONFIG_HOME/kelvora/settings.json; a value that is missing or unusable falls back to its
// default (one warning naming the key), and the file is written only when the player changes a
// setting, so a hand-edited file stays as it was until then.
#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/input/input.h"

namespace platform {

// The actions a key can be chosen for, in the order the settings list them.
enum class KeyAction { Up, Down, Left, Right, Press, Back, Pause };
inline constexpr int kKeyActionCount = 7;

struct PlayerSettings {
  int musicVolume = 100;    // per cent
  int effectsVolume = 100;  // per cent
  bool fullscreen = false;
  int windowWidth = 1280, windowHeight = 720;
  bool vsync = true;
  int textSize = 100;  // per cent of the screens' own sizes
  // The key chosen for each action, by KeyAction.
  std::array<engine::KeyName, kKeyActionCount> keys = DefaultKeys();

  static std::array<engine::KeyName, kKeyActionCount> DefaultKeys();
  bool operator==(const PlayerSettings&) const = default;
};

// The file's name for an action ("up") and for a key ("w", "space", "up").
const char* ActionName(KeyAction action);
// The key the game itself listens to for the action (the arrows, Return, Esc, Pause): a chosen
// key stands in for it.
engine::KeyName ActionKey(KeyAction action);
std::string KeyLabel(engine::KeyName key);
// Key::None for a name that is not a key a player can choose.
engine::KeyName KeyFromLabel(const std::string& label);

// Reads `text` (a settings file's content); every unusable value is a warning naming its key.
PlayerSettings ParsePlayerSettings(const std::string& text, const std::string& fileName);
std::string WritePlayerSettings(const PlayerSettings& s);

namespace Settings {
// The run's settings: read from `file` (nothing is written), or, with an empty path, defaults
// kept in memory only.
void Load(const std::filesystem::path& file);
// The same from a settings text kept elsewhere (empty: none yet), named `name` in warnings; each
// change is handed to `save` as the new text (false with a reason: logged, the change still holds).
void LoadText(const std::string& text, const std::string& name,
              std::function<bool(const std::string&, std::string*)> save);
const PlayerSettings& Current();
// A change by the player: applied through the listeners, then saved to the file (if any).
void Change(const std::function<void(PlayerSettings&)>& edit);
// Called with the new settings after every change; for the run's lifetime.
void AddListener(std::function<void(const PlayerSettings&)> listener);
// While the menu waits for the key a player chooses, keys reach the game as they are, without
// the stand-ins for chosen keys.
void SetChoosingKey(bool choosing);
bool ChoosingKey();
}  // namespace Settings

}  // namespace platform
