/*
 * Keeps the saves in memory and exchanges them with the page as JSON. An entry crosses as a triple
 * of key, type letter and value, such as ["coins","i",5]; the letters i, f and s stand for indices
 * 0, 1 and 2 of Value. The constructor reads these triples and Save() writes them, so the two must
 * change together. The page's state, asked once on opening, decides between a persistent store, a
 * memory-only one and none.
 */
#include "web/web_store.h"

#include <cmath>
#include <cstdlib>
#include <iostream>

#include <nlohmann/json.hpp>

#include "platform/kvstore/cached_store.h"

extern "C" {
int kel_web_store_state();
char* kel_web_store_blocked_reason();
char* kel_web_store_take_entries();
char* kel_web_store_take_notes();
void kel_web_store_write(const char* json);
}

namespace web {
namespace {

using platform::kvstore_detail::Value;

// Text handed over by store.js (allocated with malloc there).
std::string TakeText(char* text) {
  // Takes ownership: the pointer is freed here and must not be used afterwards. Null becomes an
  // empty string.
  if (!text) return {};
  std::string out(text);
  std::free(text);
  return out;
}

class IndexedStore final : public platform::kvstore_detail::CachedStore {
 public:
  IndexedStore(platform::ErrorSink errors, bool persistent) : errors_(std::move(errors)), persistent_(persistent) {
    if (!persistent_) {
      PassOnNotes();
      return;
    }
    // With exceptions off, bad or empty text parses to a discarded value, which is not an array
    // and so ends in the report below instead of a throw.
    const auto entries = nlohmann::json::parse(TakeText(kel_web_store_take_entries()), nullptr, false);
    // store.js hands over only entries it could decode, so anything else here is a fault of ours.
    if (!entries.is_array()) {
      Report("key-value store: the saved entries came back unreadable from the page; starting without them");
    } else {
      for (const auto& e : entries) {
        // An entry of the wrong shape is skipped without a report. The "f" case takes any number,
        // since a float such as 2.0 can come back from JavaScript written as 2.
        if (!e.is_array() || e.size() != 3 || !e[0].is_string() || !e[1].is_string()) continue;
        const std::string type = e[1].get<std::string>();
        if (type == "i" && e[2].is_number_integer())
          AdoptStored(e[0].get<std::string>(), Value(std::in_place_index<0>, e[2].get<int32_t>()));
        else if (type == "f" && e[2].is_number())
          AdoptStored(e[0].get<std::string>(), Value(std::in_place_index<1>, e[2].get<float>()));
        else if (type == "s" && e[2].is_string())
          AdoptStored(e[0].get<std::string>(), Value(std::in_place_index<2>, e[2].get<std::string>()));
      }
    }
    PassOnNotes();
  }

  void Save() override {
    PassOnNotes();
    if (!persistent_) {
      ClearPending();
      return;
    }
    if (pending().empty()) return;
    nlohmann::json batch = nlohmann::json::array();
    for (const std::string& key : pending()) {
      // Each pending key must have an entry: at() throws for one that has none.
      const Value& value = entries().at(key);
      switch (value.index()) {
        case 0: batch.push_back({key, "i", std::get<0>(value)}); break;
        // JSON has no infinities or NaN; a value the game never means to keep is saved as 0.
        case 1: {
          const float f = std::get<1>(value);
          batch.push_back({key, "f", std::isfinite(f) ? double(f) : 0.0});
          break;
        }
        // Bytes that are not valid UTF-8 do not make the save throw: the dump below is told to put
        // a replacement character in their place.
        default: batch.push_back({key, "s", std::get<2>(value)}); break;
      }
    }
    // A failed transaction keeps its entries on the page's side, for the next save to write.
    kel_web_store_write(batch.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    ClearPending();
  }

 private:
  void PassOnNotes() {
    const std::string notes = TakeText(kel_web_store_take_notes());
    std::size_t from = 0;
    // One report a line: "a\nb\n" gives two, as the final newline leaves nothing after it, and
    // empty notes give none.
    while (from < notes.size()) {
      auto to = notes.find('\n', from);
      if (to == std::string::npos) to = notes.size();
      Report("key-value store: " + notes.substr(from, to - from));
      from = to + 1;
    }
  }

  void Report(const std::string& line) const {
    if (errors_)
      errors_(line);
    else
      std::cerr << line << '\n';
  }

  platform::ErrorSink errors_;
  bool persistent_;
};

}  // namespace

std::unique_ptr<platform::KeyValueStore> OpenIndexedStore(platform::ErrorSink errors, bool* openElsewhere,
                                                          std::string* blockedReason) {
  *openElsewhere = false;
  blockedReason->clear();
  switch (kel_web_store_state()) {
    case 0: return std::make_unique<IndexedStore>(std::move(errors), true);
    case 1: *openElsewhere = true; return nullptr;
    default:
      *blockedReason = TakeText(kel_web_store_blocked_reason());
      return std::make_unique<IndexedStore>(std::move(errors), false);
  }
}

}  // namespace web
