// A damaged save file: any bytes where prefs.sqlite belongs. The store opens (setting a bad file
// aside under a new name, never deleting it), reads what it can, and saves.
#include <filesystem>

#include "harness.h"
#include "platform/kvstore/kvstore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  const fs::path folder = fuzz::ScratchDir() / "save";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path file = folder / "prefs.sqlite";
  fuzz::WriteScratch("save/prefs.sqlite", std::string_view(reinterpret_cast<const char*>(data), size));
  auto store = platform::OpenSqliteStore(file, [](const std::string& line) {
    if (line.empty()) __builtin_trap();  // an error without a word
  });
  for (const char* key : {"star1", "level2", "selected", "RemoveAds", "music"}) {
    (void)store->GetInt(key);
    (void)store->GetFloat(key);
    (void)store->GetString(key);
  }
  store->SetInt("star1", 3);
  store->Save();
  store.reset();
  // What the store wrote must open again.
  (void)platform::OpenSqliteStore(file, [](const std::string&) {})->GetInt("star1");
  return 0;
}
