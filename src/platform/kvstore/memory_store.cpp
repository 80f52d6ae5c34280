/*
 * Provides a store with no file behind it, where saving only empties the set of pending keys.
 */
#include <memory>

#include "platform/kvstore/cached_store.h"

namespace platform {
namespace {

class MemoryStore final : public kvstore_detail::CachedStore {
 public:
  void Save() override { ClearPending(); }
};

}  // namespace

std::unique_ptr<KeyValueStore> MakeMemoryStore() { return std::make_unique<MemoryStore>(); }

}  // namespace platform
