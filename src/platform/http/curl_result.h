// How a finished curl transfer maps onto the client's result categories. Private.
#pragma once

#include <curl/curl.h>

#include "platform/http/http.h"

namespace platform::http::detail {

Response::Result classify(CURLcode code, long status, bool bodyTooLarge);

}  // namespace platform::http::detail
