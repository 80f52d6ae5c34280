/*
 * Serves typed values from a map in memory and notes which keys were written. The setters go
 * through Put, which marks the key as pending, while AdoptStored adds an entry without marking it
 * and leaves an existing one alone. The getters give zero or an empty string when the key is
 * absent or holds another type.
 */
#include "platform/kvstore/cached_store.h"

#include <utility>

namespace platform::kvstore_detail {

// Depends on the order of Value's alternatives; an index past 1 is reported as Text.
KeyValueStore::Type TypeOfValue(const Value& value) {
  switch (value.index()) {
    case 0: return KeyValueStore::Type::Int;
    case 1: return KeyValueStore::Type::Float;
    default: return KeyValueStore::Type::Text;
  }
}

template <typename T>
const T* CachedStore::Find(const std::string& key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : std::get_if<T>(&it->second);
}

bool CachedStore::HasKey(const std::string& key) const { return entries_.contains(key); }

int32_t CachedStore::GetInt(const std::string& key) const {
  const auto* v = Find<int32_t>(key);
  return v ? *v : 0;
}

float CachedStore::GetFloat(const std::string& key) const {
  const auto* v = Find<float>(key);
  return v ? *v : 0.0f;
}

std::string CachedStore::GetString(const std::string& key) const {
  const auto* v = Find<std::string>(key);
  return v ? *v : std::string();
}

void CachedStore::SetInt(const std::string& key, int32_t v) { Put(key, v); }
void CachedStore::SetFloat(const std::string& key, float v) { Put(key, v); }
void CachedStore::SetString(const std::string& key, const std::string& v) { Put(key, v); }

std::optional<KeyValueStore::Type> CachedStore::TypeOf(const std::string& key) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return TypeOfValue(it->second);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): try_emplace moves both in; the check misses it
void CachedStore::AdoptStored(std::string key, Value value) { entries_.try_emplace(std::move(key), std::move(value)); }

void CachedStore::MarkAllPending() {
  for (const auto& entry : entries_) pending_.insert(entry.first);
}

// A write replaces the old type too: after SetFloat on an int key, GetInt gives 0. Writing an
// equal value still marks the key.
void CachedStore::Put(const std::string& key, Value value) {
  entries_.insert_or_assign(key, std::move(value));
  pending_.insert(key);
}

}  // namespace platform::kvstore_detail
