// Where the scene, the thief's spawner and the player reach the grasshopper wave.
#include "engine/game_object.h"
#include "game/activities/grasshopper_areas.h"
#include "game/activities/grasshopper_wave_manager.h"
#include "game/characters/character_world.h"
#include "game/characters/player.h"
#include "game/progress/game_play_links.h"
#include "game/progress/game_play_manager.h"
#include "game/world/scene.h"
#include "game/world/scene_links.h"
#include "game/world/spawner_manager.h"

namespace game {

// Installs the hooks through which other systems reach the wave. The wave hooks look up the
// current wave on each call, so they follow it as it comes and goes and answer false when there is
// none.
void LinkGrasshopperWave() {
  auto& s = SceneLinks::Current();
  s.makeGrasshopperWave = [](Scene& scene) -> std::unique_ptr<ISceneWave> {
    auto& links = GamePlayLinks::Current();
    // Without the lookup hook the row is null, and the wave is still built with it.
    const TBLocus* row = links.locusOfScene ? links.locusOfScene(scene.SceneId) : nullptr;
    return std::make_unique<GrasshopperWaveManager>(scene, row);
  };
  s.grasshopperUnlocked = [] { return GamePlayManager::Instance().IsGrasshopperBuildingUnlock; };
  SpawnerLinks::Current().grasshopperPlaying = [] {
    GrasshopperWaveManager* wave = GrasshopperWaveManager::Current();
    return wave != nullptr && wave->IsPlayingGrasshopper;
  };
  CharacterWorld& c = CharacterWorld::Current();
  c.haveInsecticide = [] {
    GrasshopperWaveManager* wave = GrasshopperWaveManager::Current();
    return wave != nullptr && wave->HaveInsecticide;
  };
  c.armSwatter = [](engine::GameObject* swatter, Player& owner, bool enabled) {
    if (!swatter) return;
    auto* area = swatter->GetComponent<CaptureGrasshopperArea>();
    if (!area) {
      // Disarming a swatter that was never armed must not add the component.
      if (!enabled) return;
      area = swatter->AddComponent<CaptureGrasshopperArea>();
    }
    // The component is kept and reused between swings. Clearing Owner drops the pointer to the
    // player and makes Swat return early, in addition to disabling the component.
    area->Owner = enabled ? &owner : nullptr;
    area->SetEnabled(enabled);
  };
}

}  // namespace game
