/*
 * Forwards the saved-key calls to one store shared by the whole process, which starts as an
 * in-memory store.
 */
#include "platform/prefs/prefs.h"

namespace platform::SavedKeys {
namespace {
std::unique_ptr<KeyValueStore>& slot() {
  static std::unique_ptr<KeyValueStore> store = MakeMemoryStore();
  return store;
}
}  // namespace

KeyValueStore& Store() { return *slot(); }
// Destroys the previous store without saving it or copying its keys, so references from Store()
// end here. The new store must not be null, since later calls dereference it.
void UseStore(std::unique_ptr<KeyValueStore> store) { slot() = std::move(store); }

bool HasKey(const std::string& key) { return Store().HasKey(key); }
int32_t GetInt(const std::string& key) { return Store().GetInt(key); }
float GetFloat(const std::string& key) { return Store().GetFloat(key); }
std::string GetString(const std::string& key) { return Store().GetString(key); }
void SetInt(const std::string& key, int32_t value) { Store().SetInt(key, value); }
void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
void SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
void Save() { Store().Save(); }

}  // namespace platform::SavedKeys
