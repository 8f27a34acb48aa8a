/*
 * Gives each result kind a short fixed text; a value outside the enum falls past the switch to
 * "?", so the pointer is never null.
 */
#include "engine/http/http_result.h"

namespace engine {

const char* ToString(HttpResult::Kind kind) {
  switch (kind) {
    case HttpResult::Kind::kOk: return "ok";
    case HttpResult::Kind::kBadUrl: return "bad URL";
    case HttpResult::Kind::kConnectionError: return "connection error";
    case HttpResult::Kind::kTimeout: return "timeout";
    case HttpResult::Kind::kStatusError: return "status error";
    case HttpResult::Kind::kTooLarge: return "reply too large";
  }
  return "?";
}

}  // namespace engine
