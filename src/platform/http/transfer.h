// One request in flight: the curl easy handle and the buffers it writes into. Private to the
// HTTP module.
#pragma once

#include <curl/curl.h>

#include <string>

#include "platform/http/http.h"

namespace platform::http::detail {

class Transfer {
 public:
  // Configures an easy handle for `request`; on failure error() says why and handle() is null.
  Transfer(const Request& request, const Settings& settings);
  ~Transfer();
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  CURL* handle() const { return easy_; }
  const std::string& error() const { return setupError_; }

  // Builds the response once curl reports the transfer finished with `code`.
  Response finish(CURLcode code);

 private:
  static size_t onBody(char* data, size_t size, size_t count, void* self);

  CURL* easy_ = nullptr;
  std::string url_;
  std::string postBody_;  // curl reads it in place, so it lives as long as the handle
  std::string body_;
  std::size_t maxBodyBytes_;
  bool tooLarge_ = false;
  std::string setupError_;
  char curlError_[CURL_ERROR_SIZE] = {};
};

}  // namespace platform::http::detail
