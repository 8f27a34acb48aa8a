// HTTPS through the client against a loopback server whose certificate the test makes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <optional>

#include "engine/engine.h"
#include "engine/http/http_client.h"
#include "engine/http/tls_test_server.h"
#include "engine/store/temp_dir.h"

namespace {

using engine::HttpResult;

// Joins a TLS server, an engine and a client for one test. Completions arrive through the engine's
// main queue, so Run has to keep running frames until its result is there.
class HttpsFetch : public ::testing::Test {
 protected:
  // Frames until the completion has run; bounded.
  HttpResult Run(engine::HttpRequest request, std::vector<size_t>* progress = nullptr) {
    std::optional<HttpResult> got;
    client.Fetch(
        std::move(request), [&](const HttpResult& r) { got = r; },
        [&](size_t n) {
          // Callers that pass no vector simply have their progress reports dropped.
          if (progress) progress->push_back(n);
        });
    for (int i = 0; i < 5'000'000 && !got; ++i) engine.Frame(1.0 / 60);
    EXPECT_TRUE(got) << "no completion";
    return got.value_or(HttpResult{});
  }
  engine::HttpRequest To(const std::string& path) {
    engine::HttpRequest r;
    r.url = server.Base() + path;
    // The server's certificate is its own root, so the client has to be given that same file to
    // trust it.
    r.caFile = cert.PemFile();
    return r;
  }

  // The order matters: the certificates are written into dir and the server uses cert. In reverse,
  // the client goes first, before the engine whose queue it posts to.
  testing_support::TempDir dir;
  testing_support::TestCertificate cert{dir.Path() / "root.pem"};
  testing_support::TestCertificate stranger{dir.Path() / "stranger.pem"};
  testing_support::TlsTestServer server{cert};
  engine::Engine engine;
  engine::HttpClient client{engine.mainQueue()};
};

TEST_F(HttpsFetch, ATrustedServerAnswersAndAnUntrustedOneIsRefused) {
  server.Put("/a.txt", "hello");
  HttpResult ok = Run(To("/a.txt"));
  EXPECT_TRUE(ok.Ok()) << ok.error;
  EXPECT_EQ(ok.body, "hello");

  engine::HttpRequest untrusted = To("/a.txt");
  // This root is well formed but did not sign the server's certificate. The handshake fails, so
  // the result is a connection error and not an HTTP status.
  untrusted.caFile = stranger.PemFile();
  HttpResult refused = Run(untrusted);
  EXPECT_EQ(refused.kind, HttpResult::Kind::kConnectionError) << refused.error;
  EXPECT_TRUE(refused.body.empty());

  engine::HttpRequest noRoots = To("/a.txt");
  noRoots.caFile.clear();  // the system's roots do not know the test's certificate
  EXPECT_FALSE(Run(noRoots).Ok());
}

TEST_F(HttpsFetch, ABodyStreamsIntoAFileUnderItsLimitWithProgress) {
  const std::string big(100 * 1024, 'x');
  server.Put("/big.bin", big);
  engine::HttpRequest request = To("/big.bin");
  request.toFile = dir.Path() / "big.part";
  // A limit equal to the body's size, 102400 bytes, lets it through; one byte less, further down,
  // is refused.
  request.maxBodyBytes = big.size();
  std::vector<size_t> progress;
  HttpResult result = Run(request, &progress);
  ASSERT_TRUE(result.Ok()) << result.error;
  EXPECT_TRUE(result.body.empty()) << "the body went to the file";
  EXPECT_EQ(std::filesystem::file_size(request.toFile), big.size());
  ASSERT_FALSE(progress.empty());
  // Progress reports the running total, not the size of each piece, so the values never fall and
  // the last one is the full size.
  EXPECT_EQ(progress.back(), big.size());
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));

  request.maxBodyBytes = big.size() - 1;
  EXPECT_EQ(Run(request).kind, HttpResult::Kind::kTooLarge);
  // The second run reuses the same file. It has to start over, since appending to the 102400 bytes
  // already there would exceed the limit.
  EXPECT_LE(std::filesystem::file_size(request.toFile), big.size() - 1) << "cut at the limit";

  // The server announces 102400 bytes but closes after 1000, so the client has to notice the
  // shortfall itself.
  server.Cut("/cut.bin", 1000);
  server.Put("/cut.bin", big);
  request = To("/cut.bin");
  request.toFile = dir.Path() / "cut.part";
  EXPECT_FALSE(Run(request).Ok()) << "a body cut mid-way is no success";
}

TEST_F(HttpsFetch, PlainGetStaysHttpOnly) {
  std::optional<HttpResult> got;
  client.Get(server.Base() + "/a.txt", [&](const HttpResult& r) { got = r; });
  for (int i = 0; i < 100 && !got; ++i) engine.Frame(1.0 / 60);
  ASSERT_TRUE(got);
  // A request that had gone out would have ended in another kind, so kBadUrl shows that the scheme
  // itself was refused.
  EXPECT_EQ(got->kind, HttpResult::Kind::kBadUrl);
}

}  // namespace
