// The HTTP face for the web smoke program, with no network behind it: every request is answered
// with a connection error, delivered the way the real client delivers (from poll(), never from
// start()), so the ads and promotion code runs its "offline" paths. The curl back end does not
// build for the browser; the web edition's own back end, on the browser's fetch, replaces this.
#include <cstdio>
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

std::string escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += char(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", unsigned(c));
      out += hex;
    }
  }
  return out;
}

std::string encodeForm(const FormFields& fields) {
  std::string body;
  for (const auto& [key, value] : fields) {
    if (!body.empty()) body += '&';
    body += escape(key) + '=' + escape(value);
  }
  return body;
}

std::string logLabel(const std::string& url) {
  const auto schemeEnd = url.find("://");
  if (schemeEnd == std::string::npos || schemeEnd == 0) return "<invalid address>";
  const std::string scheme = url.substr(0, schemeEnd);
  const std::size_t authorityStart = schemeEnd + 3;
  const std::size_t authorityEnd = url.find_first_of("/?#", authorityStart);
  std::string authority = url.substr(authorityStart, authorityEnd == std::string::npos ? std::string::npos
                                                                                      : authorityEnd - authorityStart);
  // Credentials never reach a log line.
  if (const auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  if (authority.empty()) return "<invalid address>";
  std::string path = "/";
  if (authorityEnd != std::string::npos && url[authorityEnd] == '/') {
    const auto pathEnd = url.find_first_of("?#", authorityEnd);
    path = url.substr(authorityEnd, pathEnd == std::string::npos ? std::string::npos : pathEnd - authorityEnd);
  }
  return scheme + "://" + authority + path;
}

}  // namespace platform::http
