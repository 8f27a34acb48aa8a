/*
 * Delivers event records to the handlers subscribed to their id. Fire queues a record for Update
 * to drain in order, while FireNow goes straight to Deliver; both take ownership, so the record is
 * given up once its handlers have run. The mutex guards the queue but not the handler lists, so
 * subscribing, unsubscribing and delivery have to stay on one thread.
 */
#include "framework/event/event_component.h"

#include <algorithm>

#include "engine/log.h"

namespace fw {

EventComponent::~EventComponent() { DropQueue(); }

bool EventComponent::Subscribe(int id, EventHandler handler) {
  if (!handler.callback) {
    FW_ERROR("event handler for id {} is invalid", id);
    return false;
  }
  if (Check(id, handler.key)) {
    FW_ERROR("event handler for id {} is already subscribed", id);
    return false;
  }
  // Appending makes handlers of one id run in the order they subscribed.
  handlers_[id].push_back(std::move(handler));
  return true;
}

bool EventComponent::Unsubscribe(int id, const HandlerKey& key) {
  auto it = handlers_.find(id);
  if (it != handlers_.end()) {
    auto& list = it->second;
    auto pos = std::find_if(list.begin(), list.end(), [&](const EventHandler& h) { return h.key == key; });
    if (pos != list.end()) {
      list.erase(pos);
      return true;
    }
  }
  FW_ERROR("event handler for id {} is not subscribed", id);
  return false;
}

bool EventComponent::Check(int id, const HandlerKey& key) const {
  auto it = handlers_.find(id);
  if (it == handlers_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(), [&](const EventHandler& h) { return h.key == key; });
}

size_t EventComponent::Count(int id) const {
  auto it = handlers_.find(id);
  return it == handlers_.end() ? 0 : it->second.size();
}

void EventComponent::Fire(const void* sender, Pooled<GameEventArgs> e) {
  if (!e) return;
  std::lock_guard lock(queueMutex_);
  queue_.push_back({sender, std::move(e)});
}

void EventComponent::FireNow(const void* sender, Pooled<GameEventArgs> e) {
  if (!e) return;
  Deliver(sender, std::move(e));
}

size_t EventComponent::QueuedCount() const {
  std::lock_guard lock(queueMutex_);
  return queue_.size();
}

void EventComponent::Deliver(const void* sender, Pooled<GameEventArgs> e) {
  int id = e->Id();
  auto it = handlers_.find(id);
  if (it != handlers_.end()) {
    // Handlers may subscribe or unsubscribe while they run: those added wait for the next record,
    // those removed are not called.
    std::vector<EventHandler> snapshot = it->second;
    // The test goes by key, so a handler that is removed and subscribed again during this delivery
    // is still called, through the callback copied earlier.
    for (const EventHandler& h : snapshot)
      if (Check(id, h.key)) h.callback(sender, *e);
  }
}

void EventComponent::Update(double, double) {
  for (;;) {
    Queued next;
    {
      // The lock ends before Deliver because a handler may call Fire, which takes the same
      // non-recursive mutex. A record queued that way is picked up by a later turn of this loop.
      std::lock_guard lock(queueMutex_);
      if (queue_.empty()) return;
      next = std::move(queue_.front());
      queue_.pop_front();
    }
    Deliver(next.sender, std::move(next.args));
  }
}

void EventComponent::DropQueue() {
  std::deque<Queued> rest;
  {
    // Swapping under the lock and clearing after it keeps the records' cleanup from running while
    // the mutex is held.
    std::lock_guard lock(queueMutex_);
    rest.swap(queue_);
  }
  rest.clear();  // the records go back to their pool
}

void EventComponent::Shutdown() { DropQueue(); }

}  // namespace fw
