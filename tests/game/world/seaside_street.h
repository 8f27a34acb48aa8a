#pragma once
// The second street booted through the real start-up chain with a chosen set of its pads bought;
// game time runs at the bot's speed.
#include <functional>
#include <initializer_list>

#include "engine/engine.h"
#include "game/characters/player.h"
#include "game/progress/global.h"
#include "game/progress/locking_data.h"
#include "startup_chain.h"

namespace game {

struct SeasideStreet : StartupChain {
  static constexpr double kSpeed = 8;

  void GameSeconds(double seconds) {
    for (double t = 0; t < seconds; t += kSpeed / 60) app->Frame();
  }
  bool GameSecondsUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += kSpeed / 60) {
      if (done()) return true;
      app->Frame();
    }
    return done();
  }
  // `before` runs on the profile just before the street is entered (stored play settings).
  Scene* Seaside(std::initializer_list<int> pads, const std::function<void()>& before = nullptr) {
    Scene* scene = BootIntoFirstStreet();
    if (!scene) return nullptr;
    for (int i = 0; i < 20; ++i) app->Frame();
    LockingData seaside(2);
    for (int id : pads) seaside.AddUnlock(id);
    seaside.Save();
    Global::Instance().AddUnlockScene(2);
    if (before) before();
    app->CurrentGame()->SwitchScene(2, false);
    for (int i = 0; i < 120 && !scene->IsCompelted(); ++i) app->Frame();
    engine::Engine::Current().SetTimeScale(kSpeed);
    return scene->IsCompelted() ? scene : nullptr;
  }
  // Puts the chef there at once, standing.
  static void Place(Player& player, engine::Vec3 at) {
    player.Move({0, 1});
    player.SetPosition(at);
    player.StopMove();
  }
};

}  // namespace game
