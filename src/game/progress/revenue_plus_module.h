#pragma once
// The current scene's revenue multipliers: food (every checkout), offline (other scenes' offline
// earnings) and building. Wonders change the permanent and current values; buffs only the
// current ones, until RestoreNormalAddditive copies the permanent values back.
#include <string>

#include "game/frame/singleton.h"

namespace engine {
class SettingsStore;
}

namespace game {

class RevenuePlusModule : public Singleton<RevenuePlusModule> {
 public:
  // The store the offline multiplier is kept in; without one the application's store is used.
  void SetStore(engine::SettingsStore* store) { store_ = store; }

  // At every scene entry: binds the scene and resets all six values to 1.
  void Init(int sceneId);

  void RefreshFoodAdditive(float add);
  // Also stores the current offline value (temporary part included) for the bound scene.
  void RefreshOutlineAdditive(float add);
  void RefreshBuildAdditive(float add);
  void TemporaryFoodAdditive(float add) { FoodAdditive += add; }
  void TemporaryOutlineAdditive(float add) { OfflineAdditive += add; }
  void TemporaryBuildingAdditive(float add) { BuildingAdditive -= add; }
  void RestoreNormalAddditive();

  // The stored offline multiplier of a scene, 1 when none is stored.
  float GetOfflineAdditive(int sceneId) const;
  static std::string StoreKey(int sceneId);

  int SceneId() const { return sceneId_; }

  float FoodAdditive = 1;
  float OfflineAdditive = 1;
  float BuildingAdditive = 1;

 private:
  engine::SettingsStore* Store() const;

  engine::SettingsStore* store_ = nullptr;
  int sceneId_ = 0;
  float permanentFood_ = 1;
  float permanentOffline_ = 1;
  float permanentBuilding_ = 1;
};

}  // namespace game
