#pragma once
// The outcome of one HTTP request, as the main thread sees it.
#include <string>

namespace engine {

struct HttpResult {
  enum class Kind {
    kOk,               // a 2xx status; `body` holds the reply
    kBadUrl,           // the URL did not parse; nothing was sent
    kConnectionError,  // no reply: refused, reset, unreachable host, cut short
    kTimeout,          // no reply within the client's time-out
    kStatusError,      // a reply with a status outside 2xx; `status` and `body` hold it
    kTooLarge,         // the reply body exceeded the client's limit
  };
  Kind kind = Kind::kConnectionError;
  int status = 0;     // 0 when no reply came
  std::string body;
  std::string error;  // readable cause, empty on kOk

  bool Ok() const { return kind == Kind::kOk; }
};

const char* ToString(HttpResult::Kind kind);

}  // namespace engine
