/*
 * Runs HttpClient against a loopback TestServer and checks how requests end: their outcome, the
 * body limit, and what shutdown or destruction does to them. Worker threads carry out the requests
 * and post completions to a MainThreadQueue; a callback runs when the test drains that queue, on
 * the test's own thread. WaitForPosts therefore watches the pending count without draining, and
 * Fetch wraps the whole path for a single GET.
 */
#include "engine/http/http_client.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <optional>
#include <thread>

#include "engine/http/url.h"
#include "engine/log.h"
#include "engine/http/test_server.h"

using namespace engine;
using namespace std::chrono_literals;
using ladle_test::TestServer;

namespace {

// Waits for worker threads to post; the queue is not drained here.
bool WaitForPosts(const MainThreadQueue& queue, size_t count, std::chrono::milliseconds limit = 5s) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (queue.Pending() < count) {
    // Giving up with false lets the caller's check fail with a message instead of hanging the run.
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// A port nothing listens on: bound by the system's choice, then closed.
int ClosedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero, which asks the system for a free one; getsockname then reads back which
  // one it chose.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = server_.server();
    s.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("{\"success\":true}", "application/json");
    });
    s.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("oops", "text/plain");
    });
    s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Three seconds is far beyond the 200 ms time-out used for this path, and the hold ends
      // early when the server stops.
      server_.Hold(3s);
      res.set_content("late", "text/plain");
    });
    // Answers only when the server stops.
    s.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
      // Set before the hold, so a test can wait until the request is really inside the handler.
      // heldAnswered_ is set after it and stays false for as long as the request is held.
      heldEntered_ = true;
      server_.Hold(60s);
      res.set_content("late", "text/plain");
      heldAnswered_ = true;
    });
    s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(4096, 'x'), "text/plain");
    });
    s.Get("/release/config/getAdConfig", [](const httplib::Request& req, httplib::Response& res) {
      // Echoes the path and the decoded parameters, so the test sees what the server understood
      // and not just what was sent.
      res.set_content(req.path + "|" + req.get_param_value("gameId") + "|" +
                          req.get_param_value("channelId"),
                      "text/plain");
    });
    // Start comes last because the handlers have to be in place before the server runs.
    server_.Start();
  }

  // One GET to completion: checks it is only seen once the queue is drained.
  HttpResult Fetch(const std::string& url) {
    std::optional<HttpResult> seen;
    client_.Get(url, [&](const HttpResult& r) { seen = r; });
    EXPECT_TRUE(WaitForPosts(queue_, 1)) << url;
    EXPECT_FALSE(seen.has_value()) << "completion ran before the queue was drained";
    // Exactly one completion for one request; a second post would show up here.
    EXPECT_EQ(queue_.Drain(), 1u);
    EXPECT_TRUE(seen.has_value());
    // The fallback avoids reading an empty optional when the check above has failed.
    return seen.value_or(HttpResult{});
  }

  // Members are destroyed in reverse order: the client before the queue it posts to, then the
  // server, and these flags last, since a handler may still write to them while the server stops.
  std::atomic<bool> heldEntered_{false}, heldAnswered_{false};
  TestServer server_;
  MainThreadQueue queue_;
  HttpClient client_{queue_};
};

TEST_F(HttpClientTest, OutcomesAreToldApart) {
  struct Case {
    std::string url;
    HttpResult::Kind kind;
    int status;
    std::string body;
  };
  // Status is 0 wherever no HTTP answer came back. The last two never become requests: https is
  // not accepted by Get, and 99999 is above the highest port, 65535.
  const Case cases[] = {
      {server_.Url("/ok"), HttpResult::Kind::kOk, 200, "{\"success\":true}"},
      {server_.Url("/missing"), HttpResult::Kind::kStatusError, 404, ""},
      {server_.Url("/broken"), HttpResult::Kind::kStatusError, 500, "oops"},
      {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/ok",
       HttpResult::Kind::kConnectionError, 0, ""},
      {server_.Url("/slow"), HttpResult::Kind::kTimeout, 0, ""},
      {"https://127.0.0.1/ok", HttpResult::Kind::kBadUrl, 0, ""},
      {"http://127.0.0.1:99999/ok", HttpResult::Kind::kBadUrl, 0, ""},
  };
  for (const Case& c : cases) {
    // Short only where the time-out is the point, so a loaded machine does not fail the rest.
    client_.SetTimeout(c.kind == HttpResult::Kind::kTimeout ? 200ms : 5000ms);
    LogCapture log;
    HttpResult r = Fetch(c.url);
    EXPECT_EQ(r.kind, c.kind) << c.url << ": " << ToString(r.kind) << " " << r.error;
    EXPECT_EQ(r.status, c.status) << c.url;
    // Bodies are compared for requests that got an answer, error statuses included: the text sent
    // with a 500 still reaches the caller.
    if (c.kind == HttpResult::Kind::kOk || c.kind == HttpResult::Kind::kStatusError) {
      EXPECT_EQ(r.body, c.body) << c.url;
    }
    EXPECT_EQ(r.Ok(), c.kind == HttpResult::Kind::kOk);
    EXPECT_EQ(r.error.empty(), r.Ok()) << c.url;
    // Failures are logged and successes are not, so the log has to agree with Ok() in both
    // directions.
    EXPECT_EQ(log.Contains("http: GET"), !r.Ok()) << c.url;
  }
}

TEST_F(HttpClientTest, SendsPathAndEncodedQuery) {
  // Sent raw, the ampersand would start a new parameter and the hash would end the query. Encoded,
  // the value travels as a%26b%20%23c and the server gets the original text back.
  const std::string url = server_.Url("/release/config/getAdConfig?gameId=" + PercentEncode("12") +
                                      "&channelId=" + PercentEncode("a&b #c") + "&environment=1");
  HttpResult r = Fetch(url);
  ASSERT_TRUE(r.Ok()) << r.error;
  EXPECT_EQ(r.body, "/release/config/getAdConfig|12|a&b #c");
}

TEST_F(HttpClientTest, BodyOverTheLimitIsRefused) {
  client_.SetMaxBodyBytes(1000);
  EXPECT_EQ(Fetch(server_.Url("/big")).kind, HttpResult::Kind::kTooLarge);
  // The limit is inclusive: a body of exactly 4096 bytes passes.
  client_.SetMaxBodyBytes(4096);
  EXPECT_EQ(Fetch(server_.Url("/big")).body.size(), 4096u);
}

TEST_F(HttpClientTest, ConcurrentRequestsEachCompleteOnce) {
  int ok = 0, failed = 0;
  for (int i = 0; i < 4; ++i) {
    // The counters are plain ints because the callbacks run inside Drain on this thread, not on
    // the workers.
    client_.Get(server_.Url("/ok"), [&](const HttpResult& r) { ++(r.Ok() ? ok : failed); });
    client_.Get(server_.Url("/missing"), [&](const HttpResult& r) { ++(r.Ok() ? ok : failed); });
  }
  ASSERT_TRUE(WaitForPosts(queue_, 8));
  // All eight requests have finished by now, but no callback may have run before the drain.
  EXPECT_EQ(ok + failed, 0);
  queue_.Drain();
  EXPECT_EQ(ok, 4);
  EXPECT_EQ(failed, 4);
  EXPECT_EQ(client_.InFlight(), 0u);
}

TEST_F(HttpClientTest, ShutdownCutsRunningRequestsAndDropsTheirCompletions) {
  // The server answers only once it stops, so a shutdown that waited for the answer would come
  // back after it.
  std::atomic<bool>& entered = heldEntered_;
  std::atomic<bool>& answered = heldAnswered_;
  bool called = false;
  client_.Get(server_.Url("/held"), [&](const HttpResult&) { called = true; });
  // A request counts as in flight as soon as Get returns, before the server has seen it.
  EXPECT_EQ(client_.InFlight(), 1u);
  // Waits up to about five seconds for the handler to be entered, so that the shutdown meets a
  // running request and not one still connecting.
  for (int i = 0; i < 5000 && !entered; ++i) std::this_thread::sleep_for(1ms);
  ASSERT_TRUE(entered) << "the request reached the server";
  client_.Shutdown();
  EXPECT_FALSE(answered) << "the shutdown cut the request instead of waiting for its answer";
  EXPECT_EQ(client_.InFlight(), 0u);
  // The completion is dropped, not just delayed: draining after the shutdown finds nothing to run.
  EXPECT_EQ(queue_.Drain(), 0u);
  EXPECT_FALSE(called);

  LogCapture log;
  // After a shutdown, a new request is logged and refused without posting a completion, so its
  // callback is not called.
  client_.Get(server_.Url("/ok"), [&](const HttpResult&) { called = true; });
  EXPECT_TRUE(log.Contains("shut down"));
  EXPECT_EQ(queue_.Pending(), 0u);
}

TEST(HttpClient, DestroyedWithRequestInFlight) {
  TestServer server;
  server.server().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
    server.Hold(3s);
    res.set_content("late", "text/plain");
  });
  server.Start();
  MainThreadQueue queue;
  {
    // The inner scope destroys the client while the request may still be held, with the queue and
    // the server still alive around it.
    HttpClient client(queue);
    client.Get(server.Url("/slow"), [](const HttpResult&) { FAIL() << "must not complete"; });
  }
  EXPECT_EQ(queue.Drain(), 0u);
}

}  // namespace
