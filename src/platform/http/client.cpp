/*
 * Runs HTTP transfers side by side on one libcurl multi handle, with a table entry per request id.
 * Starting a request fills an entry, polling advances the group and moves each outcome into its
 * entry, and the entry then waits for take() or goes to its callback. A request that cannot be
 * queued is finished on the spot with a failed response, so such errors reach the caller by the
 * same route as network ones.
 */
#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "platform/http/http.h"
#include "platform/http/transfer.h"

namespace platform::http {

namespace {

void initialiseCurlOnce() {
  static std::once_flag once;
  // If the initialiser throws, call_once leaves the flag unset, so the next client tries again.
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("libcurl failed to initialise");
  });
}

}  // namespace

struct Client::Impl {
  struct Entry {
    std::unique_ptr<detail::Transfer> transfer;  // null once finished
    bool done = false;
    Response response;
    // When set, the entry belongs to deliverCallbacks, and isDone() and take() treat its id as
    // unknown.
    Completion onDone;
  };

  explicit Impl(Settings s) : settings(std::move(s)) {
    // Checked before the group is created, because a constructor that throws never reaches the
    // destructor that would free it.
    if (settings.connectTimeoutMs < 0 || settings.totalTimeoutMs < 0)
      throw std::invalid_argument("http::Settings: time-outs must not be negative");
    initialiseCurlOnce();
    multi = curl_multi_init();
    if (!multi) throw std::runtime_error("libcurl could not create a transfer group");
  }

  ~Impl() {
    // Handles must leave the group before the group goes.
    for (auto& [id, entry] : entries) detach(entry);
    curl_multi_cleanup(multi);
  }

  // Takes the handle out of the group while its transfer still exists. A second call finds no
  // transfer and does nothing.
  void detach(Entry& entry) {
    if (entry.transfer && entry.transfer->handle()) curl_multi_remove_handle(multi, entry.transfer->handle());
    entry.transfer.reset();
  }

  void complete(Entry& entry, Response response) {
    detach(entry);
    entry.response = std::move(response);
    entry.done = true;
  }

  RequestId start(const Request& request, Completion onDone) {
    const RequestId id = nextId++;
    Entry& entry = entries[id];
    entry.onDone = std::move(onDone);
    entry.transfer = std::make_unique<detail::Transfer>(request, settings);
    if (!entry.transfer->handle()) {
      Response failed;
      failed.error = entry.transfer->error();
      // Even when the request fails here, its callback waits for the next poll(), the only place
      // that delivers.
      complete(entry, std::move(failed));
      return id;
    }
    if (const CURLMcode code = curl_multi_add_handle(multi, entry.transfer->handle()); code != CURLM_OK) {
      entry.transfer.reset();  // never joined the group, so nothing to remove
      Response failed;
      failed.error = std::string("could not queue the transfer: ") + curl_multi_strerror(code);
      complete(entry, std::move(failed));
    }
    return id;
  }

  void poll() {
    int running = 0;
    if (const CURLMcode code = curl_multi_perform(multi, &running); code != CURLM_OK) failAllRunning(code);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      // The message names only the curl handle, so the entry is found by comparing handles.
      // complete() erases nothing, which keeps this loop's iterator valid.
      for (auto& [id, entry] : entries) {
        if (entry.transfer && entry.transfer->handle() == message->easy_handle) {
          const CURLcode result = message->data.result;  // `message` dies with the handle
          // finish() is evaluated as an argument, so it runs before complete() destroys the
          // transfer.
          complete(entry, entry.transfer->finish(result));
          break;
        }
      }
    }
    deliverCallbacks();
  }

  void failAllRunning(CURLMcode code) {
    for (auto& [id, entry] : entries) {
      // Responses already finished but not yet collected keep their own result.
      if (entry.done) continue;
      Response failed;
      failed.error = std::string("transfer group failed: ") + curl_multi_strerror(code);
      complete(entry, std::move(failed));
    }
  }

  // Callbacks run after the bookkeeping is settled, one at a time, and each entry is gone
  // before its callback runs, so a callback may start or cancel any request, including one
  // that finished in this same poll.
  void deliverCallbacks() {
    // Ids are gathered instead of iterators because a callback may start a request, and the rehash
    // that can follow invalidates iterators.
    std::vector<RequestId> ready;
    for (const auto& [id, entry] : entries)
      if (entry.done && entry.onDone) ready.push_back(id);
    for (const RequestId id : ready) {
      const auto it = entries.find(id);
      if (it == entries.end()) continue;  // cancelled by an earlier callback
      // Moved into a local so that the function outlives its erased entry while it runs.
      Completion callback = std::move(it->second.onDone);
      Response response = std::move(it->second.response);
      entries.erase(it);
      callback(std::move(response));
    }
  }

  Settings settings;
  CURLM* multi = nullptr;
  RequestId nextId = 1;
  std::unordered_map<RequestId, Entry> entries;
};

Client::Client(Settings settings) : impl_(std::make_unique<Impl>(std::move(settings))) {}
Client::~Client() = default;

// The null callback marks the response as one to be collected with take().
RequestId Client::start(const Request& request) { return impl_->start(request, nullptr); }

RequestId Client::start(const Request& request, Completion onDone) {
  if (!onDone) throw std::invalid_argument("Client::start: empty completion callback");
  return impl_->start(request, std::move(onDone));
}

void Client::poll() { impl_->poll(); }

bool Client::isDone(RequestId id) const {
  const auto it = impl_->entries.find(id);
  // False for an unknown id, a running request and one that has a callback.
  return it != impl_->entries.end() && it->second.done && !it->second.onDone;
}

Response Client::take(RequestId id) {
  const auto it = impl_->entries.find(id);
  if (it == impl_->entries.end() || it->second.onDone)
    throw std::logic_error("http::Client::take: unknown request " + std::to_string(id));
  if (!it->second.done) throw std::logic_error("http::Client::take: request " + std::to_string(id) + " still running");
  Response response = std::move(it->second.response);
  impl_->entries.erase(it);
  return response;
}

void Client::cancel(RequestId id) {
  const auto it = impl_->entries.find(id);
  if (it == impl_->entries.end()) return;
  // A pending callback is dropped with the entry and never runs.
  impl_->detach(it->second);
  impl_->entries.erase(it);
}

}  // namespace platform::http
