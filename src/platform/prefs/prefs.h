#pragma once
// The game's saved keys, through the one key-value store of the run. Exactly the store's six
// operations: has key, get (int, float, text), set (int, float, text), save.
#include <memory>
#include <string>

#include "platform/kvstore/kvstore.h"

namespace platform {

namespace SavedKeys {
bool HasKey(const std::string& key);
int32_t GetInt(const std::string& key);
float GetFloat(const std::string& key);
std::string GetString(const std::string& key);
void SetInt(const std::string& key, int32_t value);
void SetFloat(const std::string& key, float value);
void SetString(const std::string& key, const std::string& value);
void Save();

// The store in use; an in-memory one until the executable opens the file in the data folder.
KeyValueStore& Store();
void UseStore(std::unique_ptr<KeyValueStore> store);
}  // namespace SavedKeys

}  // namespace platform
