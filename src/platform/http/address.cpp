/*
 * Addresses are taken apart by libcurl's URL parser, and checks and labels are built from the
 * separate parts instead of by searching the text. Every public function parses its argument anew
 * and holds no state between calls.
 */
#include "platform/http/address.h"

#include <curl/curl.h>

#include <memory>
#include <optional>

#include "platform/http/http.h"

namespace platform::http {

namespace {

struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
using Url = std::unique_ptr<CURLU, UrlDeleter>;

// Null when the text does not parse. No flag asks for a default scheme, so an address without one
// counts as malformed rather than being taken for http.
Url parse(const std::string& url, unsigned int flags) {
  Url handle(curl_url());
  if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), flags) != CURLUE_OK) return nullptr;
  return handle;
}

// An absent part and a failed lookup both give nullopt. The text belongs to libcurl, so it is
// copied and then released with curl_free.
std::optional<std::string> part(const Url& url, CURLUPart which) {
  char* raw = nullptr;
  if (curl_url_get(url.get(), which, &raw, 0) != CURLUE_OK) return std::nullopt;
  std::string value(raw);
  curl_free(raw);
  return value;
}

}  // namespace

std::string logLabel(const std::string& url) {
  const Url parsed = parse(url, CURLU_NON_SUPPORT_SCHEME);
  if (!parsed) return "<invalid address>";
  const auto scheme = part(parsed, CURLUPART_SCHEME);
  const auto host = part(parsed, CURLUPART_HOST);
  if (!scheme || !host) return "<invalid address>";
  std::string label = *scheme + "://" + *host;
  // Present only if the address spells a port out, as the default port is not requested.
  if (const auto port = part(parsed, CURLUPART_PORT)) label += ":" + *port;
  label += part(parsed, CURLUPART_PATH).value_or("/");
  return label;
}

namespace detail {

std::string addressProblem(const std::string& url) {
  // The flag lets schemes libcurl does not support through the parser, so the message below can
  // name them.
  const Url parsed = parse(url, CURLU_NON_SUPPORT_SCHEME);
  if (!parsed) return "malformed address";
  const std::string scheme = part(parsed, CURLUPART_SCHEME).value_or("");
  if (scheme != "http" && scheme != "https")
    return "unsupported address scheme '" + scheme + "' in " + logLabel(url) + " (only http and https)";
  return {};
}

bool isHttps(const std::string& url) {
  const Url parsed = parse(url, CURLU_NON_SUPPORT_SCHEME);
  return parsed && part(parsed, CURLUPART_SCHEME).value_or("") == "https";
}

}  // namespace detail
}  // namespace platform::http
