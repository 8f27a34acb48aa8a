#pragma once
// The one instance of a manager or module in the running game: made on first use in the game's
// context (see game_context.h) and gone with it.
#include <memory>

#include "game/frame/game_context.h"

namespace game {

template <class T>
class Singleton {
 public:
  static T& Instance() {
    return GameContext::Current<T>([] { return std::make_unique<T>(); });
  }
  static bool HasInstance() {
    GameContext* context = GameContext::Live();
    return context && context->Find<T>() != nullptr;
  }
  // Drops the instance from the running game (a test's "next launch" on the same store); the next
  // Instance() makes a fresh one. Fixtures need not call it: each test has a context of its own.
  static void ResetForTests() {
    if (GameContext* context = GameContext::Live()) context->Drop<T>();
  }

 protected:
  Singleton() = default;
};

}  // namespace game
