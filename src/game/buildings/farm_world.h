#pragma once
// What the producers need beyond the buildings' services: whole numbers in the settings store and
// the special-play manager's fishing hooks. A hook that is not wired logs "not built" once and
// answers the safe "no".
#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "game/buildings/item.h"

namespace engine {
class Transform;
}

namespace game {

class FishingFarm;

struct ProducerWorld {
  std::function<int(const std::string& key, int def)> getInt;
  std::function<void(const std::string& key, int value)> setInt;  // writes and saves
  // The pier the fishing game plays at (null: none).
  std::function<void(FishingFarm* pier)> setFishBuild;
  // The fishing game runs at this pier: the pier's own cycle stands still meanwhile.
  std::function<bool(const FishingFarm& pier)> fishGameRunning;

  static ProducerWorld& Current();
};

// Wires the store hooks to the player profile; leaves hooks a test or the scene set alone.
void WireProducerServices();

namespace pworld {
int GetInt(const std::string& key, int def);
void SetInt(const std::string& key, int value);
void SetFishBuild(FishingFarm* pier);
bool FishGameRunning(const FishingFarm& pier);
// An item of that row with its model from the row's pool; null (logged) without row or model.
ItemPtr MakeItem(int itemId);
// The model under `parent` at `local`, identity local rotation, unit scale.
void PlaceUnder(const Item& item, engine::Transform* parent, engine::Vec3 local = {});
// The model back to its pool.
void Recycle(const Item& item);
// The newest item, removed; null when there is none.
ItemPtr PopNewest(std::vector<ItemPtr>& items);
std::vector<engine::Transform*> PointsOf(const std::vector<engine::Handle<engine::Transform>>& points);
}  // namespace pworld

}  // namespace game
