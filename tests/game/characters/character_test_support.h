#pragma once
// A headless street for character tests: the engine, the pools the characters use (player skins
// and effects from the shipped templates), a few item and wardrobe rows, and fakes of the
// buildings, flights and markers the characters call.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "game/characters/character_tables.h"
#include "game/characters/character_world.h"
#include "game/data/table_test_util.h"

namespace game {
class Player;
}

namespace game::testing {

inline constexpr int kFish = 1001;    // height 0.3
inline constexpr int kShrimp = 1002;  // height 0.3
inline constexpr int kMelon = 1003;   // height 0.5
inline constexpr int kBigFish = 1008;

struct FakeFlights : IItemFlights {
  struct Flight {
    FlyRequest request;
    const Item* item;
  };
  std::vector<Flight> flights;
  int AddFlyParam(FlyRequest request, const Item* item) override {
    flights.push_back({std::move(request), item});
    return static_cast<int>(flights.size());
  }
  // Lands flight i: the object at the end point, then its callback.
  void Land(size_t i);
};

struct FakeHud : IRoleHud {
  bool shown = false;
  float progress = 0;
  std::string icon;
  int shuts = 0;
  void SetWorkProgress(bool s, float p) override { shown = s, progress = p; }
  void SetWorkIcon(const std::string& name) override { icon = name; }
  void Shut() override { ++shuts; }
};

struct FakeHuds : IHudManager {
  std::vector<std::shared_ptr<FakeHud>> made;
  std::vector<engine::GameObject*> owners;
  std::shared_ptr<IRoleHud> CreatePlayerHUD(engine::GameObject* owner) override {
    made.push_back(std::make_shared<FakeHud>());
    owners.push_back(owner);
    return made.back();
  }
  std::shared_ptr<IRoleHud> CreateNpcHUD(engine::GameObject* owner) override { return CreatePlayerHUD(owner); }
  void AddHUD(engine::GameObject* owner, const std::shared_ptr<IRoleHud>&) override { owners.push_back(owner); }
  void RemoveHUD(const std::shared_ptr<IRoleHud>& hud, bool shut) override {
    if (shut && hud) hud->Shut();
  }
};

// A building that hands out and accepts items by rule.
struct FakeBuilding : IRoleBuilding {
  int id = 1;
  int type = 30000;
  bool onlyTakeOne = true;
  float interval = 0.1f;
  std::vector<int> stock;  // item ids handed out from the back
  std::function<bool(const Item&)> accepts = [](const Item&) { return true; };
  std::vector<ItemPtr> received;
  int takeCalls = 0;
  int putSounds = 0;

  int BuildingId() const override { return id; }
  int BuildingType() const override { return type; }
  bool OnlyTakeOne() const override { return onlyTakeOne; }
  float TakeOrPutInterval() const override { return interval; }
  ItemPtr TakeItem() override;
  bool PutItem(const ItemPtr& item, std::function<void()>) override {
    if (!accepts(*item)) return false;
    received.push_back(item);
    return true;
  }
  void PutSound() override { ++putSounds; }
};

class CharacterStreet : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Frames of `dt` until `seconds` of game time have passed; the timer service ticks with them.
  void Tick(double seconds, double dt = 1.0 / 60);
  // An item whose model comes from the item's pool.
  ItemPtr MakeItem(int itemId);
  // The player loaded on the street: capacity 5, speed 5.
  std::unique_ptr<Player> MakePlayer();
  // A pool from a template made in code.
  void MakePool(const std::string& name, std::unique_ptr<engine::GameObject> templ);

  engine::Engine engine;
  engine::GameObject* poolRoot = nullptr;
  engine::GameObject* world = nullptr;
  engine::GameObject* startPoint = nullptr;
  Tables tables;
  FakeFlights flights;
  FakeHuds huds;
  std::vector<std::pair<int, std::string>> sounds;
  std::vector<std::pair<HandbookUnlock, int>> handbook;
  bool thiefHoldsMoney = false;
  bool insecticide = false;
};

}  // namespace game::testing
