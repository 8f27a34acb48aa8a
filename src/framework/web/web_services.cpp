/*
 * Turns each request into an HTTP fetch and its outcome into a pooled event record. AddWebRequest
 * and AddDownload take a serial, fill an engine::HttpRequest and pass callbacks to the service's
 * one client, which is built on the engine's main queue; the callbacks then build the event and
 * Notify fires it. Each callback first checks the token from Alive(), because it holds a bare this
 * pointer. OnDestroy expires that token.
 */
#include "engine/engine.h"
#include "framework/core/framework.h"
#include "framework/core/reference_pool.h"
#include "framework/event/event_component.h"
#include "framework/web/download_component.h"
#include "framework/web/web_events.h"
#include "framework/web/web_request_component.h"

namespace fw {

namespace {

std::unique_ptr<engine::HttpClient> MakeClient(std::chrono::milliseconds timeout) {
  auto client = std::make_unique<engine::HttpClient>(engine::Engine::Current().mainQueue());
  client->SetTimeout(timeout);
  return client;
}

// Without an event service the record simply goes back to its pool.
template <class Args>
void Notify(const void* sender, Pooled<Args> e) {
  if (auto* events = Framework::Get<EventComponent>()) events->Fire(sender, std::move(e));
}

}  // namespace

engine::HttpClient& HttpServiceComponent::Client() {
  if (!client_) client_ = MakeClient(timeout);
  // Set for each request, so a change to the public timeout field also reaches a client that
  // already exists.
  client_->SetTimeout(timeout);
  return *client_;
}

void HttpServiceComponent::Shutdown() {
  if (client_) client_->Shutdown();
}

// The client is shut down first; dropping alive_ then expires the weak copies in the callbacks, so
// one that runs later returns before it touches this object.
void HttpServiceComponent::OnDestroy() {
  Shutdown();
  alive_.reset();
  ServiceComponent::OnDestroy();
}

// --- Web requests ---------------------------------------------------------------------------------

int WebRequestComponent::AddWebRequest(const std::string& uri, std::any userData) {
  // Each service object counts its serials from 1, so a web request and a download can have the
  // same number; a listener has to tell them apart by event type.
  const int serial = NextSerial();
  engine::HttpRequest request;
  request.url = uri;
  request.caFile = caFile;
  request.maxBodyBytes = kMaxAnswerBytes;
  Client().Fetch(request, [this, alive = Alive(), serial, uri,
                           userData = std::move(userData)](const engine::HttpResult& result) {
    if (alive.expired()) return;
    if (result.Ok()) {
      auto e = ReferencePool::Acquire<WebRequestSuccessEventArgs>();
      e->serialId = serial;
      e->webRequestUri = uri;
      e->bytes = result.body;
      e->userData = userData;
      Notify(this, std::move(e));
    } else {
      auto e = ReferencePool::Acquire<WebRequestFailureEventArgs>();
      e->serialId = serial;
      e->webRequestUri = uri;
      e->errorMessage = result.error;
      e->userData = userData;
      Notify(this, std::move(e));
    }
  });
  return serial;
}

// --- Downloads ------------------------------------------------------------------------------------

int DownloadComponent::AddDownload(const std::string& path, const std::string& uri, std::int64_t maxBytes,
                                   std::any userData) {
  const int serial = NextSerial();
  engine::HttpRequest request;
  request.url = uri;
  request.caFile = caFile;
  // A negative limit is raised to 0 before the cast, since -1 as a size_t would be the largest
  // value there is.
  request.maxBodyBytes = maxBytes < 0 ? 0 : static_cast<size_t>(maxBytes);
  request.toFile = path;
  // The finish and progress callbacks both need the user data, so they share one copy of it; each
  // event then gets its own.
  auto shared = std::make_shared<std::any>(std::move(userData));
  std::weak_ptr<bool> alive = Alive();
  Client().Fetch(
      request,
      [this, alive, serial, path, uri, shared](const engine::HttpResult& result) {
        if (alive.expired()) return;
        if (result.Ok()) {
          auto e = ReferencePool::Acquire<DownloadSuccessEventArgs>();
          e->serialId = serial;
          e->downloadPath = path;
          e->downloadUri = uri;
          std::error_code ec;
          // The error_code overload doesn't throw: if the size can't be read, the success event
          // still goes out, with length 0.
          const auto size = std::filesystem::file_size(path, ec);
          e->currentLength = ec ? 0 : static_cast<std::int64_t>(size);
          e->userData = *shared;
          Notify(this, std::move(e));
        } else {
          auto e = ReferencePool::Acquire<DownloadFailureEventArgs>();
          e->serialId = serial;
          e->downloadPath = path;
          e->downloadUri = uri;
          e->errorMessage = result.error;
          e->userData = *shared;
          Notify(this, std::move(e));
        }
      },
      [this, alive, serial, path, uri, shared](size_t received) {
        if (alive.expired()) return;
        auto e = ReferencePool::Acquire<DownloadUpdateEventArgs>();
        e->serialId = serial;
        e->downloadPath = path;
        e->downloadUri = uri;
        e->currentLength = static_cast<std::int64_t>(received);
        e->userData = *shared;
        Notify(this, std::move(e));
      });
  return serial;
}

}  // namespace fw
