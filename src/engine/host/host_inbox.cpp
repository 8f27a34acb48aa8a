/*
 * Queues messages from the host and passes each to the receiver registered under its object name.
 * Post only queues; Deliver drains the queue through Dispatch, so receivers run at the point in
 * the frame where the engine calls it.
 */
#include "engine/host/host_inbox.h"

#include "engine/log.h"

namespace engine {

// Registering a name again replaces its earlier receiver.
void HostInbox::Register(const std::string& object, Receiver receiver) {
  receivers_[object] = std::move(receiver);
}

void HostInbox::Unregister(const std::string& object) { receivers_.erase(object); }

bool HostInbox::HasReceiver(const std::string& object) const {
  return receivers_.count(object) != 0;
}

void HostInbox::Post(HostMessage message) {
  // The receiver is looked up on delivery, not here, so one registered after the post still gets
  // the message.
  queue_.Post([this, message = std::move(message)] { Dispatch(message); });
}

void HostInbox::Post(std::string object, std::string method, std::string text) {
  Post(HostMessage{std::move(object), std::move(method), std::move(text)});
}

size_t HostInbox::Deliver() { return queue_.Drain(); }

void HostInbox::Dispatch(const HostMessage& message) {
  auto it = receivers_.find(message.object);
  if (it == receivers_.end()) {
    LOG_ERROR("host message {}.{}(\"{}\"): no receiver named \"{}\", dropped", message.object,
              message.method, message.text, message.object);
    return;
  }
  // A copy, so a receiver that unregisters itself while handling does not destroy what runs.
  Receiver receiver = it->second;
  if (!receiver(message.method, message.text)) {
    LOG_ERROR("host message {}.{}(\"{}\"): receiver has no such method, dropped", message.object,
              message.method, message.text);
  }
}

}  // namespace engine
