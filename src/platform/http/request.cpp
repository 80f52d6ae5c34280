/*
 * Builds GET and POST requests as plain values, sending nothing, and names response results for
 * text output.
 */
#include "platform/http/http.h"

namespace platform::http {

Request Get(std::string url) { return Request{Method::Get, std::move(url), {}}; }

Request PostForm(std::string url, FormFields fields) {
  return Request{Method::Post, std::move(url), std::move(fields)};
}

const char* toString(Response::Result result) {
  switch (result) {
    case Response::Result::Success: return "Success";
    case Response::Result::ConnectionError: return "ConnectionError";
    case Response::Result::ProtocolError: return "ProtocolError";
    case Response::Result::Timeout: return "Timeout";
    case Response::Result::TooLarge: return "TooLarge";
    case Response::Result::TlsError: return "TlsError";
  }
  // Reached for a value no case matches; without a default label, compilers can warn about a
  // missing enumerator.
  return "Unknown";
}

}  // namespace platform::http
