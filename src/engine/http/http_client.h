#pragma once
// HTTP and HTTPS GET on worker threads. The completion (and any progress) runs on the main thread:
// it is posted to the given queue, so it is seen when the engine drains that queue in a later
// frame. HTTPS always verifies the server's chain and host name.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>

#include "engine/http/http_result.h"
#include "engine/main_thread_queue.h"

namespace engine {

// One GET of `Fetch`.
struct HttpRequest {
  std::string url;                // http:// or https://
  std::string caFile;             // https: the roots to trust (PEM); empty: the system's
  size_t maxBodyBytes = 1 << 20;  // a longer body ends the request as kTooLarge
  // Set: the body streams into this file (created or emptied) instead of HttpResult::body; the
  // file holds what arrived whatever the outcome, and the caller decides what to keep.
  std::filesystem::path toFile;
};

class HttpClient {
 public:
  using Completion = std::function<void(const HttpResult&)>;
  using Progress = std::function<void(size_t receivedBytes)>;
  static constexpr std::chrono::milliseconds kDefaultTimeout{10000};
  static constexpr size_t kDefaultMaxBodyBytes = 1 << 20;

  // The queue must outlive the client.
  explicit HttpClient(MainThreadQueue& completions);
  ~HttpClient();  // Shutdown()
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Both apply to requests started afterwards. The time-out bounds connecting and each wait for
  // data; the body limit guards against a peer that sends without end.
  void SetTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
  std::chrono::milliseconds Timeout() const { return timeout_; }
  void SetMaxBodyBytes(size_t bytes) { maxBodyBytes_ = bytes; }

  // Main thread. Starts the GET and returns at once; `done` runs exactly once, through the queue
  // (a malformed URL included), unless the client is shut down first.
  void Get(const std::string& url, Completion done);
  // Like Get, for http or https, with the request's own limit, roots and target file. `progress`
  // hears the bytes received so far now and then while the body arrives.
  void Fetch(HttpRequest request, Completion done, Progress progress = nullptr);

  // Requests started and not yet finished on their worker.
  size_t InFlight() const;

  // Cuts requests still running and joins every worker: once it returns nothing more is posted
  // (a request that ends while it runs may still have posted). Get afterwards is refused
  // (logged). Idempotent.
  void Shutdown();

 private:
  struct Request;
  void Start(HttpRequest request, bool allowHttps, Completion done, Progress progress);
  void Run(Request& request, HttpRequest what, Completion done, Progress progress);
  void ReapFinished();

  MainThreadQueue& completions_;
  std::chrono::milliseconds timeout_ = kDefaultTimeout;
  size_t maxBodyBytes_ = kDefaultMaxBodyBytes;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::list<std::unique_ptr<Request>> requests_;
};

}  // namespace engine
