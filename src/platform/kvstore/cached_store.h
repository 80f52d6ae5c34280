#pragma once
// The typed in-memory map both stores answer reads from, plus the set of keys written since the
// last successful Save(). Private to the stores: those of kvstore/ and the browser's in src/web.

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "platform/kvstore/kvstore.h"

namespace platform::kvstore_detail {

// Alternative order matches KeyValueStore::Type.
using Value = std::variant<int32_t, float, std::string>;

KeyValueStore::Type TypeOfValue(const Value& value);

class CachedStore : public KeyValueStore {
 public:
  bool HasKey(const std::string& key) const override;
  int32_t GetInt(const std::string& key) const override;
  float GetFloat(const std::string& key) const override;
  std::string GetString(const std::string& key) const override;
  void SetInt(const std::string& key, int32_t v) override;
  void SetFloat(const std::string& key, float v) override;
  void SetString(const std::string& key, const std::string& v) override;
  std::optional<Type> TypeOf(const std::string& key) const override;

 protected:
  // Takes a value read from disk. A key already in the cache keeps its value: anything written in
  // this run is newer than what the file holds.
  void AdoptStored(std::string key, Value value);
  const std::unordered_map<std::string, Value>& entries() const { return entries_; }
  const std::unordered_set<std::string>& pending() const { return pending_; }
  void ClearPending() { pending_.clear(); }
  void MarkAllPending();

 private:
  void Put(const std::string& key, Value value);
  template <typename T>
  const T* Find(const std::string& key) const;

  std::unordered_map<std::string, Value> entries_;
  std::unordered_set<std::string> pending_;
};

}  // namespace platform::kvstore_detail
