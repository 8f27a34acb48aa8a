#pragma once
// The one way the game fires, subscribes and unsubscribes its events.
//
//   EventExtension::Subscribe(GameEntry::Event(), CustomEventType::Unlock, this, &Scene::OnUnlock);
//   EventExtension::Fire(GameEntry::Event(), CustomEventType::Unlock, this, unlockId, UnlockType::Building);
//
// A handler is a member `void (const void* sender, const GameEventBase& e)` of its owner.
#include "framework/event/event_component.h"
#include "game/frame/game_event_base.h"

namespace game {

class EventExtension {
 public:
  template <class T>
  using Member = void (T::*)(const void* sender, const GameEventBase& e);

  template <class T>
  static bool Subscribe(fw::EventComponent* events, CustomEventType type, T* owner, Member<T> method) {
    if (!events || !owner || !method) return MissingService("Subscribe", type);
    fw::EventHandler h;
    h.key = fw::HandlerKey::Of(static_cast<const T*>(owner), method);
    h.callback = [owner, method](const void* sender, const fw::GameEventArgs& e) {
      if (auto* ge = dynamic_cast<const GameEventBase*>(&e)) (owner->*method)(sender, *ge);
    };
    return events->Subscribe(static_cast<int>(type), std::move(h));
  }

  // Removes the handler only when it is subscribed; otherwise nothing happens.
  template <class T>
  static void Unsubscribe(fw::EventComponent* events, CustomEventType type, T* owner, Member<T> method) {
    if (!events || !owner) return;
    auto key = fw::HandlerKey::Of(static_cast<const T*>(owner), method);
    if (events->Check(static_cast<int>(type), key)) events->Unsubscribe(static_cast<int>(type), key);
  }

  template <class T>
  static bool IsSubscribed(fw::EventComponent* events, CustomEventType type, T* owner, Member<T> method) {
    return events && events->Check(static_cast<int>(type), fw::HandlerKey::Of(static_cast<const T*>(owner), method));
  }

  // Queued for the event service's pass.
  template <class... Args>
  static void Fire(fw::EventComponent* events, CustomEventType type, const void* sender, Args&&... args) {
    if (!events) { MissingService("Fire", type); return; }
    events->Fire(sender, GameEventBase::Create(type, EventParams{BoxParam(std::forward<Args>(args))...}));
  }

  // Delivered now, before this returns.
  template <class... Args>
  static void FireNow(fw::EventComponent* events, CustomEventType type, const void* sender, Args&&... args) {
    if (!events) { MissingService("FireNow", type); return; }
    events->FireNow(sender, GameEventBase::Create(type, EventParams{BoxParam(std::forward<Args>(args))...}));
  }

  // Queued with no parameter array at all (as opposed to an empty one).
  static void FireWithoutData(fw::EventComponent* events, CustomEventType type, const void* sender);

 private:
  static bool MissingService(const char* what, CustomEventType type);
};

}  // namespace game
