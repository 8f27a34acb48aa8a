#pragma once
// Pier, farm and factory tests share a world with timers that run on the script's clock, events
// that keep their parameter, and a worker that takes and knows its fishing time.
#include <any>
#include <functional>
#include <utility>
#include <vector>

#include "building_test_support.h"
#include "game/buildings/farm_world.h"

namespace game::test {

class ProducerWorker : public ScriptedWorker {
 public:
  using ScriptedWorker::ScriptedWorker;
  // Takes one item per call; the real character adds its capacity and interval.
  void Take(Building& b) override {
    ++takes;
    if (ItemPtr item = b.TakeItem()) items.push_back(item);
  }
  float FishSeconds() const override { return fishSeconds; }
  int takes = 0;
  float fishSeconds = 3;
};

class ProducerTestWorld : public World {
 public:
  ProducerTestWorld();
  ~ProducerTestWorld();

  // Timers and flights advance by dt.
  void Advance(float dt);
  int EventCount(int id) const;
  // The last parameter fired with the event, as bool.
  bool LastBool(int id) const;

  struct Pending {
    double left;
    std::function<void()> fn;
  };
  std::vector<Pending> timers;
  std::vector<std::pair<int, std::any>> fired;
  std::map<std::string, int> ints;
  bool fishGame = false;
  const void* fishBuild = nullptr;
};

engine::GameObject* MakeChild(engine::GameObject* parent, const std::string& name, engine::Vec3 at = {});

}  // namespace game::test
