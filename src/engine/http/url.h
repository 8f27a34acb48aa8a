#pragma once
// Plain-HTTP URLs: "http://host[:port][/path][?query][#fragment]".
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct HttpUrl {
  std::string host;
  int port = 80;
  std::string target = "/";  // path and query as sent in the request line; never empty
};

// Strict: only the http scheme, a host of letters, digits, '-', '.' and '_', a port 1-65535, no
// user info, and no spaces, control or non-ASCII bytes (they must come percent-encoded). The
// fragment is dropped. On failure returns nullopt and, if given, says why in `error`.
std::optional<HttpUrl> ParseHttpUrl(std::string_view url, std::string* error = nullptr);

// Percent-encodes everything but the unreserved characters, for a value put into a query.
std::string PercentEncode(std::string_view text);

}  // namespace engine
