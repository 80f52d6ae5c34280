/*
 * Sends HTTP requests and hands each caller a shared handle that is filled in later. Post and Get
 * find the engine's WebRequests system and go through send, whose callback stores the response in
 * the handle; onUpdate polls the client. The limits in Settings are shared by the whole process
 * and read when a WebRequests is constructed.
 */
#include "ads/web_requests.h"

namespace game {
namespace http = platform::http;
namespace {

http::Settings& Settings() {
  // Short enough that a stalled server costs the player nothing but the feature.
  static http::Settings s = [] {
    http::Settings d;
    d.connectTimeoutMs = 5000;
    d.totalTimeoutMs = 10000;
    d.maxBodyBytes = 2u * 1024u * 1024u;
    return d;
  }();
  return s;
}

}  // namespace

std::string WebRequest::errorText() const {
  // Checked first, since response_ holds no answer until done_ is set.
  if (!done_) return "request not finished";
  if (response_.ok()) return "";
  if (!response_.error.empty()) return response_.error;
  return http::toString(response_.result);
}

WebRequests::WebRequests(engine::Engine&) : client_(Settings()) {}
WebRequests::~WebRequests() = default;

void WebRequests::Configure(const http::Settings& settings) { Settings() = settings; }
http::Settings WebRequests::Configured() { return Settings(); }

std::shared_ptr<WebRequest> WebRequests::send(const http::Request& request) {
  auto handle = std::make_shared<WebRequest>();
  // The callback holds the handle weakly: once the caller has dropped it, a late response is
  // discarded instead of keeping the handle alive.
  std::weak_ptr<WebRequest> weak = handle;
  client_.start(request, [weak](http::Response response) {
    if (auto h = weak.lock()) {
      h->response_ = std::move(response);
      h->done_ = true;
    }
  });
  return handle;
}

std::shared_ptr<WebRequest> WebRequests::Post(const std::string& url, http::FormFields fields) {
  return engine::engine().system<WebRequests>().send(http::PostForm(url, std::move(fields)));
}

std::shared_ptr<WebRequest> WebRequests::Get(const std::string& url) {
  return engine::engine().system<WebRequests>().send(http::Get(url));
}

void WebRequests::onUpdate() { client_.poll(); }

std::string JoinAddress(const std::string& base, const std::string& path) {
  if (base.empty()) return path;
  const bool slashBase = base.back() == '/';
  const bool slashPath = !path.empty() && path.front() == '/';
  // "a/" and "/b" give "a/b": one of the two slashes is dropped.
  if (slashBase && slashPath) return base + path.substr(1);
  if (slashBase || slashPath) return base + path;
  return base + "/" + path;
}

}  // namespace game
