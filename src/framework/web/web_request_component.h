#pragma once
// The web-request service: GETs over http or https whose answers arrive as WebRequestSuccess and
// WebRequestFailure events, with the caller's user data, on the main thread in a later frame.
#include <any>
#include <string>

#include "framework/web/http_service_component.h"

namespace fw {

class WebRequestComponent : public HttpServiceComponent {
 public:
  static constexpr size_t kMaxAnswerBytes = 1 << 20;

  // The request's serial id; every request ends in exactly one of the two events.
  int AddWebRequest(const std::string& webRequestUri, std::any userData = {});
};

}  // namespace fw
