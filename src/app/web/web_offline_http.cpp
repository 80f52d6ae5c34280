// The HTTP face for the web smoke program, with no network behind it: every request is answered
// with a connection error, delivered the way the real client delivers (from poll(), never from
// start()), so the ads and promotion code runs its "offline" paths. The curl back end does not
// build for the browser; the web edition's own back end, on the browser's fetch, replaces this.
#include <deque>
#include <map>
#include <stdexcept>

#include "platform/http/http.h"

namespace platform::http {

namespace {
constexpr const char* kNoNetwork = "no network in this program (the web smoke test runs offline)";

Response offline() {
  Response r;
  r.result = Response::Result::ConnectionError;
  r.error = kNoNetwork;
  return r;
}
}  // namespace

struct Client::Impl {
  RequestId next = 1;
  std::map<RequestId, Response> finished;                  // for isDone()/take()
  std::deque<std::pair<RequestId, Completion>> callbacks;  // delivered by poll()
};

Client::Client(Settings settings) : impl_(std::make_unique<Impl>()) {
  if (settings.connectTimeoutMs < 0 || settings.totalTimeoutMs < 0)
    throw std::invalid_argument("http::Client: time-outs must not be negative");
}
Client::~Client() = default;

RequestId Client::start(const Request&) {
  const RequestId id = impl_->next++;
  impl_->finished.emplace(id, offline());
  return id;
}

RequestId Client::start(const Request&, Completion onDone) {
  const RequestId id = impl_->next++;
  impl_->callbacks.emplace_back(id, std::move(onDone));
  return id;
}

void Client::poll() {
  // Only those queued before this poll: a callback that starts another request gets its answer
  // from the next poll, as with real transfers.
  auto due = std::move(impl_->callbacks);
  impl_->callbacks.clear();
  for (auto& [id, done] : due)
    if (done) done(offline());
}

bool Client::isDone(RequestId id) const { return impl_->finished.count(id) > 0; }

Response Client::take(RequestId id) {
  const auto it = impl_->finished.find(id);
  if (it == impl_->finished.end()) throw std::logic_error("http::Client::take: unknown request");
  Response r = std::move(it->second);
  impl_->finished.erase(it);
  return r;
}

void Client::cancel(RequestId id) {
  impl_->finished.erase(id);
  for (auto it = impl_->callbacks.begin(); it != impl_->callbacks.end(); ++it)
    if (it->first == id) {
      impl_->callbacks.erase(it);
      break;
    }
}

}  // namespace platform::http
