/*
 * Exercises the HTTP client against a test server that speaks HTTPS and plain HTTP, started once
 * and shared by the tests of the fixture. Most tests make settings that accept the server's
 * certificate, start one request, poll until it is done and take the response. Others drive the
 * client by hand to check parallel requests, callbacks, cancelling and the rule that a response is
 * taken once. The rest covers form encoding, redirects, size and time limits, certificate checks,
 * refused addresses and the decoding of a downloaded PNG.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

#include "https_peer.h"
#include "platform/http/http.h"
#include "platform/http/image.h"

namespace http = platform::http;
using Result = http::Response::Result;

namespace {

class HttpClientTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { peer_ = std::make_unique<kel_test::HttpsPeer>(); }
  static void TearDownTestSuite() { peer_.reset(); }
  // Stops each test at once with the server's own error, instead of letting it fail later with a
  // misleading connection error.
  void SetUp() override { ASSERT_TRUE(peer_->running()) << peer_->error(); }

  // Default settings plus the test server's certificate file. It reads peer_, so it can't be
  // called before the suite's set-up has run.
  static http::Settings trusted() {
    http::Settings settings;
    settings.caFile = peer_->caFile();
    return settings;
  }

  // Polls as a frame loop would. The guard only keeps a broken client from hanging the run.
  static bool pollUntil(http::Client& client, const std::function<bool()>& finished) {
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The condition is tested before the guard, so a request that has finished is never reported
    // as hanging, and one that is already done needs no poll.
    while (!finished()) {
      if (std::chrono::steady_clock::now() > guard) return false;
      client.poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  // If the guard expires, the request is cancelled, a failure is recorded and an empty response is
  // returned, so the caller's checks still run.
  static http::Response run(http::Client& client, const http::Request& request) {
    const http::RequestId id = client.start(request);
    if (!pollUntil(client, [&] { return client.isDone(id); })) {
      client.cancel(id);
      ADD_FAILURE() << "request never finished";
      return {};
    }
    return client.take(id);
  }

  // Uses a fresh client for a single request, so no state passes from one case to the next.
  static http::Response run(http::Settings settings, http::Request request) {
    http::Client client(std::move(settings));
    return run(client, std::move(request));
  }

  static std::unique_ptr<kel_test::HttpsPeer> peer_;
};

// A static member that isn't inline needs this definition outside the class.
std::unique_ptr<kel_test::HttpsPeer> HttpClientTest::peer_;

TEST_F(HttpClientTest, GetReturnsBody) {
  const http::Response response = run(trusted(), http::Get(peer_->url("/hello")));
  EXPECT_EQ(response.result, Result::Success) << response.error;
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, "hello kelvora");
  EXPECT_EQ(response.error, "");
}

TEST_F(HttpClientTest, PostSendsFormFieldsUrlEncodedInOrder) {
  // The server echoes the raw body it received.
  const http::FormFields fields{
      {"request", "NewRequest"},
      {"identifier", "com.kel.game\n"},
      {"city", "S\xC3\xA3o Paulo"},
      {"country", "A&B=C"},
      {"region", ""},
      {"Lon", "-46.63"},
      {"Lat", "+23.5"},
  };
  const http::Response response = run(trusted(), http::PostForm(peer_->url("/echo"), fields));
  // Spaces become %20 rather than a plus, and a real plus becomes %2B, so the two can't be
  // confused. The two UTF-8 bytes of the accented letter are escaped one by one, an empty value
  // still sends its name, and the fields keep the order of the list.
  EXPECT_EQ(response.result, Result::Success) << response.error;
  EXPECT_EQ(response.body,
            "request=NewRequest&identifier=com.kel.game%0A&city=S%C3%A3o%20Paulo&country=A%26B%3DC&region=&Lon=-46.63"
            "&Lat=%2B23.5");
}

TEST_F(HttpClientTest, PlainHttpWorksButSecureRequestsNeverRedirectToIt) {
  // The /downgrade target is this same page, so only the scheme rule can fail the second one.
  EXPECT_EQ(run(trusted(), http::Get(peer_->plainUrl("/hello"))).body, "hello kelvora");
  const http::Response downgraded = run(trusted(), http::Get(peer_->url("/downgrade")));
  EXPECT_EQ(downgraded.result, Result::ConnectionError);
  EXPECT_EQ(downgraded.body, "");
}

TEST_F(HttpClientTest, PostWithoutFieldsSendsEmptyBody) {
  const http::Response response = run(trusted(), http::PostForm(peer_->url("/echo"), {}));
  EXPECT_EQ(response.result, Result::Success) << response.error;
  EXPECT_EQ(response.body, "");
}

TEST_F(HttpClientTest, OutcomeFollowsServerBehaviour) {
  // A null body means that the content isn't compared, as for the 1000 bytes that just fit. Status
  // 0 is what remains when no answer came before the time-out.
  const struct {
    const char* path;
    std::size_t maxBodyBytes;
    long totalTimeoutMs;
    Result result;
    long status;
    const char* body;
  } cases[] = {
      {"/status/500", 4096, 15000, Result::ProtocolError, 500, "status 500"},
      {"/status/404", 4096, 15000, Result::ProtocolError, 404, "status 404"},
      {"/redirect/3", 4096, 15000, Result::Success, 200, "landed"},
      {"/redirect/4", 4096, 15000, Result::ConnectionError, 302, ""},  // more than 3 redirects
      {"/stall", 4096, 300, Result::Timeout, 0, ""},
      {"/bytes/1000", 1000, 15000, Result::Success, 200, nullptr},  // exactly the limit is fine
      {"/bytes/1001", 1000, 15000, Result::TooLarge, 200, ""},
      {"/bytes/1001?length=0", 1000, 15000, Result::TooLarge, 200, ""},
      {"/bytes/10485760", 4u << 20, 15000, Result::TooLarge, 200, ""},
      {"/bytes/10485760?length=0", 4u << 20, 15000, Result::TooLarge, 200, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    http::Settings settings = trusted();
    settings.maxBodyBytes = c.maxBodyBytes;
    // Keeps the time allowed for connecting within the total: for /stall both are at most 300 ms.
    settings.connectTimeoutMs = std::min(settings.connectTimeoutMs, c.totalTimeoutMs);
    settings.totalTimeoutMs = c.totalTimeoutMs;
    const http::Response response = run(settings, http::Get(peer_->url(c.path)));
    // Compares the names of the results rather than the enum values, so a mismatch prints words.
    EXPECT_EQ(http::toString(response.result), std::string(http::toString(c.result))) << response.error;
    EXPECT_EQ(response.status, c.status);
    if (c.body) {
      EXPECT_EQ(response.body, c.body);
    }
    if (c.result != Result::Success) {
      EXPECT_NE(response.error, "");
    }
  }
  EXPECT_EQ(run(trusted(), http::Get(peer_->url("/status/500"))).error, "HTTP status 500");
}

TEST_F(HttpClientTest, RefusedConnectionFailsWithoutWaitingForTimeOuts) {
  // Lives to the end of the test, so it outlasts the request made to its port.
  const kel_test::ClosedPort closed;
  ASSERT_GT(closed.port(), 0);
  http::Settings settings = trusted();
  settings.connectTimeoutMs = 60000;  // a Timeout result would mean the refusal went unnoticed
  settings.totalTimeoutMs = 60000;
  const http::Response response =
      run(settings, http::Get("https://127.0.0.1:" + std::to_string(closed.port()) + "/geo?key=SECRET"));
  EXPECT_EQ(response.result, Result::ConnectionError);
  EXPECT_NE(response.error, "");
  // An error text may end up in a log, so it must not repeat the key from the address.
  EXPECT_EQ(response.error.find("SECRET"), std::string::npos) << response.error;
}

// Each case breaks one condition: first the certificate is right for the host but unknown to the
// client, then it is known but the host name differs.
TEST_F(HttpClientTest, CertificateMustBeTrustedAndMatchTheHost) {
  const struct {
    const char* what;
    bool trustTestCertificate;
    const char* host;
  } cases[] = {
      {"self-signed certificate not trusted", false, "127.0.0.1"},
      {"trusted certificate, other host name", true, "localhost"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    http::Settings settings = c.trustTestCertificate ? trusted() : http::Settings{};
    const http::Response response = run(settings, http::Get(peer_->url("/hello", c.host)));
    EXPECT_EQ(http::toString(response.result), std::string("TlsError")) << response.error;
    EXPECT_EQ(response.body, "");
  }
}

// The constructor itself must throw, so no server is needed and the test does without the fixture.
TEST(HttpClientSettings, NegativeTimeOutsAreRefused) {
  http::Settings settings;
  settings.totalTimeoutMs = -1;
  EXPECT_THROW(http::Client{settings}, std::invalid_argument);
}

TEST_F(HttpClientTest, UnusableAddressesFailAtOnce) {
  http::Client client(trusted());
  for (const char* url :
       {"", "no scheme at all", "file:///etc/passwd", "ftp://127.0.0.1/x?key=SECRET", "gopher://127.0.0.1/"}) {
    SCOPED_TRACE(url);
    const http::RequestId id = client.start(http::Get(url));
    // There is no poll between start and this check: an address that can't be used has to be
    // finished as soon as start returns.
    ASSERT_TRUE(client.isDone(id));
    const http::Response response = client.take(id);
    EXPECT_EQ(response.result, Result::ConnectionError);
    EXPECT_NE(response.error, "");
    EXPECT_EQ(response.error.find("SECRET"), std::string::npos) << response.error;
  }
}

TEST_F(HttpClientTest, RequestsRunSideBySideAndCallbacksArriveFromPoll) {
  http::Client client(trusted());
  int stalledCallbacks = 0;
  std::optional<http::Response> hello;
  // Started first and never answered during the test, so the other two can finish only if a
  // stalled request doesn't hold them up.
  const http::RequestId stalled =
      client.start(http::Get(peer_->url("/stall")), [&](const http::Response&) { ++stalledCallbacks; });
  const http::RequestId polled = client.start(http::Get(peer_->url("/redirect/1")));
  client.start(http::Get(peer_->url("/hello")), [&](http::Response r) { hello = std::move(r); });

  // Waits for both ways of delivery: the callback that fills hello, and the request that is asked
  // for by its id.
  ASSERT_TRUE(pollUntil(client, [&] { return hello.has_value() && client.isDone(polled); }));
  EXPECT_EQ(hello->body, "hello kelvora");
  EXPECT_EQ(client.take(polled).body, "landed");
  EXPECT_THROW(client.take(polled), std::logic_error);  // taken once only

  // A callback request is not visible to isDone/take, and cancelling it silences it.
  EXPECT_FALSE(client.isDone(stalled));
  client.cancel(stalled);
  // Gives a cancelled callback ten chances to arrive by mistake before the count is checked.
  for (int frame = 0; frame < 10; ++frame) client.poll();
  EXPECT_EQ(stalledCallbacks, 0);
  EXPECT_THROW(client.take(stalled), std::logic_error);
}

TEST_F(HttpClientTest, TakeOfRunningRequestThrowsAndCancelStopsIt) {
  http::Client client(trusted());
  const http::RequestId id = client.start(http::Get(peer_->url("/stall")));
  client.poll();
  EXPECT_FALSE(client.isDone(id));
  EXPECT_THROW(client.take(id), std::logic_error);
  client.cancel(id);
  client.cancel(id);  // twice is harmless
  // A cancelled id reads as not done rather than throwing, so a loop waiting on isDone alone would
  // never end after a cancel.
  EXPECT_FALSE(client.isDone(id));
}

TEST_F(HttpClientTest, DownloadedPngDecodes) {
  const http::Response response = run(trusted(), http::Get(peer_->url("/icon.png")));
  ASSERT_EQ(response.result, Result::Success) << response.error;
  std::string error;
  const auto image = http::decodePng(response.body, &error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, 2);
  EXPECT_EQ(image->height, 2);
  // Four pixels of four bytes each: red, green, blue and half-transparent white. The last keeps
  // 255 in its colours beside alpha 128, so the colours must not be multiplied by alpha.
  const std::vector<std::uint8_t> expected{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
  EXPECT_EQ(image->rgba, expected);
}

}  // namespace
