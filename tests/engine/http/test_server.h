#pragma once
// A cpp-httplib server on 127.0.0.1 and an ephemeral port for client tests. Handlers that hold a
// request wait on Hold(), which the server releases when it stops; it stops by itself after a
// few seconds so that a broken test cannot hang the run.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace ladle_test {

class TestServer {
 public:
  TestServer() { port_ = server_.bind_to_any_port("127.0.0.1"); }
  ~TestServer() { Stop(); }

  httplib::Server& server() { return server_; }
  int port() const { return port_; }
  std::string Url(const std::string& target) const {
    return "http://127.0.0.1:" + std::to_string(port_) + target;
  }

  // Call after the handlers are set.
  void Start(std::chrono::milliseconds lifetime = std::chrono::seconds(10)) {
    listener_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() is ignored until the server runs, so wait for that before anyone may call it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!server_.is_running() && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    watchdog_ = std::thread([this, lifetime] {
      std::unique_lock lock(mutex_);
      cv_.wait_for(lock, lifetime, [this] { return stopped_; });
      stopped_ = true;
      cv_.notify_all();
      lock.unlock();
      server_.stop();
    });
  }

  // For handlers: waits until the server stops or `limit` passes.
  void Hold(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    cv_.wait_for(lock, limit, [this] { return stopped_; });
  }

  void Stop() {
    {
      std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    cv_.notify_all();
    if (watchdog_.joinable()) watchdog_.join();
    server_.stop();
    if (listener_.joinable()) listener_.join();
  }

 private:
  httplib::Server server_;
  int port_ = -1;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool stopped_ = false;
  std::thread listener_;
  std::thread watchdog_;
};

}  // namespace ladle_test
