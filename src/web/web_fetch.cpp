// platform::http::Client over the browser's fetch (src/web/js/fetch.js), for the web build in
// place of the curl back end. Same contract: start() never answers, poll() delivers; addresses
// that cannot be sent finish at once with ConnectionError. Only https is sent: a page served over
// https may not fetch plain http anyway, and the game's servers are all https.
#include <cstdlib>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "platform/http/http.h"

extern "C" {
void kel_web_fetch_start(double id, int post, const char* url, const char* body, double connectMs, double totalMs,
                         double maxBytes);
void kel_web_fetch_cancel(double id);
double kel_web_fetch_next(int* result, int* status, int* size);
char* kel_web_fetch_copy(unsigned char* body);
}

namespace platform::http {
namespace {

// Plain ASCII ranges, so the answer does not depend on the locale. The colon admits a port, and
// the brackets admit an IPv6 literal.
bool IsHostCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '[' || c == ']' || c == ':';
}

// Empty when `url` is an https address with a host; otherwise why it is not sent.
std::string AddressProblem(const std::string& url) {
  const auto schemeEnd = url.find("://");
  if (schemeEnd == std::string::npos || schemeEnd == 0) return "malformed address";
  std::string scheme = url.substr(0, schemeEnd);
  for (char& c : scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (scheme != "https")
    return "unsupported address scheme '" + scheme + "' in " + logLabel(url) + " (the web edition sends only https)";
  const std::size_t hostStart = schemeEnd + 3;
  const std::size_t hostEnd = url.find_first_of("/?#", hostStart);
  std::string authority = url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
  // User information is cut at the last @, leaving "host:8443" in that example, so only the host
  // and port face the character check below.
  if (const auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  if (authority.empty()) return "malformed address";
  for (const char c : authority)
    if (!IsHostCharacter(c)) return "malformed address";
  // The whole address is checked here, not just the host: spaces and control characters are
  // refused in the path and query too.
  for (const char c : url)
    if (static_cast<unsigned char>(c) <= ' ') return "malformed address";
  return {};
}

}  // namespace

struct Client::Impl {
  struct Entry {
    // done with onDone still set means an answer waiting for deliverCallbacks. done without onDone
    // means it waits for take(), which removes the entry.
    bool done = false;
    Response response;
    Completion onDone;
  };

  explicit Impl(Settings s) : settings(std::move(s)) {
    if (settings.connectTimeoutMs < 0 || settings.totalTimeoutMs < 0)
      throw std::invalid_argument("http::Settings: time-outs must not be negative");
  }

  ~Impl() {
    // Only requests still running need cancelling in the browser. Callbacks not yet delivered are
    // dropped with their entries and never run.
    for (auto& [id, entry] : entries)
      if (!entry.done) kel_web_fetch_cancel(double(id));
  }

  RequestId start(Request request, Completion onDone) {
    // Ids count up from 1, which leaves 0 free as poll()'s sign that nothing more has finished.
    // They cross to JavaScript as doubles, which hold whole numbers exactly up to 2^53.
    const RequestId id = nextId++;
    Entry& entry = entries[id];
    entry.onDone = std::move(onDone);
    if (const std::string problem = AddressProblem(request.url); !problem.empty()) {
      // A refused address never reaches the browser. Its entry is only marked done, so the failure
      // comes out through the next poll() or through take(), like any other answer.
      entry.done = true;
      entry.response.result = Response::Result::ConnectionError;
      entry.response.error = problem;
      return id;
    }
    const bool post = request.method == Method::Post;
    const std::string body = post ? encodeForm(request.form) : std::string();
    kel_web_fetch_start(double(id), post ? 1 : 0, request.url.c_str(), body.c_str(), double(settings.connectTimeoutMs),
                        double(settings.totalTimeoutMs), double(settings.maxBodyBytes));
    return id;
  }

  void poll() {
    int result = 0, status = 0, size = 0;
    // Each round takes one finished request. The size comes first, so that the buffer exists
    // before kel_web_fetch_copy fills it. A negative size counts as 0.
    while (const double next = kel_web_fetch_next(&result, &status, &size)) {
      std::vector<unsigned char> bytes(std::size_t(size > 0 ? size : 0));
      char* error = kel_web_fetch_copy(bytes.data());
      const auto it = entries.find(RequestId(next));
      // cancel() may have erased the entry while its answer was on the way. The answer is then
      // dropped, but the error string still has to be freed.
      if (it == entries.end()) {
        std::free(error);
        continue;
      }
      Response& response = it->second.response;
      response.result = static_cast<Response::Result>(result);
      response.status = status;
      // Other results leave the body empty, whatever bytes came with them.
      if (response.result == Response::Result::Success || response.result == Response::Result::ProtocolError)
        response.body.assign(bytes.begin(), bytes.end());
      response.error = error ? error : "";
      std::free(error);
      it->second.done = true;
    }
    deliverCallbacks();
  }

  // As in the curl back end: each entry is gone before its callback runs, so a callback may start
  // or cancel any request.
  void deliverCallbacks() {
    // The ids are gathered first because a callback may insert into or erase from entries, which
    // would upset a loop running over the map. A request that a callback starts is not in this
    // list, so even one refused at once waits for the next poll().
    std::vector<RequestId> ready;
    for (const auto& [id, entry] : entries)
      if (entry.done && entry.onDone) ready.push_back(id);
    for (const RequestId id : ready) {
      const auto it = entries.find(id);
      // An earlier callback in this round may have cancelled this request, or a nested poll() may
      // have delivered it already.
      if (it == entries.end()) continue;
      Completion callback = std::move(it->second.onDone);
      Response response = std::move(it->second.response);
      entries.erase(it);
      callback(std::move(response));
    }
  }

  Settings settings;
  RequestId nextId = 1;
  std::unordered_map<RequestId, Entry> entries;
};

Client::Client(Settings settings) : impl_(std::make_unique<Impl>(std::move(settings))) {}
Client::~Client() = default;

RequestId Client::start(const Request& request) { return impl_->start(request, nullptr); }

RequestId Client::start(const Request& request, Completion onDone) {
  // An empty callback would be indistinguishable from the overload without one, and the answer
  // would wait for a take() the caller does not expect.
  if (!onDone) throw std::invalid_argument("Client::start: empty completion callback");
  return impl_->start(request, std::move(onDone));
}

void Client::poll() { impl_->poll(); }

bool Client::isDone(RequestId id) const {
  const auto it = impl_->entries.find(id);
  // False for an unknown id and for a request with a callback, even a finished one, since take()
  // refuses those.
  return it != impl_->entries.end() && it->second.done && !it->second.onDone;
}

Response Client::take(RequestId id) {
  const auto it = impl_->entries.find(id);
  // Requests with a callback count as unknown here, because their response belongs to the
  // callback. A successful take() erases the entry, so a second call with the same id throws.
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
  // A finished request has nothing left to stop in the browser. Erasing the entry also drops its
  // callback, and an unknown id is ignored.
  if (!it->second.done) kel_web_fetch_cancel(double(id));
  impl_->entries.erase(it);
}

}  // namespace platform::http
