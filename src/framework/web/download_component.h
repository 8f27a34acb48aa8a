#pragma once
// The download service: a GET streamed into a file under a byte limit, with DownloadUpdate events
// while it arrives and one DownloadSuccess or DownloadFailure event at the end, on the main thread.
// The file holds what arrived; checking it is the caller's work.
#include <any>
#include <cstdint>
#include <string>

#include "framework/web/http_service_component.h"

namespace fw {

class DownloadComponent : public HttpServiceComponent {
 public:

  int AddDownload(const std::string& downloadPath, const std::string& downloadUri, std::int64_t maxBytes,
                  std::any userData = {});
};

}  // namespace fw
