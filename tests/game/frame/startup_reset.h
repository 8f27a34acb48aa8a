#pragma once
// What one booted game leaves in the single instances, cleared before and after a test boots the
// real start-up chain in this process.
#include "game/bridge/ad_backend_manager.h"
#include "game/characters/character_world.h"
#include "game/frame/simple_pool.h"
#include "game/frame/startup_failure.h"
#include "game/frame/timer_manager.h"
#include "game/progress/global.h"
#include "game/progress/npc_module.h"
#include "game/ui/main_form_links.h"

namespace game {

inline void ResetStartup() {
  StartupFailure::ResetForTests();
  SimplePool::ResetForTests();
  TimerManager::ResetForTests();
  Global::ResetForTests();
  NpcModule::ResetForTests();  // its level index points into the tables of the last boot
  CharacterWorld::Current() = CharacterWorld{};
  AdBackendManager::ResetForTests();
  MainFormLinks::Reset();
}

}  // namespace game
