/*
 * Replaces the game's global building hooks with an in-memory world that records events and runs
 * timers on demand. The constructor installs hooks that capture this object, and the destructor
 * resets the producer hooks so that none of them outlives it. Advance runs due timers first and
 * moves the flights afterwards.
 */
#include "fishing_farm_test_support.h"

#include <algorithm>

#include "engine/transform.h"

namespace game::test {

ProducerTestWorld::ProducerTestWorld() {
  auto& w = BuildingWorld::Current();
  w.fire = [this](int id, std::any p, const void*) {
    events.push_back(id);
    fired.emplace_back(id, std::move(p));
  };
  w.addTimer = [this](double delay, std::function<void()> fn) { timers.push_back({delay, std::move(fn)}); };
  auto& p = game::ProducerWorld::Current();
  // Drops hooks left by earlier code before the new ones are set.
  p = game::ProducerWorld{};
  p.getInt = [this](const std::string& key, int def) {
    auto it = ints.find(key);
    return it == ints.end() ? def : it->second;
  };
  p.setInt = [this](const std::string& key, int value) { ints[key] = value; };
  p.setFishBuild = [this](FishingFarm* pier) { fishBuild = pier; };
  p.fishGameRunning = [this](const FishingFarm& pier) { return fishGame && fishBuild == &pier; };
}

// The hooks reach this world; they go with it.
ProducerTestWorld::~ProducerTestWorld() { game::ProducerWorld::Current() = game::ProducerWorld{}; }

void ProducerTestWorld::Advance(float dt) {
  // Callbacks run after the loop because one may add a timer, which would invalidate the iterator.
  // A timer added that way is first aged by the next Advance.
  std::vector<std::function<void()>> due;
  for (auto it = timers.begin(); it != timers.end();) {
    it->left -= dt;
    // A tiny rest left by rounding counts as due.
    if (it->left <= 1e-6) {
      due.push_back(std::move(it->fn));
      it = timers.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& fn : due) fn();
  TickFlights(dt);
}

int ProducerTestWorld::EventCount(int id) const { return static_cast<int>(std::count(events.begin(), events.end(), id)); }

bool ProducerTestWorld::LastBool(int id) const {
  // Searches from the newest event back. The result is also false if the event never fired, so
  // tests check EventCount as well; a parameter that is not a bool makes any_cast throw.
  for (auto it = fired.rbegin(); it != fired.rend(); ++it)
    if (it->first == id) return std::any_cast<bool>(it->second);
  return false;
}

engine::GameObject* MakeChild(engine::GameObject* parent, const std::string& name, engine::Vec3 at) {
  auto* go = engine::GameObject::Create(name, parent ? &parent->transform() : nullptr);
  go->transform().SetPosition(at);
  return go;
}

}  // namespace game::test
