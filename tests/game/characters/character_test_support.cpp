/*
 * Builds the headless street that character tests run on and takes it down again. SetUp registers
 * the components, creates the pool, world and start objects, loads the table rows, fills the pools
 * and finally installs a CharacterWorld whose hooks lead back into the fixture. Tests then drive
 * time through Tick and get players and items from MakePlayer and MakeItem. The order matters:
 * MakePool parents its pools to poolRoot, and items find their models in pools named after the
 * Prefab column.
 */
#include "character_test_support.h"

#include <filesystem>

#include "engine/registry.h"
#include "engine/scene_file.h"
#include "game/characters/player.h"
#include "game/characters/register_characters.h"
#include "game/frame/asset_utility.h"
#include "game/frame/simple_pool.h"
#include "game/frame/timer_manager.h"
#include "game/progress/global.h"
#include "game/progress/npc_module.h"

namespace game::testing {

namespace {
// LADLE_SOURCE_DIR has to be defined by the build as a path, so the templates are read from the
// source tree and not from the working directory.
const std::filesystem::path kContent = std::filesystem::path(LADLE_SOURCE_DIR) / "content";

// ASSERT macros need a void function, so a failed load is only reported here. The null result then
// stops at the ASSERT in MakePool.
std::unique_ptr<engine::GameObject> LoadShipped(const std::string& assetPath) {
  std::string error;
  auto tree = engine::SceneLoader::LoadTemplateFile((kContent / assetPath).string(), error);
  EXPECT_TRUE(tree) << error;
  return tree;
}
}  // namespace

// The index counts from 0, while AddFlyParam returns the size after adding: the first flight
// returns 1 but is landed with Land(0). An index out of range throws from at().
void FakeFlights::Land(size_t i) {
  Flight& f = flights.at(i);
  // The flight's height is added on top of the end point, so an end at y 1 with height 0.3 leaves
  // the object at y 1.3.
  if (f.request.trans && f.request.end)
    f.request.trans->SetPosition(f.request.end->position() + engine::Vec3{0, f.request.height, 0});
  if (f.request.callBack) f.request.callBack();
}

// Counts the call even when the stock is empty and null is returned. Items leave from the back, so
// a stock of {1001, 1002} hands out 1002 first. The model is set only when a pool with the row's
// prefab name exists.
ItemPtr FakeBuilding::TakeItem() {
  ++takeCalls;
  if (stock.empty()) return nullptr;
  int itemId = stock.back();
  stock.pop_back();
  const TBItemBase* row = CharacterData().Item(itemId);
  auto item = std::make_shared<Item>();
  item->ItemId = itemId;
  item->Prefab = row ? row->Prefab : "";
  if (SPool* pool = SimplePool::Instance().GetPool(item->Prefab)) item->go = pool->Spawn(true);
  return item;
}

void CharacterStreet::SetUp() {
  engine::RegisterEngineComponents();
  RegisterCharacterComponents();
  poolRoot = engine::GameObject::Create("Pool");
  poolRoot->SetActive(false);
  world = engine::GameObject::Create("World");
  world->transform().SetPosition({5, 0, 5});  // the world object is not at the origin
  startPoint = engine::GameObject::Create("StartPoint", &world->transform());
  startPoint->transform().SetPosition({1, 0, 2});

  // Id Type Prefab Typei Name ItemTake Desc Icon Cost Height ItemGroup ProductFromBuilding Output CostShow
  tables.Load<TBItemBase>({"1001\t1\tFish\t0\tfish\t\tFish\ti\t0\t0.3\t1\t20000\t0\t0",
                           "1002\t1\tShrimp\t0\tshrimp\t\tShrimp\ti\t0\t0.3\t1\t20000\t0\t0",
                           "1003\t1\tMelon\t0\tmelon\t\tMelon\ti\t0\t0.5\t1\t20000\t0\t0",
                           "1008\t1\tBigFish\t0\tbig\t\tBig fish\ti\t0\t0.8\t1\t20000\t0\t0"});
  tables.Load<TBCloth>({"10001\tChef\tc\tchef\t1\t0", "10002\tChef_Sailor\tc\tsailor\t2\t3"});
  tables.Load<TBCharacterPrefab>({"101\tGuest\tGuest_Man\th", "102\tGuest\tGuest_Woman\th"});
  // Built after the three Load calls, so the character tables see every row above.
  SetCharacterTables(CharacterTables::From(tables.Service()));

  for (const char* skin : {"Chef", "Chef_Sailor"})
    MakePool(skin, LoadShipped(AssetUtility::GetPlayerAsset(skin)));
  for (const char* fx : {"RestEffect", "Disappear", "Repel_Effect", "LevelUp_Characters", "Catch", "CatchLocust"})
    MakePool(fx, LoadShipped(AssetUtility::GetPreLoadAsset(fx)));
  // Bare objects are enough for items, but their names must equal the Prefab column or TakeItem
  // finds no pool for them.
  for (const char* item : {"Fish", "Shrimp", "Melon", "BigFish"}) MakePool(item, engine::GameObject::CreateDetached(item));

  // The hooks point into the fixture, so they are valid only while it lives. The two flags are
  // read at call time, which lets a test flip them halfway through.
  CharacterWorld w;
  w.flights = &flights;
  w.huds = &huds;
  w.worldRoot = [this] { return &world->transform(); };
  w.startPoint = [this] { return &startPoint->transform(); };
  w.thiefHoldsMoney = [this] { return thiefHoldsMoney; };
  w.playSound = [this](int id, const std::string& group) { sounds.emplace_back(id, group); };
  w.handbookUnlock = [this](HandbookUnlock kind, int id) { handbook.emplace_back(kind, id); };
  w.haveInsecticide = [this] { return insecticide; };
  CharacterWorld::Current() = w;
}

// The character tables are global and were built from the fixture's own rows, so an empty set
// replaces them before the fixture goes away.
void CharacterStreet::TearDown() {
  SetCharacterTables({});
}

void CharacterStreet::MakePool(const std::string& name, std::unique_ptr<engine::GameObject> templ) {
  ASSERT_TRUE(templ);
  SimplePool::Instance().CreatePool(name, std::shared_ptr<engine::GameObject>(std::move(templ)), 1, 20,
                                    &poolRoot->transform());
}

void CharacterStreet::Tick(double seconds, double dt) {
  // The small slack absorbs rounding in the summed frame times. Tick(0.1, 0.05) runs two frames,
  // where a sum a hair below 0.1 would otherwise cause a third. A remainder rounds up: 0.12 at
  // 0.05 takes three.
  double end = engine.time() + seconds - 1e-9;
  while (engine.time() < end) {
    engine.Frame(dt);
    TimerManager::Instance().Update(engine.deltaTime(), engine.unscaledDeltaTime());
  }
}

std::unique_ptr<Player> CharacterStreet::MakePlayer() {
  auto player = std::make_unique<Player>();
  player->TypeId = kRolePlayer;
  player->Init(&world->transform(), nullptr);
  player->LoadModel();
  EXPECT_TRUE(player->GetRoot());
  // Set after Init and LoadModel, so the fixed test values replace whatever loading chose.
  player->Capacity = 5;
  player->SetSpeed(5);
  return player;
}

// Goes through a throwaway building so that the item is made just as a taken one is, without
// touching the takeCalls of the test's own buildings.
ItemPtr CharacterStreet::MakeItem(int itemId) {
  FakeBuilding b;
  b.stock = {itemId};
  return b.TakeItem();
}

}  // namespace game::testing
