#pragma once
// Messages from the host to named objects of the game. The host posts from any thread; the
// engine delivers them on the main thread at a fixed point of the frame, in the order posted.
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/main_thread_queue.h"

namespace engine {

struct HostMessage {
  std::string object;
  std::string method;
  std::string text;
};

class HostInbox {
 public:
  // Returns false when it has no method of that name (the message is then logged as unhandled).
  using Receiver = std::function<bool(const std::string& method, const std::string& text)>;

  // Main thread. A second registration under the same name replaces the first.
  void Register(const std::string& object, Receiver receiver);
  void Unregister(const std::string& object);
  bool HasReceiver(const std::string& object) const;

  // Any thread.
  void Post(HostMessage message);
  void Post(std::string object, std::string method, std::string text);

  // Main thread: delivers what was posted before the call (posts made meanwhile wait for the next
  // call). A message for an unknown receiver or method is logged and dropped. Returns the number
  // of messages taken from the queue.
  size_t Deliver();
  size_t Pending() const { return queue_.Pending(); }

 private:
  void Dispatch(const HostMessage& message);

  MainThreadQueue queue_;
  std::unordered_map<std::string, Receiver> receivers_;
};

}  // namespace engine
