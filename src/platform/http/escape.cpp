/*
 * Percent-encodes text through libcurl and builds form bodies from it, escaping keys and values
 * separately so that a '&' or '=' inside them cannot pass for a separator.
 */
#include <curl/curl.h>

#include <climits>
#include <memory>
#include <stdexcept>

#include "platform/http/http.h"

static_assert(LIBCURL_VERSION_NUM >= 0x075500, "libcurl 7.85 or newer is required");

namespace platform::http {

namespace {
struct CurlFree {
  void operator()(char* p) const { curl_free(p); }
};
}  // namespace

std::string escape(std::string_view text) {
  // curl_easy_escape takes length 0 as a request to call strlen, which an empty view's pointer may
  // not support.
  if (text.empty()) return {};
  if (text.size() > static_cast<std::size_t>(INT_MAX)) throw std::length_error("escape: text too long");
  // The handle argument has been unused since libcurl 7.82.
  std::unique_ptr<char, CurlFree> escaped(curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())));
  if (!escaped) throw std::bad_alloc();
  return std::string(escaped.get());
}

std::string encodeForm(const FormFields& fields) {
  std::string body;
  for (const auto& [key, value] : fields) {
    // Each pair adds at least '=', so the body is empty only before the first: {a, x&y}, {b, ""}
    // gives "a=x%26y&b=".
    if (!body.empty()) body += '&';
    body += escape(key);
    body += '=';
    body += escape(value);
  }
  return body;
}

}  // namespace platform::http
