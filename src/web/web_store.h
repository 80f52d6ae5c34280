#pragma once
// The save store over IndexedDB (src/web/js/store.js does the browser's side). Private to src/web;
// the web program reaches it through web_services.h.
#include <memory>
#include <string>

#include "platform/kvstore/kvstore.h"

namespace web {

// The store over what store.js loaded before main() ran. Null when store.js found the game open
// in another tab. `blockedReason` is set (and the store keeps everything in memory) when the
// browser refused storage.
std::unique_ptr<platform::KeyValueStore> OpenIndexedStore(platform::ErrorSink errors, bool* openElsewhere,
                                                          std::string* blockedReason);

}  // namespace web
