/*
 * Defines five notices from two templates, one for web requests and one for downloads. The event
 * id is the template argument, so the notices of one kind have the same fields but are distinct
 * types, each with its own Id(). The services take a record from the reference pool, fill it and
 * fire it.
 */
#pragma once
// The web-request and download services' notices, delivered through the event service.
#include <any>
#include <cstdint>
#include <string>

#include "framework/event/event_args.h"
#include "framework/event/framework_events.h"

namespace fw {

enum WebEventId : int {
  kWebRequestSuccessEventId = 7,
  kWebRequestFailureEventId = 8,
  kDownloadUpdateEventId = 9,
  kDownloadSuccessEventId = 10,
  kDownloadFailureEventId = 11,
};

template <int kId>
class WebRequestEventArgs : public GameEventArgs {
 public:
  int Id() const override { return kId; }
  // Must empty each field below, since a pooled record is used again and a field left out could
  // carry an old notice's data.
  void Clear() override {
    serialId = 0;
    webRequestUri.clear();
    bytes.clear();
    errorMessage.clear();
    userData.reset();
  }
  int serialId = 0;
  std::string webRequestUri;
  std::string bytes;         // successes: the answer's body
  std::string errorMessage;  // failures only
  std::any userData;
};
using WebRequestSuccessEventArgs = WebRequestEventArgs<kWebRequestSuccessEventId>;
using WebRequestFailureEventArgs = WebRequestEventArgs<kWebRequestFailureEventId>;

template <int kId>
class DownloadEventArgs : public GameEventArgs {
 public:
  int Id() const override { return kId; }
  void Clear() override {
    serialId = 0;
    downloadPath.clear();
    downloadUri.clear();
    currentLength = 0;
    errorMessage.clear();
    userData.reset();
  }
  int serialId = 0;
  std::string downloadPath;
  std::string downloadUri;
  // On success this is the size of the finished file, or 0 if that can't be read.
  std::int64_t currentLength = 0;  // bytes received so far
  std::string errorMessage;         // failures only
  std::any userData;
};
using DownloadUpdateEventArgs = DownloadEventArgs<kDownloadUpdateEventId>;
using DownloadSuccessEventArgs = DownloadEventArgs<kDownloadSuccessEventId>;
using DownloadFailureEventArgs = DownloadEventArgs<kDownloadFailureEventId>;

}  // namespace fw
