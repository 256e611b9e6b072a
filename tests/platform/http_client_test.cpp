// HTTP GET against a local server on the loopback interface: answers, failures, caps and redirects.
// The Debian build of cpp-httplib was compiled with these, so its classes must be seen the same way here.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "runtime/platform/http_client.h"

namespace runtime::testing {
namespace {

using Result = HttpRequest::Result;

// Runs HttpClient against two local httplib servers, each listening on its own thread and shared
// by the whole suite through static members. A test builds a client with short limits, asks for a
// path through Url, and lets Run poll until the request is done; then it compares result, status,
// body and error text. The second server is there to count hits, so a redirect that leaves the
// first port is noticed. Handlers read the port numbers when a request arrives, since the system
// picks the ports only after registration.
class HttpClientTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = std::make_unique<httplib::Server>();
    server_->Get("/ok",
                 [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    server_->Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("not here", "text/plain");
    });
    server_->Get("/fail", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    server_->Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    // The sleep is three times the 0.5 s limit in ShortOptions, so the client gives up before this
    // body is sent.
    server_->Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      res.set_content("late", "text/plain");
    });
    // 5000 bytes pass the 4096 byte cap in ShortOptions, so the status arrives but the body is
    // refused.
    server_->Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(5000, 'b'), "text/plain");
    });
    server_->Get("/to-ok", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
    server_->Get("/to-file",
                 [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
    server_->Get("/to-ftp",
                 [](const httplib::Request&, httplib::Response& res) { res.set_redirect("ftp://127.0.0.1/secret"); });
    server_->Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    // Same machine and same port, but another host name, so only a comparison of host names can
    // refuse it.
    server_->Get("/to-other-host", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect(fmt::format("http://localhost:{}/ok", port_));
    });
    server_->Get("/to-other-port", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect(fmt::format("http://127.0.0.1:{}/ok", otherPort_));
    });
    // Two hops: a relative redirect to /to-self, then an absolute one with status 307 to /ok on
    // the same host and port.
    server_->Get("/chain", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/to-self"); });
    server_->Get("/to-self", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect(fmt::format("http://127.0.0.1:{}/ok", port_), 307);
    });
    // Binding apart from listening gives the port number before the thread starts. The wait for
    // is_running below keeps tests from starting before the server's loop does.
    port_ = server_->bind_to_any_port("127.0.0.1");
    // Another service on the machine: a redirect must never reach it.
    other_ = std::make_unique<httplib::Server>();
    other_->Get("/ok", [](const httplib::Request&, httplib::Response& res) {
      ++otherHits_;
      res.set_content("other", "text/plain");
    });
    otherPort_ = other_->bind_to_any_port("127.0.0.1");
    otherThread_ = std::thread([] { other_->listen_after_bind(); });
    while (!other_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    thread_ = std::thread([] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  // The order matters: stop makes listen_after_bind return, join waits for that, and only then is
  // the server freed. Freeing it earlier would leave the thread running on a destroyed object.
  static void TearDownTestSuite() {
    server_->stop();
    thread_.join();
    server_.reset();
    other_->stop();
    otherThread_.join();
    other_.reset();
  }

  // The query carries a marker word that tests look for in error texts. The path must begin with a
  // slash, as it directly follows the port.
  static std::string Url(std::string_view path) {
    return fmt::format("http://127.0.0.1:{}{}?token=SECRET", port_, path);
  }

  // Polls as the host does each frame until the request is done or the deadline passes.
  static void Run(HttpClient& client, const std::shared_ptr<HttpRequest>& request) {
    // Five seconds is well above the 0.5 s request limit. Reaching the deadline is not reported
    // here, so the table tests assert Done() before they read a result.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!request->Done() && std::chrono::steady_clock::now() < deadline) {
      client.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  static HttpClient::Options ShortOptions() {
    HttpClient::Options options;
    options.timeoutSeconds = 0.5;
    options.bodyCapBytes = 4096;
    return options;
  }

  static inline std::unique_ptr<httplib::Server> server_;
  static inline std::thread thread_;
  static inline std::unique_ptr<httplib::Server> other_;
  static inline std::thread otherThread_;
  static inline int otherPort_ = 0;
  static inline int otherHits_ = 0;
  static inline int port_ = 0;
};

TEST_F(HttpClientTest, HttpClient_OutcomesOfLocalRequests) {
  struct Case {
    const char* path;
    Result result;
    int32_t status;
    // Null means the body is not compared.
    const char* body;
  };
  // The status is that of the last response received, even when the request fails: 0 when /slow
  // sends nothing in time, 200 when /big breaks the cap, 302 when a redirect is refused. A 404 is
  // a ProtocolError, yet its body is still delivered.
  static constexpr std::array<Case, 9> kCases = {{
      {"/ok", Result::Success, 200, "hello"},
      {"/empty", Result::Success, 204, ""},
      {"/missing", Result::ProtocolError, 404, "not here"},
      {"/fail", Result::ProtocolError, 500, nullptr},
      {"/slow", Result::ConnectionError, 0, ""},
      {"/big", Result::ConnectionError, 200, ""},
      {"/to-ok", Result::Success, 200, "hello"},
      {"/to-file", Result::ConnectionError, 302, ""},
      {"/to-ftp", Result::ConnectionError, 302, ""},
  }};
  HttpClient client(ShortOptions());
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.path);
    auto request = client.Get(Url(c.path));
    // Get returns before the answer is in; completion shows up through polling.
    EXPECT_FALSE(request->Done());
    Run(client, request);
    ASSERT_TRUE(request->Done());
    EXPECT_EQ(request->GetResult(), c.result);
    EXPECT_EQ(request->StatusCode(), c.status);
    if (c.body != nullptr) {
      EXPECT_EQ(request->Body(), c.body);
    }
    // The error text is empty exactly on success, so a ProtocolError must carry one too.
    EXPECT_EQ(request->Error().empty(), c.result == Result::Success);
    EXPECT_EQ(request->Error().find("127.0.0.1"), std::string::npos) << request->Error();
    EXPECT_EQ(request->Error().find("SECRET"), std::string::npos) << request->Error();
  }
  // Finished requests, failed ones included, no longer count as in flight.
  EXPECT_EQ(client.InFlight(), 0u);
}

// A redirect may not take the request (and the device description, advertising id and token in its query) to
// another host or port, nor from https down to http.
TEST_F(HttpClientTest, HttpClient_RedirectsStayOnTheAddressesHost) {
  struct Case {
    const char* path;
    Result result;
    int32_t status;
    const char* error;
  };
  // Every hop of /loop stays on the same host and port, so the address rule lets it pass and the
  // limit on the number of redirects has to end it.
  static constexpr std::array<Case, 5> kCases = {{
      {"/to-self", Result::Success, 200, ""},
      {"/chain", Result::Success, 200, ""},
      {"/to-other-host", Result::ConnectionError, 302, "Redirect refused"},
      {"/to-other-port", Result::ConnectionError, 302, "Redirect refused"},
      {"/loop", Result::ConnectionError, 302, "redirects"},
  }};
  HttpClient client(ShortOptions());
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.path);
    auto request = client.Get(Url(c.path));
    Run(client, request);
    ASSERT_TRUE(request->Done());
    EXPECT_EQ(request->GetResult(), c.result);
    EXPECT_EQ(request->StatusCode(), c.status);
    // An empty string is found in any text, so this check says nothing for the two Success rows.
    EXPECT_NE(request->Error().find(c.error), std::string::npos) << request->Error();
    EXPECT_EQ(request->Error().find("localhost"), std::string::npos) << request->Error();
  }
  // A refused redirect must not even be tried: a hit here would mean the client connected first
  // and refused afterwards.
  EXPECT_EQ(otherHits_, 0);

  struct Rule {
    const char* from;
    const char* to;
    bool allowed;
  };
  // These rules are checked without any network. Host names compare without regard to case, and
  // 443 equals a missing port under https. Going up from http to https on one host is allowed
  // although the default port changes. The whole host must match, so a longer name that merely
  // begins with the first one is refused.
  static constexpr std::array<Rule, 8> kRules = {{
      {"https://feed.example/a?d=1", "https://feed.example/b", true},
      {"https://feed.example/a", "https://FEED.example:443/b", true},
      {"http://feed.example/a", "https://feed.example/b", true},
      {"https://feed.example/a", "http://feed.example/b", false},
      {"https://feed.example/a", "https://evil.example/b", false},
      {"https://feed.example/a", "https://feed.example.evil.example/b", false},
      {"https://feed.example/a", "https://feed.example:8443/b", false},
      {"https://feed.example/a", "file:///etc/passwd", false},
  }};
  for (const Rule& rule : kRules) {
    SCOPED_TRACE(rule.to);
    EXPECT_EQ(HttpClient::RedirectAllowed(rule.from, rule.to), rule.allowed);
  }
}

TEST_F(HttpClientTest, HttpClient_RefusedConnectionAndNonWebSchemesFail) {
  // A port that was just free: bind, read the number, close.
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  // Zeroed, so the port is 0 and bind lets the system choose a free one; getsockname then reads
  // the number back in network byte order, hence ntohs.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t length = sizeof address;
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  const int freePort = ntohs(address.sin_port);
  close(probe);
  HttpClient client(ShortOptions());
  auto refused = client.Get(fmt::format("http://127.0.0.1:{}/ok?token=SECRET", freePort));
  Run(client, refused);
  EXPECT_EQ(refused->GetResult(), Result::ConnectionError);
  EXPECT_EQ(refused->Error().find("127.0.0.1"), std::string::npos) << refused->Error();

  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://x", "", "javascript:alert(1)"}) {
    SCOPED_TRACE(url);
    auto request = client.Get(url);
    // No Poll has run: a refused scheme gives a request that is already finished, not a null
    // pointer.
    EXPECT_TRUE(request->Done());
    EXPECT_EQ(request->GetResult(), Result::ConnectionError);
  }
}

// Both requests go to /slow, so neither can be answered during the test. Cancel ends one at once
// and the in-flight count drops from 2 to 1. Destroying the client must end the other, whose
// result stays readable because the test shares ownership of the request.
TEST_F(HttpClientTest, HttpClient_CancelAndClientShutdownEndRequests) {
  auto client = std::make_unique<HttpClient>(ShortOptions());
  auto cancelled = client->Get(Url("/slow"));
  auto pending = client->Get(Url("/slow"));
  client->Poll();
  client->Cancel(cancelled);
  EXPECT_EQ(cancelled->GetResult(), Result::ConnectionError);
  EXPECT_EQ(client->InFlight(), 1u);
  client.reset();
  EXPECT_EQ(pending->GetResult(), Result::ConnectionError);
}

}  // namespace
}  // namespace runtime::testing
