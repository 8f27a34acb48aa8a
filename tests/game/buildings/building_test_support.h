#pragma once
// A headless world for building tests: item rows, pools, flights that land after their time,
// sounds, events, store, and a scripted worker standing in for any character.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "framework/data_table/data_table.h"
#include "game/buildings/building_codes.h"
#include "game/buildings/building_world.h"
#include "game/buildings/food_order.h"
#include "game/buildings/kitchen.h"
#include "game/buildings/station_worker.h"
#include "game/characters/role.h"
#include "game/data/item_rows.h"

namespace game::test {

struct Flight {
  int id;
  BuildingFlight f;
  float left;
};

class ScriptedWorker : public StationWorker {
 public:
  explicit ScriptedWorker(bool player, bool customer = false) : player_(player), customer_(customer) {}
  bool IsPlayer() const override { return player_; }
  bool IsCustomer() const override { return customer_; }
  bool CanCharged() override { return station == nullptr && !moving; }
  void StartCharged() override { status = ChargedStatus::CS_START, progress = 0, icon = "pelm_lighting_g"; }
  void StayCharged(float t) override { status = ChargedStatus::CS_ING, progress = t; }
  void StopCharged() override { status = ChargedStatus::CS_NONE, progressShown = false, attach = true; }
  void SetActiveAttach(bool a) override { attach = a; }
  void HideWorkProgress() override { progressShown = false; }
  void SetResetEffectState(bool d) override { dozing = d; }
  void SetChargedManager(ChargedManager* s) override { station = s; }
  void PlayAction(const std::string& a) override { action = a; }
  void SetWorkIcon(const std::string& i) override { icon = i; }
  void SetWorkProgress(float p) override { progress = p, progressShown = true; }
  float CookingSpeed() const override { return cookingSpeed; }
  void SetPosition(engine::Vec3 p) override { position = p; }
  void SetForward(engine::Vec3 f) override { forward = f; }
  std::vector<ItemPtr>& GetAllItems() override { return items; }
  void DestroyItem(const ItemPtr& item) override { destroyed.push_back(item->ItemId); }
  void Discard() override { ++discards; }
  // The character's put rule: top down until one is taken, one attempt per interval at the same
  // building (the character layer owns the real one).
  void Put(Building& b) override;

  bool player_, customer_;
  bool moving = false;
  ChargedManager* station = nullptr;
  ChargedStatus status = ChargedStatus::CS_NONE;
  float progress = 0;
  bool progressShown = false;
  bool attach = true;
  bool dozing = false;
  std::string action, icon;
  float cookingSpeed = 2;
  engine::Vec3 position, forward;
  std::vector<ItemPtr> items;
  std::vector<int> destroyed;
  int discards = 0;
  const Building* lastPut = nullptr;
  double lastPutTime = -1;
  double now = 0;  // game time the script is at
  int putSounds = 0;
};

class Seat : public IKitchenSeat {
 public:
  engine::Transform* EatTransform() override { return eat; }
  void PutItem(const ItemPtr& dish) override { dishes.push_back(dish->ItemId), flying = false; }
  void SetItemFlying(bool f) override { flying = f; }
  void AddStomachCompelted() override { ++stomach; }
  bool IsStomachCompelted() override { return stomach >= stomachWanted; }
  engine::Transform* eat = nullptr;
  std::vector<int> dishes;
  bool flying = false;
  int stomach = 0, stomachWanted = 0;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  void TickFlights(float dt);
  ItemPtr MakeItem(int id, engine::Vec3 at = {});
  // A kitchen made from scene values, woken after they are set.
  Kitchen* MakeKitchen(CookType type, const std::vector<int>& foods, int id = 3011001);

  engine::Engine engine;
  fw::DataTable<TBItemBase> items;
  std::vector<Flight> flights;
  int nextFlight = 1;
  std::vector<int> cancelled;
  std::vector<std::pair<int, std::string>> sounds;  // (audio id, group) played
  std::vector<int> stopped;
  std::vector<int> events;
  std::map<std::string, std::string> store;
  std::map<std::pair<int, const void*>, int> subscriptions;
  std::map<std::string, int> recycled;
  std::map<int, bool> typeUnlocked;                 // building type -> unlocked
  std::map<int, std::vector<Building*>> producers;  // type -> buildings
  std::map<int, bool> playUnlocked;
  std::map<int, std::string> consts{{6, "5"}, {7, "6"}, {34, "4"}};
  int guide = 0;
  int levelOf = -1;
  const TBBuildUpgradeBase* levelRow = nullptr;
  int bigFishPlays = 0, wineRemakes = 0;
  bool wineOnTable = false;
};

// A producer whose emptiness the test sets.
class Producer : public Building {
 public:
  bool empty = false;
  void Awake() override {}
  bool IsEmpty() override { return empty; }
};

}  // namespace game::test
