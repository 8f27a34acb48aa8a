#pragma once
// The event service: handlers by event id, a queue delivered in the service's pass (first of the
// frame), and immediate delivery. Records come from the reference pool and go back to it once
// their handlers have run.
#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include "framework/core/service_component.h"
#include "framework/event/event_args.h"

namespace fw {

class EventComponent : public ServiceComponent {
 public:
  ~EventComponent() override;
  ServiceOrder Order() const override { return ServiceOrder::Event; }

  // False (with an error) for a null callback or a handler already subscribed to the id.
  bool Subscribe(int id, EventHandler handler);
  // False (with an error) when the handler is not subscribed to the id.
  bool Unsubscribe(int id, const HandlerKey& key);
  bool Check(int id, const HandlerKey& key) const;
  size_t Count(int id) const;

  // Takes the record: queued for the next pass (this one, while a pass runs).
  void Fire(const void* sender, Pooled<GameEventArgs> e);
  // Takes the record: its handlers run now, before this returns.
  void FireNow(const void* sender, Pooled<GameEventArgs> e);

  size_t QueuedCount() const;
  void Update(double elapse, double realElapse) override;
  void Shutdown() override;

 private:
  struct Queued {
    const void* sender;
    Pooled<GameEventArgs> args;
  };
  void Deliver(const void* sender, Pooled<GameEventArgs> e);
  void DropQueue();

  std::map<int, std::vector<EventHandler>> handlers_;
  mutable std::mutex queueMutex_;
  std::deque<Queued> queue_;
};

}  // namespace fw
