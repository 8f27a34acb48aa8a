#pragma once
// The base of every event record the event service carries, and how a handler is identified.
#include <array>
#include <cstring>
#include <functional>
#include <typeindex>

#include "framework/core/reference_pool.h"

namespace fw {

class GameEventArgs : public IReference {
 public:
  virtual int Id() const = 0;
};

// A handler is its owner object plus the member it calls, so the same pair cannot subscribe twice
// and can be tested for.
struct HandlerKey {
  const void* owner = nullptr;
  std::type_index ownerType = typeid(void);
  std::array<unsigned char, 16> member{};

  template <class T, class M>
  static HandlerKey Of(const T* owner, M T::*method) {
    static_assert(sizeof(method) <= sizeof(member), "member pointer too large");
    HandlerKey k;
    k.owner = owner;
    k.ownerType = typeid(T);
    std::memcpy(k.member.data(), &method, sizeof(method));
    return k;
  }
  // For handlers that are not members: the owner and a tag number stand in for the member.
  static HandlerKey Tagged(const void* owner, unsigned tag) {
    HandlerKey k;
    k.owner = owner;
    std::memcpy(k.member.data(), &tag, sizeof(tag));
    return k;
  }
  bool operator==(const HandlerKey& o) const {
    return owner == o.owner && ownerType == o.ownerType && member == o.member;
  }
};

using EventCallback = std::function<void(const void* sender, const GameEventArgs& e)>;

struct EventHandler {
  HandlerKey key;
  EventCallback callback;
};

}  // namespace fw
