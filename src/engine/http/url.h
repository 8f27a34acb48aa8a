#pragma once
// Web URLs: "http[s]://host[:port][/path][?query][#fragment]".
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct HttpUrl {
  bool secure = false;  // https
  std::string host;
  int port = 80;        // 443 for https unless given
  std::string target = "/";  // path and query as sent in the request line; never empty
};

// Strict: only the http scheme, a host of letters, digits, '-', '.' and '_', a port 1-65535, no
// user info, and no spaces, control or non-ASCII bytes (they must come percent-encoded). The
// fragment is dropped. On failure returns nullopt and, if given, says why in `error`.
std::optional<HttpUrl> ParseHttpUrl(std::string_view url, std::string* error = nullptr);
// The same rules, with https allowed as well.
std::optional<HttpUrl> ParseWebUrl(std::string_view url, std::string* error = nullptr);

// Percent-encodes everything but the unreserved characters, for a value put into a query.
std::string PercentEncode(std::string_view text);

}  // namespace engine
