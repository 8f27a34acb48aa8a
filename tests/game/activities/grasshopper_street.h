#pragma once
// The second street booted through the real start-up chain with the wine workshop (its sheds are
// the grasshoppers' farms) and the wave's unlock bought; game time runs at the bot's speed.
#include <functional>

#include "engine/engine.h"
#include "game/activities/grasshopper.h"
#include "game/activities/grasshopper_defense_area.h"
#include "game/activities/grasshopper_target_point.h"
#include "game/activities/grasshopper_wave_manager.h"
#include "game/buildings/farm.h"
#include "game/characters/player.h"
#include "game/progress/game_play_manager.h"
#include "game/progress/global.h"
#include "game/progress/locking_data.h"
#include "../world/seaside_street.h"

namespace game {

struct GrasshopperStreet : SeasideStreet {
  void SetUp() override {
    Global::ResetForTests();
    GamePlayManager::ResetForTests();
    SeasideStreet::SetUp();
  }
  // `before` runs on the profile just before the street is entered (stored wave settings).
  Scene* Seaside(const std::function<void()>& before = nullptr) { return SeasideStreet::Seaside({2001, 2004, 2008}, before); }
  Scene* EnterAgain(Scene& scene) {
    scene.OnLeave();
    app->CurrentGame()->InitLockingData(scene.SceneId);
    scene.OnEnter();
    for (int i = 0; i < 120 && !scene.IsCompelted(); ++i) app->Frame();
    return scene.IsCompelted() ? &scene : nullptr;
  }
  static GrasshopperWaveManager& Wave() { return *GrasshopperWaveManager::Current(); }
  static bool Withered(Scene& scene, int id) {
    engine::Transform* root = scene.GetBuildingById(id)->GetBuildingRoot();
    return root->gameObject().GetComponent<Farm>()->healthState == HealthState::illness;
  }
  // Stands the player on a pad for `seconds` of physics-step time.
  static void Stand(GrasshopperDefenseArea& pad, Player& player, float seconds) {
    pad.PlayerEnter(&player);
    pad.PlayerStay(player, seconds);
  }
  // Until the warning (`toWave`: the wave) has started.
  void RunTo(bool toWave) {
    for (int i = 0; i < 400 && !(toWave ? Wave().HasGrasshopperInScene : Wave().HasWarningInScene); ++i) GameSeconds(1);
  }
  Grasshopper* Landed() {
    for (int i = 0; i < 200; ++i) {
      for (auto& h : Wave().Grasshoppers())
        if (Grasshopper* g = h.Get(); g && !g->IsFlying && g->Hp > 0) return g;
      app->Frame();
    }
    return nullptr;
  }
};

}  // namespace game
