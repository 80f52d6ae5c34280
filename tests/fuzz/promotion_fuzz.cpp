// The promotion server's and the geolocation service's text answers, taken as the game takes them:
// the geolocation reply (a JSON object whose members go into the next request's form) and the
// server's status text for the cross-promotion ("No", or the chosen application's identifier,
// escaped into the icon's and the store page's addresses). The ads switch compares its answer
// whole with "Yes" and reads nothing else of it. The first byte picks the answer; the rest is its
// body.
#include "ads/CPManager.h"
#include "ads/store_links.h"
#include "ads/web_requests.h"
#include "harness.h"
#include "platform/http/http.h"

namespace http = platform::http;

namespace {

// An escaped text has only unreserved characters and %XX: a server's answer cannot add a path
// segment, a query or a fragment to an address.
void expectEscaped(const std::string& text) {
  for (char c : text)
    if (c == '/' || c == '?' || c == '#' || c == '&' || c == '=' || c == ' ' || static_cast<unsigned char>(c) >= 0x80)
      __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Bytes in(data, size);
  const uint8_t which = in.byte();
  const std::string body = in.rest();
  switch (which % 2) {
    case 0: {  // the geolocation reply
      game::Country country;
      std::string error;
      if (!game::ReadCountry(body, country, &error)) {
        if (error.empty()) __builtin_trap();
        break;
      }
      const std::string form = http::encodeForm({{"city", country.city},
                                                 {"country", country.country},
                                                 {"region", country.continent},
                                                 {"Lon", country.lon},
                                                 {"Lat", country.lat}});
      // Exactly the five fields' four separators: nothing in an answer adds a field.
      size_t ands = 0;
      for (char c : form) ands += c == '&';
      if (ands != 4) __builtin_trap();
      break;
    }
    case 1: {  // the chosen application
      if (body == "No") break;
      const std::string escaped = http::escape(body);
      expectEscaped(escaped);
      const std::string icon = game::JoinAddress("https://promo.example/", "cp/icons/") + escaped + ".png";
      (void)http::logLabel(icon);
      (void)game::StoreLinks::DetailsPage(game::StoreLinks::kDetailsPagePrefix, body);
      break;
    }
  }
  return 0;
}
