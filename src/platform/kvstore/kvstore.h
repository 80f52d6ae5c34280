#pragma once
// The game's persistent key-value store: a flat map from text keys to typed values
// (int32, float, text). Writes are visible to reads at once; only Save() makes them durable.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

using ErrorSink = std::function<void(const std::string&)>;  // receives one plain error line

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual bool HasKey(const std::string& key) const = 0;            // any type
  virtual int32_t GetInt(const std::string& key) const = 0;         // 0 when absent or not an int
  virtual float GetFloat(const std::string& key) const = 0;         // 0.0 when absent or not a float
  virtual std::string GetString(const std::string& key) const = 0;  // "" when absent or not text
  virtual void SetInt(const std::string& key, int32_t v) = 0;       // replaces any older value/type
  virtual void SetFloat(const std::string& key, float v) = 0;
  virtual void SetString(const std::string& key, const std::string& v) = 0;
  virtual void Save() = 0;  // commits all pending writes in ONE transaction
  // For tooling and the headless runner's `print pref`: the type of an entry, if any.
  enum class Type { Int, Float, Text };
  virtual std::optional<Type> TypeOf(const std::string& key) const = 0;
};

// Keeps everything in memory; Save() has nothing to do. For tests.
std::unique_ptr<KeyValueStore> MakeMemoryStore();

// Opens (creating if needed, with parent folders) the SQLite file. A damaged file is renamed aside
// (e.g. "prefs.sqlite.damaged-20261222-231500", never deleted), an error line naming both paths goes
// to `errors`, and a fresh store is used. Never throws for a bad file.
// A file another process holds locked is waited for, up to `read_patience`. A file that is there
// but still cannot be read (held longer, read-only with a journal to roll back) is left untouched for
// the whole run: reads answer from what this run wrote, and every Save() reports and writes nothing,
// since this run's values were made without the file's and would write over them.
// Pending writes that were never saved are dropped with the store, exactly as if the process had
// been killed; call Save() before letting go of it.
std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::filesystem::path& file, ErrorSink errors,
                                               std::chrono::milliseconds read_patience = std::chrono::seconds(5));

}  // namespace platform
