#pragma once
// HTTP for the ad components' routines: one client of the run, polled once per frame by an engine
// system, and a request handle a routine can wait on (`co_await engine::WaitFor(request)`).
#include <memory>
#include <string>

#include "engine/engine.h"
#include "platform/http/http.h"

namespace game {

class WebRequest {
 public:
  bool isDone() const { return done_; }
  const platform::http::Response& response() const { return response_; }
  bool ok() const { return done_ && response_.ok(); }
  const std::string& text() const { return response_.body; }
  // One plain line that names the kind of failure; never carries the address's query.
  std::string errorText() const;

 private:
  friend class WebRequests;
  bool done_ = false;
  platform::http::Response response_;
};

class WebRequests : public engine::EngineSystem {
 public:
  explicit WebRequests(engine::Engine&);
  ~WebRequests() override;

  // The settings of every client created from now on (tests trust their own certificate here).
  static void Configure(const platform::http::Settings& settings);
  static platform::http::Settings Configured();

  static std::shared_ptr<WebRequest> Post(const std::string& url, platform::http::FormFields fields);
  static std::shared_ptr<WebRequest> Get(const std::string& url);

  void onUpdate() override;

 private:
  std::shared_ptr<WebRequest> send(const platform::http::Request& request);
  platform::http::Client client_;
};

// `base` + `path`, with exactly one "/" between them.
std::string JoinAddress(const std::string& base, const std::string& path);

}  // namespace game
