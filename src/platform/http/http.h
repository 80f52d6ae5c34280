// HTTP(S) client for the game's server exchanges and image downloads.
//
// Built on the libcurl multi interface and driven from the main loop: start() queues a
// transfer, poll() (once per frame) advances every transfer without blocking, and the result
// is picked up with take() or delivered to a completion callback from inside poll(). No thread
// of ours is involved, so results always arrive on the thread that polls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::http {

struct Settings {
  // 0 means no limit (libcurl's convention); Client refuses negative values.
  long connectTimeoutMs = 5000;
  long totalTimeoutMs = 15000;
  std::size_t maxBodyBytes = 4u * 1024u * 1024u;
  // Extra CA bundle (PEM) trusted in addition to the system's certificate directory. It can
  // only widen trust; peer and host name verification stay on whatever it holds.
  std::string caFile;
};

enum class Method { Get, Post };

using FormFields = std::vector<std::pair<std::string, std::string>>;

struct Request {
  Method method = Method::Get;
  std::string url;
  FormFields form;  // POST only; sent URL-encoded, in this order
};

Request Get(std::string url);
Request PostForm(std::string url, FormFields fields);

struct Response {
  enum class Result {
    Success,
    ConnectionError,  // no usable answer: refused, unreachable, bad or disallowed address
    ProtocolError,    // the server answered with HTTP status >= 400
    Timeout,
    TooLarge,  // body exceeded Settings::maxBodyBytes; the transfer was aborted
    TlsError,
  };
  Result result = Result::ConnectionError;
  long status = 0;    // last HTTP status received, 0 when none
  std::string body;   // kept for Success and ProtocolError; empty otherwise
  std::string error;  // one plain line, empty on Success; never contains the query string

  bool ok() const { return result == Result::Success; }
};

const char* toString(Response::Result result);

// 0 is never issued, so it can stand for "no request".
using RequestId = std::uint64_t;

class Client {
 public:
  using Completion = std::function<void(Response)>;

  // Throws std::invalid_argument for negative time-outs.
  explicit Client(Settings settings = {});
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  // Queues the request. Requests that cannot be sent (malformed address, scheme other than
  // http/https) still get an id and are finished at once with ConnectionError.
  RequestId start(const Request& request);
  // Variant that hands the response to `onDone` from inside poll(), never from start(); such
  // requests are not visible to isDone()/take(). The callback may start or cancel requests.
  RequestId start(const Request& request, Completion onDone);

  // Advances all transfers without waiting. Call once per frame.
  void poll();

  bool isDone(RequestId id) const;
  // Hands over a finished response and forgets the request.
  // Throws std::logic_error when `id` is unknown or still running.
  Response take(RequestId id);
  // Aborts a running request or discards a finished one; unknown ids are ignored.
  void cancel(RequestId id);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Percent-encodes everything but the unreserved characters (A-Z a-z 0-9 - . _ ~), for putting
// server-supplied identifiers into addresses and form fields.
std::string escape(std::string_view text);

// "k1=v1&k2=v2" with keys and values escaped, in the given order.
std::string encodeForm(const FormFields& fields);

// scheme://host[:port]/path of `url`: query, fragment and user credentials are left out,
// because access keys travel in the query. Unparsable input gives "<invalid address>".
std::string logLabel(const std::string& url);

}  // namespace platform::http
