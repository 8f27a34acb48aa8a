/*
 * Gives the producers guarded access to the settings store and the fishing game, and handles item
 * models for them. WireProducerServices fills the empty hooks of the current ProducerWorld, and
 * the pworld calls look that world up on each call, so a hook replaced later takes effect at once.
 * An item's model goes round in a loop: MakeItem takes it from the pool named by the row's Prefab,
 * PlaceUnder hangs it on a parent, and Recycle returns it under the Prefab name the item kept.
 */
#include "game/buildings/farm_world.h"

#include <memory>

#include "engine/log.h"
#include "engine/transform.h"
#include "game/buildings/building_world.h"
#include "game/buildings/fishing_farm.h"
#include "game/data/item_rows.h"
#include "game/frame/game_context.h"
#include "game/progress/game_play_manager.h"
#include "game/progress/global.h"

namespace game {

ProducerWorld& ProducerWorld::Current() {
  return GameContext::Current<ProducerWorld>();
}

void WireProducerServices() {
  auto& w = ProducerWorld::Current();
  if (!w.getInt) w.getInt = [](const std::string& key, int def) { return Global::Instance().GetIntCache(key, def); };
  if (!w.setInt) w.setInt = [](const std::string& key, int value) { Global::Instance().SetIntCache(key, value); };
  // The special-play manager hands the pier to the fishing play.
  if (!w.setFishBuild)
    w.setFishBuild = [](FishingFarm* pier) {
      GamePlayManager::Instance().FishBuild = engine::Handle<engine::Component>(static_cast<engine::Component*>(pier));
    };
  // While the player plays the fishing game at a pier, every pier's own fishing waits.
  if (!w.fishGameRunning)
    w.fishGameRunning = [](const FishingFarm&) {
      GamePlayManager& plays = GamePlayManager::Instance();
      // Both tests are needed: a special play that runs with no pier handed over does not stop the
      // piers.
      return plays.FishBuild.Get() != nullptr && plays.IsPlaying();
    };
}

namespace pworld {

int GetInt(const std::string& key, int def) {
  auto& w = ProducerWorld::Current();
  if (!w.getInt) {
    LogNotBuilt("profile store");
    return def;
  }
  return w.getInt(key, def);
}

void SetInt(const std::string& key, int value) {
  auto& w = ProducerWorld::Current();
  if (!w.setInt) {
    LogNotBuilt("profile store");
    return;
  }
  w.setInt(key, value);
}

void SetFishBuild(FishingFarm* pier) {
  auto& w = ProducerWorld::Current();
  if (!w.setFishBuild) {
    LogNotBuilt("special-play manager");
    return;
  }
  w.setFishBuild(pier);
}

bool FishGameRunning(const FishingFarm& pier) {
  auto& w = ProducerWorld::Current();
  if (!w.fishGameRunning) {
    LogNotBuilt("special-play manager");
    return false;
  }
  return w.fishGameRunning(pier);
}

ItemPtr MakeItem(int itemId) {
  const TBItemBase* row = bworld::ItemRow(itemId);
  if (!row) {
    LOG_ERROR("buildings: item {} has no ItemBase row; nothing made", itemId);
    return nullptr;
  }
  engine::GameObject* go = bworld::Spawn(row->Prefab);
  // Leaving before the Item exists means a non-null result starts out with a model; EndProduct
  // uses item->go without a check on the strength of this.
  if (!go) return nullptr;
  auto item = std::make_shared<Item>();
  item->ItemId = itemId;
  item->Prefab = row->Prefab;
  item->go = go;
  return item;
}

void PlaceUnder(const Item& item, engine::Transform* parent, engine::Vec3 local) {
  if (!item.go) return;
  engine::Transform& t = item.go->transform();
  // The parent comes first because the local values set below are relative to it.
  t.SetParent(parent, false);
  t.SetLocalPosition(local);
  t.SetLocalRotation(engine::Quat::Identity());
  t.SetLocalScale({1, 1, 1});
}

void Recycle(const Item& item) {
  if (item.go) bworld::Recycle(item.Prefab, item.go.Get());
}

ItemPtr PopNewest(std::vector<ItemPtr>& items) {
  if (items.empty()) return nullptr;
  // The back is the newest because owners append: from 5, 7, 9 this returns 9 and leaves 5, 7.
  ItemPtr top = items.back();
  items.pop_back();
  return top;
}

std::vector<engine::Transform*> PointsOf(const std::vector<engine::Handle<engine::Transform>>& points) {
  std::vector<engine::Transform*> out;
  // Null results are kept, so the output has the same length and order as `points`.
  for (const auto& p : points) out.push_back(p.Get());
  return out;
}

}  // namespace pworld
}  // namespace game
