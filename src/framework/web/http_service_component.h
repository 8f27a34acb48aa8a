#pragma once
// What the web-request and download services share: one HTTP client made on first use, the
// time-out and trusted roots of their requests, and a shutdown that cuts what still runs.
#include <chrono>
#include <memory>
#include <string>

#include "engine/http/http_client.h"
#include "framework/core/service_component.h"

namespace fw {

class HttpServiceComponent : public ServiceComponent {
 public:
  static constexpr std::chrono::milliseconds kDefaultTimeout{5000};

  std::chrono::milliseconds timeout = kDefaultTimeout;
  std::string caFile;  // https roots; empty: the system's

  void OnDestroy() override;
  void Shutdown() override;

 protected:
  engine::HttpClient& Client();
  // Completions check it: they may arrive after the service is gone.
  std::weak_ptr<bool> Alive() const { return alive_; }
  int NextSerial() { return nextSerial_++; }

 private:
  std::unique_ptr<engine::HttpClient> client_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  int nextSerial_ = 1;
};

}  // namespace fw
