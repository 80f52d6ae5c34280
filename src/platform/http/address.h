// Address checks shared by the client and the log label; private to the HTTP module.
#pragma once

#include <string>

namespace platform::http::detail {

// Empty when `url` is a well-formed http or https address; otherwise a one-line reason that
// does not repeat the query string.
std::string addressProblem(const std::string& url);

bool isHttps(const std::string& url);

}  // namespace platform::http::detail
