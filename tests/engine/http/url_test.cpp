/*
 * Checks the URL helpers: ParseHttpUrl splits a plain http URL into host, port and request target,
 * or returns nothing and fills in an error, and PercentEncode escapes text for use inside a query.
 */
#include "engine/http/url.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(ParseHttpUrl, AcceptsPlainHttp) {
  struct Case {
    const char* url;
    const char* host;
    int port;
    const char* target;
  };
  // A missing port becomes 80, a missing path becomes a slash even before a query, and a fragment
  // is dropped. The scheme may be in any case, while the host keeps its own.
  const Case cases[] = {
      {"http://example.com", "example.com", 80, "/"},
      {"HTTP://Example.com/", "Example.com", 80, "/"},
      {"http://127.0.0.1:8080/a/b?x=1&y=%26", "127.0.0.1", 8080, "/a/b?x=1&y=%26"},
      {"http://host?q=1", "host", 80, "/?q=1"},
      {"http://my_host-1.local:1/p#frag", "my_host-1.local", 1, "/p"},
      {"http://h:65535", "h", 65535, "/"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto url = ParseHttpUrl(c.url, &error);
    // Stops the test here, because the lines below read through url.
    ASSERT_TRUE(url.has_value()) << c.url << ": " << error;
    EXPECT_EQ(url->host, c.host) << c.url;
    EXPECT_EQ(url->port, c.port) << c.url;
    EXPECT_EQ(url->target, c.target) << c.url;
  }
}

TEST(ParseHttpUrl, RejectsMalformed) {
  const char* cases[] = {
      "",
      "http:/",
      "http://",
      "https://example.com/",
      "ftp://example.com/",
      "example.com/path",
      "http://:80/",
      "http://host:/",
      "http://host:0/",
      "http://host:65536/",
      "http://host:12a/",
      "http://host:123456/",
      "http://user:pw@host/",
      "http://ho st/",
      "http://[::1]/",
      "http://host/a b",
      "http://host/a\nb",
      "http://host/\xc3\xa9",
      "http://host/a\\b",
  };
  for (const char* c : cases) {
    std::string error;
    EXPECT_FALSE(ParseHttpUrl(c, &error).has_value()) << c;
    EXPECT_FALSE(error.empty()) << c;
  }
}

TEST(PercentEncode, KeepsOnlyUnreserved) {
  EXPECT_EQ(PercentEncode("Abc-1._~"), "Abc-1._~");
  EXPECT_EQ(PercentEncode("a&b=c#d e/f?"), "a%26b%3Dc%23d%20e%2Ff%3F");
  // Escapes are made byte by byte, so one character of two UTF-8 bytes gives two of them.
  EXPECT_EQ(PercentEncode("\xc3\xa9"), "%C3%A9");
  EXPECT_EQ(PercentEncode(""), "");
}
