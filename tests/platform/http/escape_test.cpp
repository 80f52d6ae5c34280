/*
 * Pins down the text helpers of the HTTP code: percent encoding, form bodies and the shortened
 * address meant for logs. They are called directly with strings, so no server or client is
 * involved.
 */
#include <gtest/gtest.h>

#include "platform/http/http.h"

namespace http = platform::http;

TEST(HttpEscape, PercentEncodesAllButUnreservedCharacters) {
  // The last input is given an explicit length of 3, since a view built from the bare literal
  // would stop at the zero byte.
  const struct {
    std::string_view in;
    std::string_view out;
  } cases[] = {
      {"", ""},
      {"Az09-._~", "Az09-._~"},
      {"a b+c", "a%20b%2Bc"},
      {"a&b=c", "a%26b%3Dc"},
      {"/?#%@:", "%2F%3F%23%25%40%3A"},
      {"com.example.game\n", "com.example.game%0A"},  // server replies may end in a line break
      {"S\xC3\xA3o", "S%C3%A3o"},
      {std::string_view("a\0b", 3), "a%00b"},
  };
  for (const auto& c : cases) EXPECT_EQ(http::escape(c.in), c.out) << "input: " << c.in;
}

TEST(HttpEscape, FormKeepsFieldOrderAndEscapesKeysAndValues) {
  EXPECT_EQ(http::encodeForm({{"request", "NewRequest"}, {"z key", "a&b"}, {"empty", ""}, {"Lat", "-12.5"}}),
            "request=NewRequest&z%20key=a%26b&empty=&Lat=-12.5");
  EXPECT_EQ(http::encodeForm({}), "");
}

TEST(HttpLogLabel, LeavesOutQueryFragmentAndCredentials) {
  // User name and password go as well as the query, and a bare host gains a slash. Text that is no
  // address is replaced whole, because a key could sit anywhere in it.
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"https://geo.example.com/json/?key=SECRET&fields=all", "https://geo.example.com/json/"},
      {"https://user:pw@promo.example.com/cp/cp_manager.php#top", "https://promo.example.com/cp/cp_manager.php"},
      {"http://127.0.0.1:8080/a/b?x=1", "http://127.0.0.1:8080/a/b"},
      {"https://example.com", "https://example.com/"},
      {"not an address?key=SECRET", "<invalid address>"},
      {"", "<invalid address>"},
  };
  for (const auto& c : cases) EXPECT_EQ(http::logLabel(c.in), c.out) << "input: " << c.in;
}
