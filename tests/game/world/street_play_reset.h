#pragma once
// What a headless street play leaves in shared slots, reset before and after each test and at
// every restart, so the next boot starts from nothing but the data folder.
#include "game/characters/character_world.h"
#include "game/frame/game_hooks.h"
#include "game/frame/simple_pool.h"
#include "game/frame/startup_failure.h"
#include "game/frame/timer_manager.h"
#include "game/progress/game_play_links.h"
#include "game/progress/game_play_manager.h"
#include "game/progress/global.h"
#include "game/progress/npc_module.h"
#include "game/world/day_and_night_controller.h"
#include "game/world/scene_links.h"
#include "game/world/world_links.h"

namespace game::testing {

inline void ResetStreetStartup() {
  StartupFailure::ResetForTests();
  SimplePool::ResetForTests();
  TimerManager::ResetForTests();
  Global::ResetForTests();
  NpcModule::ResetForTests();
  GamePlayManager::ResetForTests();
  DayAndNightController::ResetForTests();
  CharacterWorld::Current() = CharacterWorld{};
}

// After the application is gone: the links it filled, then the shared slots.
inline void ResetStreetLinks() {
  GameServices::Current().makeScene = nullptr;
  SceneLinks::Reset();
  WorldLinks::Reset();
  GamePlayLinks::Reset();
  ResetStreetStartup();
}

}  // namespace game::testing
