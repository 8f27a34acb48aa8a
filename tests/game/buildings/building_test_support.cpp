/*
 * Builds the scripted world that building tests run in. World's constructor points the global
 * BuildingWorld hooks at its own maps, lists and counters, so building code reads settings a test
 * has chosen and leaves a record the test can check. Flights are queued by the fly hook and finish
 * when a test calls TickFlights. Since the hooks are global and capture this, one World should be
 * alive at a time, and items or kitchens should be made while it is.
 */
#include "building_test_support.h"

#include <algorithm>

#include "engine/transform.h"

namespace game::test {

namespace {
// Tab-separated rows: the two '#' lines give column names and types, and data rows start with an
// empty column to line up with them, so a missing tab shifts everything after it. A raw item's
// Output names its dish, as 1001 gives 21001. Items 1008 and 1009 have 1 and 2 as
// ProductFromBuilding, which fall in the special play range below and are not building types.
const char* const kItemRows =
    "#\tId\tType\tPrefab\tTypei\tName\tItemTake\tDesc\tIcon\tCost\tHeight\tItemGroup\tProductFromBuilding\tOutput\tCostShow\n"
    "#\tint\tint\tstring\tint\tstring\tstring\tstring\tstring\tint\tfloat\tint\tstring\tint\tint\n"
    "\t1001\t1\tFish\t0\tfish\t\t\t\t0\t0.25\t1\t20000\t21001\t0\n"
    "\t1002\t1\tCabbage\t0\tcabbage\t\t\t\t0\t0.2\t2\t70000\t21002\t0\n"
    "\t1003\t1\tLemon\t0\tlemon\t\t\t\t0\t0.3\t3\t71000\t21005\t0\n"
    "\t1008\t1\tBigFish\t0\tbig fish\t\t\t\t0\t0.6\t5\t1\t21008\t0\n"
    "\t1009\t1\tWineBox\t0\twine\t\t\t\t0\t0.5\t6\t2\t21009\t0\n"
    "\t21001\t3\tGrilledFish\t0\tdish\t\t\t\t10\t0.2\t0\t0\t0\t0\n"
    "\t21002\t3\tSalad\t0\tdish\t\t\t\t10\t0.2\t0\t0\t0\t0\n"
    "\t21003\t3\tFishBall\t0\tdish\t\t\t\t10\t0.2\t0\t0\t0\t0\n"
    "\t21005\t3\tJuice\t0\tdish\t\t\t\t10\t0.2\t0\t0\t0\t0\n"
    "\t21008\t3\tSalmon\t0\tdish\t\t\t\t10\t0.2\t0\t0\t0\t0\n"
    "\t21009\t3\tBeer\t0\tdish\t\t\t\t10\t0.2\t0\t0\t0\t0\n"
    "\t22018\t3\tCoconutChicken\t0\tdish\t\t\t\t10\t0.2\t0\t0\t0\t0\n";

engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
  return engine::GameObject::Create(name, &parent->transform());
}
}  // namespace

void ScriptedWorker::Put(Building& b) {
  // The wait applies just to buildings that take one item at a time. The comparison is inclusive,
  // so an attempt exactly one interval later is still turned away.
  if (b.OnlyTakeOne && lastPut == &b && now - lastPutTime <= b.TakeOrPutInterval) return;
  bool took = false;
  // Counts down from the top of the stack, so erasing item i leaves the indices still to be
  // visited unchanged.
  for (size_t i = items.size(); i-- > 0;) {
    if (b.PutItem(items[i], nullptr)) {
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
      took = true;
      if (b.OnlyTakeOne) break;
    }
  }
  // Recorded even when nothing was taken, so a refused attempt starts the wait too.
  lastPut = &b;
  lastPutTime = now;
  if (took) ++putSounds;
}

World::World() {
  auto result = items.ReadText(kItemRows, "test items");
  (void)result;
  auto& w = BuildingWorld::Current();
  // Drops hooks set earlier, so any hook not assigned below is back at its default.
  w = BuildingWorld{};
  w.itemTable = [this] { return &items; };
  w.spawn = [](const std::string& pool, bool active) {
    auto* go = engine::GameObject::Create(pool);
    if (pool == "BigFish") {
      auto* cut = Child(go, "BigFishCut");
      for (int i = 1; i <= 4; ++i) Child(cut, "BigFish0" + std::to_string(i));
    }
    if (pool == "WineBox") Child(Child(go, "BeerBox"), "BeerBox01");
    go->SetActive(active);
    return go;
  };
  w.recycle = [this](const std::string& pool, engine::GameObject* go) {
    ++recycled[pool];
    engine::Destroy(go);
  };
  // The serial is the number of sounds so far: the first gets 1, and serial n is sounds[n - 1].
  w.playSound = [this](int id, const std::string& group) {
    sounds.emplace_back(id, group);
    return static_cast<int>(sounds.size());
  };
  w.stopSound = [this](int serial) { stopped.push_back(serial); };
  w.fire = [this](int id, std::any, const void*) { events.push_back(id); };
  // Keeps a balance per event and owner and drops the callback, so fired events reach no
  // subscriber. A balance of zero means subscribes and unsubscribes match.
  w.subscribe = [this](int id, const void* owner, std::function<void()>) { ++subscriptions[{id, owner}]; };
  w.unsubscribe = [this](int id, const void* owner) { --subscriptions[{id, owner}]; };
  w.constText = [this](int id, std::string& text) {
    auto it = consts.find(id);
    if (it == consts.end()) return false;
    text = it->second;
    return true;
  };
  w.delaySleep = [] { return 2.0f; };
  w.buildingLevel = [this](int) { return levelOf; };
  w.buildBaseData = [this](int, int) { return levelRow; };
  // Reports success even for an unknown key, with an empty value, unlike constText, which returns
  // false and leaves the text alone.
  w.getString = [this](const std::string& key, std::string& value) {
    auto it = store.find(key);
    value = it == store.end() ? "" : it->second;
    return true;
  };
  w.setString = [this](const std::string& key, const std::string& value) { store[key] = value; };
  w.guideStep = [this] { return guide; };
  w.sceneId = [] { return 1; };
  w.buildingsOfType = [this](int type) { return producers[type]; };
  w.isBuildingUnlocked = [](const Building&) { return true; };
  w.isUnlockByBuildType = [this](int type) { return typeUnlocked[type]; };
  w.isSpecialPlayId = [](int id) { return id >= 1 && id <= 10; };
  w.isPlayUnlock = [this](int id) { return playUnlocked[id]; };
  w.fly = [this](BuildingFlight f) {
    flights.push_back({nextFlight, std::move(f), 0});
    // Read from the stored flight because f has just been moved from.
    flights.back().left = flights.back().f.duration;
    return nextFlight++;
  };
  // The landing callback of a cancelled flight is not run. The id is noted even if no such flight
  // is in the air.
  w.cancelFly = [this](int id) {
    cancelled.push_back(id);
    std::erase_if(flights, [id](const Flight& f) { return f.id == id; });
  };
  w.showEffect = [](const std::string& name, float, engine::Vec3) { return engine::GameObject::Create(name); };
  w.clearEffect = [](engine::GameObject* go) { engine::Destroy(go); };
  w.bigFishCarWaiting = [] { return false; };
  w.playerHoldsBigFish = [] { return false; };
  w.clearHoldBigFish = [] {};
  w.startBigFishPlay = [this] { ++bigFishPlays; };
  w.wineOnTable = [this] { return wineOnTable; };
  w.wineRemake = [this] { ++wineRemakes; };
}

// The hooks reach this world; they go with it.
World::~World() { BuildingWorld::Current() = BuildingWorld{}; }

// Callbacks are collected first and run after the loop, because a landing may start or cancel
// flights and that would invalidate the iterator. A flight started by a landing waits for the next
// tick.
void World::TickFlights(float dt) {
  std::vector<std::function<void()>> landed;
  for (auto it = flights.begin(); it != flights.end();) {
    it->left -= dt;
    // The tolerance absorbs float residue: 0.3 less three steps of 0.1 leaves about 1.5e-8, which
    // would otherwise cost one more tick.
    if (it->left <= 1e-6f) {
      landed.push_back(std::move(it->f.onLand));
      it = flights.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& fn : landed)
    if (fn) fn();
}

ItemPtr World::MakeItem(int id, engine::Vec3 at) {
  auto item = std::make_shared<Item>();
  item->ItemId = id;
  // An id without a row gets an empty prefab name, and an object is still spawned for it.
  item->Prefab = items.GetRow(id) ? items.GetRow(id)->Prefab : "";
  item->go = BuildingWorld::Current().spawn(item->Prefab, true);
  item->go->transform().SetPosition(at);
  return item;
}

Kitchen* World::MakeKitchen(CookType type, const std::vector<int>& foods, int id) {
  auto* root = engine::GameObject::Create("Kitchen" + std::to_string(id));
  // Kept inactive while children and fields are filled in, so the kitchen wakes at the final
  // SetActive(true) with its scene values in place.
  root->SetActive(false);
  Child(root, "beicai");
  Child(Child(root, "prefab"), "Model");
  Child(Child(root, "work"), "Machine_Juice");
  auto* work = Child(root, "WorkPosition");
  work->transform().SetPosition({1, 0, 2});
  auto* food = Child(root, "FoodPosition");
  food->transform().SetPosition({0, 1, 0});
  auto* shelves = Child(root, "FoodPoints");
  auto* k = root->AddComponent<Kitchen>();
  k->BuildingId = id;
  k->BuildingType = KITCHEN_TYPE;
  k->CookType = type;
  k->WorkPosition = &work->transform();
  k->FoodPosition = &food->transform();
  // Shelves follow the order of foods, so FoodPoints[i] serves foods[i] and has its own "Foods"
  // child for the pile.
  for (size_t i = 0; i < foods.size(); ++i) {
    auto* point = Child(shelves, "Shelf" + std::to_string(i));
    FoodPoint p;
    p.Point = &point->transform();
    p.Foods = &Child(point, "Foods")->transform();
    p.FoodId = foods[i];
    k->FoodPoints.push_back(p);
  }
  root->SetActive(true);
  return k;
}

}  // namespace game::test
