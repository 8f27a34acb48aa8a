#pragma once
// The single, lazily made instance of a manager or module. It lives to the end of the run; only
// tests may reset it, so each test starts from a fresh instance.
#include <memory>

namespace game {

template <class T>
class Singleton {
 public:
  static T& Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<T>();
    return *slot;
  }
  static bool HasInstance() { return Slot() != nullptr; }
  // Tests only: drops the instance; the next Instance() makes a new one.
  static void ResetForTests() { Slot().reset(); }

 protected:
  Singleton() = default;

 private:
  static std::unique_ptr<T>& Slot() {
    static std::unique_ptr<T> slot;
    return slot;
  }
};

}  // namespace game
