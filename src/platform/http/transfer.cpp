/*
 * Carries one HTTP request through a curl easy handle: the constructor configures it, curl hands
 * body data to onBody as it arrives, and finish turns the outcome into a Response. A bad address,
 * a handle that cannot be made or a refused option leaves a message in setupError_ and no handle.
 * The handle keeps pointers to this object and its buffers, so the object must outlive the
 * exchange.
 */
#include "platform/http/transfer.h"

#include <algorithm>

#include "platform/http/address.h"
#include "platform/http/curl_result.h"

namespace platform::http::detail {

namespace {

constexpr long kMaxRedirects = 3;

// Error lines go into single-line logs; curl's messages occasionally end in a line break.
std::string oneLine(std::string text) {
  // Breaks inside the text stay as spaces, while those at the end are trimmed with any other
  // trailing spaces.
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

Transfer::Transfer(const Request& request, const Settings& settings)
    : url_(request.url), maxBodyBytes_(settings.maxBodyBytes) {
  setupError_ = addressProblem(request.url);
  if (!setupError_.empty()) return;
  easy_ = curl_easy_init();
  if (!easy_) {
    setupError_ = "could not create a transfer";
    return;
  }
  bool ok = true;
  // After the first refused option the rest are skipped, so the single test of `ok` at the end
  // covers them all.
  auto set = [&](CURLoption option, auto value) { ok = ok && curl_easy_setopt(easy_, option, value) == CURLE_OK; };

  set(CURLOPT_URL, request.url.c_str());
  set(CURLOPT_PRIVATE, static_cast<void*>(this));
  set(CURLOPT_ERRORBUFFER, curlError_);
  set(CURLOPT_WRITEFUNCTION, &Transfer::onBody);
  set(CURLOPT_WRITEDATA, static_cast<void*>(this));
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_USERAGENT, "Kelvora/0.1");

  set(CURLOPT_PROTOCOLS_STR, "http,https");
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, kMaxRedirects);
  // A redirect must never downgrade a secure exchange to plain text.
  set(CURLOPT_REDIR_PROTOCOLS_STR, isHttps(request.url) ? "https" : "http,https");

  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  set(CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  // Replaces the default bundle file only; the system certificate directory stays trusted.
  if (!settings.caFile.empty()) set(CURLOPT_CAINFO, settings.caFile.c_str());

  set(CURLOPT_CONNECTTIMEOUT_MS, settings.connectTimeoutMs);
  set(CURLOPT_TIMEOUT_MS, settings.totalTimeoutMs);
  // Refuses announced oversize bodies before any byte arrives; onBody catches the rest.
  set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxBodyBytes));

  if (request.method == Method::Post) {
    postBody_ = encodeForm(request.form);
    set(CURLOPT_POST, 1L);
    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody_.size()));
    set(CURLOPT_POSTFIELDS, postBody_.c_str());
  } else {
    set(CURLOPT_HTTPGET, 1L);
  }
  if (!ok) {
    curl_easy_cleanup(easy_);
    // Cleared so that the destructor does not clean the handle up a second time.
    easy_ = nullptr;
    setupError_ = "could not configure the transfer for " + logLabel(url_);
  }
}

Transfer::~Transfer() {
  if (easy_) curl_easy_cleanup(easy_);
}

size_t Transfer::onBody(char* data, size_t size, size_t count, void* self) {
  auto* transfer = static_cast<Transfer*>(self);
  const size_t bytes = size * count;
  // body_ never grows past the limit, so the subtraction cannot wrap. With a limit of 100 and 90
  // held, 10 more bytes pass and 11 abort.
  if (bytes > transfer->maxBodyBytes_ - transfer->body_.size()) {
    // Remembered for finish, because curl itself reports only a failed write.
    transfer->tooLarge_ = true;
    transfer->body_.clear();
    transfer->body_.shrink_to_fit();
    return 0;  // anything but `bytes` aborts the transfer
  }
  transfer->body_.append(data, bytes);
  return bytes;
}

// Call it once, as it moves the body out.
Response Transfer::finish(CURLcode code) {
  Response response;
  curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &response.status);
  response.result = classify(code, response.status, tooLarge_);
  switch (response.result) {
    case Response::Result::Success: break;
    case Response::Result::ProtocolError: response.error = "HTTP status " + std::to_string(response.status); break;
    case Response::Result::TooLarge:
      response.error = "response body larger than " + std::to_string(maxBodyBytes_) + " bytes";
      break;
    // curl does not fill its error buffer for every failure, so the code's general text stands in.
    default: response.error = oneLine(curlError_[0] != '\0' ? curlError_ : curl_easy_strerror(code)); break;
  }
  // An HTTP error keeps its body for the caller; other failures return none, so a partial body is
  // not mistaken for an answer.
  if (response.result == Response::Result::Success || response.result == Response::Result::ProtocolError)
    response.body = std::move(body_);
  return response;
}

}  // namespace platform::http::detail
