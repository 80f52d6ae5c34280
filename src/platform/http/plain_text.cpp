// Escaping, form bodies and log labels without curl, for the web build (the desktop's come from
// curl in escape.cpp and address.cpp; the two agree on every input the game sends).
#include <cstdio>

#include "platform/http/http.h"

namespace platform::http {

std::string escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == '_' || c == '~';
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
  std::string authority =
      url.substr(authorityStart, authorityEnd == std::string::npos ? std::string::npos : authorityEnd - authorityStart);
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
