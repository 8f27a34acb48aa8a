/*
 * Splits a web URL into host, port and request target, and percent-encodes text for queries. Both
 * public parsers fill a fresh HttpUrl through ParseInto and differ only in whether https passes.
 * They return it only on success, so half-filled fields never reach a caller.
 */
#include "engine/http/url.h"

#include <cctype>

namespace engine {

namespace {

// Returns false so that a caller can set the reason and leave in one statement.
bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

bool IsHostChar(char c) {
  // The cast matters: isalnum is undefined for negative values, which a plain char may hold.
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
}

// Printable ASCII without space, and none of the characters that never appear raw in a URL.
bool IsTargetChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u <= 0x20 || u >= 0x7f) return false;
  return c != '"' && c != '<' && c != '>' && c != '\\' && c != '^' && c != '`' && c != '{' &&
         c != '|' && c != '}';
}

bool HasScheme(std::string_view url, std::string_view scheme) {
  if (url.size() < scheme.size()) return false;
  for (size_t i = 0; i < scheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
  return true;
}

bool ParseInto(std::string_view url, HttpUrl& out, std::string* error, bool allowHttps) {
  constexpr std::string_view kScheme = "http://";
  constexpr std::string_view kSecure = "https://";
  std::string_view rest;
  if (HasScheme(url, kScheme)) {
    rest = url.substr(kScheme.size());
  } else if (allowHttps && HasScheme(url, kSecure)) {
    rest = url.substr(kSecure.size());
    out.secure = true;
    // Set before the authority is read, so a port in the URL overrides it.
    out.port = 443;
  } else {
    return Fail(error, allowHttps ? "not an http:// or https:// URL"
                                  : "not an http:// URL (only plain HTTP is supported)");
  }
  // Cut first, so that a '/', '?' or '@' inside the fragment cannot shift the split below.
  if (auto hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);

  const size_t authorityEnd = rest.find_first_of("/?");
  std::string_view authority = rest.substr(0, authorityEnd);
  std::string_view target =
      authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);

  if (authority.find('@') != std::string_view::npos) return Fail(error, "user info not allowed");
  std::string_view host = authority;
  if (auto colon = authority.find(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    std::string_view port = authority.substr(colon + 1);
    // Five digits keep the value at 99999 or less, so the sum cannot overflow. A second colon
    // fails the digit test, which also rules out bracketed IPv6 hosts.
    if (port.empty() || port.size() > 5) return Fail(error, "bad port");
    int value = 0;
    for (char c : port) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return Fail(error, "bad port");
      value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535) return Fail(error, "port out of range");
    out.port = value;
  }
  if (host.empty()) return Fail(error, "no host");
  for (char c : host) {
    if (!IsHostChar(c)) return Fail(error, "bad character in host");
  }
  for (char c : target) {
    if (!IsTargetChar(c)) return Fail(error, "bad character in path or query");
  }
  out.host = std::string(host);
  // The request line needs a leading slash: "host?x=1" gives "/?x=1", and a bare host gives "/".
  out.target = target.empty() || target.front() == '?' ? "/" + std::string(target)
                                                       : std::string(target);
  return true;
}

}  // namespace

std::optional<HttpUrl> ParseHttpUrl(std::string_view url, std::string* error) {
  HttpUrl out;
  if (!ParseInto(url, out, error, false)) return std::nullopt;
  return out;
}

std::optional<HttpUrl> ParseWebUrl(std::string_view url, std::string* error) {
  HttpUrl out;
  if (!ParseInto(url, out, error, true)) return std::nullopt;
  return out;
}

std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      // Works byte by byte, high half first: a space (0x20) becomes %20, and a two-byte UTF-8
      // character becomes two escapes.
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 0xF];
    }
  }
  return out;
}

}  // namespace engine
