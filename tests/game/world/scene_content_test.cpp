// The shipped streets against the scene contract and the design tables that point into them.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "game/activities/stage_play.h"
#include "engine/cutscene/cutscene_player.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/main_thread_queue.h"
#include "engine/nav/navigation.h"
#include "engine/registry.h"
#include "engine/render/light.h"
#include "engine/scene_file.h"
#include "framework/data_table/data_table_service.h"
#include "framework/data_table/table_text_reader.h"
#include "engine/physics/collider.h"
#include "game/activities/grasshopper_areas.h"
#include "game/activities/meat_shop.h"
#include "game/characters/player.h"
#include "game/buildings/cash_register.h"
#include "game/buildings/comsume_item.h"
#include "game/buildings/dining_table.h"
#include "game/buildings/factory.h"
#include "game/buildings/farm.h"
#include "game/buildings/fishing_farm.h"
#include "game/buildings/food_point_slot.h"
#include "game/buildings/kitchen.h"
#include "game/buildings/register_buildings.h"
#include "game/buildings/sit_point_slot.h"
#include "game/buildings/trash_bin.h"
#include "game/data/activity_readers.h"
#include "game/data/data_tables.h"
#include "game/data/item_rows.h"
#include "game/data/stage_readers.h"
#include "game/frame/register_frame.h"
#include "game/world/day_and_night_components.h"
#include "game/world/register_world.h"
#include "game/world/scene.h"
#include "game/world/scene_building.h"
#include "game/world/scene_switch.h"
#include "game/world/scene_links.h"
#include "game/world/wait_area.h"
#include "game/activities/fireworks.h"
#include "game/activities/pad_plays.h"
#include "game/activities/sunbathing.h"
#include "game/world/trriger_behaiver.h"
#include "engine/render/animator.h"
#include "kit/camera/register_camera.h"
#include "kit/camera/virtual_camera.h"

using namespace engine;

namespace game {
namespace {

// Joined to the next literal at compile time, so LADLE_SOURCE_DIR must be a string literal.
const std::string kContent = LADLE_SOURCE_DIR "/content";

// Shares the design tables across a suite and gives each test a fresh engine. Load opens the scene
// of one stage row and fills stage and sceneId, which the helpers and tests then use;
// StreetUnlocks cannot run before it, as it reads stage.
class StreetFixture : public ::testing::Test {
 protected:
  // Row types are registered before the tables load, and the reader defers its results to a queue
  // that Drain empties. The queue ends with this function, so a test that needs another table must
  // have its name added to this list and not load it later.
  static void SetUpTestSuite() {
    tables_ = new fw::DataTableService;
    RegisterDataRowTypes(*tables_);
    engine::MainThreadQueue queue;
    tables_->SetTextReader(fw::MakeContentTextReader(kContent, fw::DeferTo(queue)));
    for (const char* t : {"StageBase", "UnlockBase", "Steer", "CharacterBase"})
      tables_->LoadDataTable(t, DataTableAssetPath(t), nullptr);
    queue.Drain();
  }
  static void TearDownTestSuite() {
    delete tables_;
    tables_ = nullptr;
  }
  // Component types are registered before the file is read, so the scene's components can be
  // created. The asserts return from Load alone: called from SetUp, a fatal failure also keeps the
  // test body from running, but a test that calls Load itself carries on.
  void Load(int stageId) {
    RegisterEngineComponents();
    kit::RegisterCameraComponents();
    RegisterWorldComponents();
    RegisterGrasshopperComponents();  // the second street carries the grasshopper field
    RegisterStagePlay();  // the seaside stage is an activity
    RegisterFrameComponents();
    RegisterBuildingComponents();
    RegisterMeatShop();  // the seaside stalls
    RegisterDayAndNightComponents();
    RegisterPadPlays();
    stage = tables_->GetDataTable<TBStageBase>()->GetRow(stageId);
    ASSERT_NE(stage, nullptr);
    std::string error;
    // The file name comes from the stage row: SceneID "FoodStreet" gives
    // Assets/GameAssets/Scenes/FoodStreet.json under the content folder. An id of 0 means the load
    // failed, with the reason in error.
    sceneId = SceneLoader::LoadSceneFile(engine, kContent + "/Assets/GameAssets/Scenes/" + stage->SceneID + ".json",
                                         false, error);
    ASSERT_NE(sceneId, 0) << error;
  }

  // Collects the unlock rows whose map is the loaded stage. The pointers lead into the table
  // itself, so they hold no longer than tables_ does.
  std::vector<const TBUnlockBase*> StreetUnlocks() const {
    std::vector<const TBUnlockBase*> out;
    for (const TBUnlockBase& u : tables_->GetDataTable<TBUnlockBase>()->GetAllRows())
      if (UnlockMapId(u) == stage->Id) out.push_back(&u);
    return out;
  }
  // The part before the first slash is found by name in the scene and the rest is searched under
  // it: "AllCameras/Main Camera" finds AllCameras, then its Main Camera. A name without a slash
  // gives the top object itself, and a miss at either step gives null.
  Transform* At(const std::string& path) const {
    size_t slash = path.find('/');
    GameObject* top = GameObject::Find(path.substr(0, slash));
    if (!top) return nullptr;
    return slash == std::string::npos ? &top->transform() : top->transform().Find(path.substr(slash + 1));
  }

  // Static because the suite hooks run without a fixture object. The stage pointer and the unlock
  // rows point into these tables, so they stay loaded until the last test of the suite has
  // finished.
  static fw::DataTableService* tables_;
  Engine engine;
  int sceneId = 0;
  const TBStageBase* stage = nullptr;
};

fw::DataTableService* StreetFixture::tables_ = nullptr;

// Tests here name ids and objects of one particular street, so the scene name is checked first; if
// the stage rows were reordered, this fails before the detailed checks confuse matters.
class FirstStreet : public StreetFixture {
 protected:
  void SetUp() override {
    Load(1);
    ASSERT_EQ(stage->SceneID, "FoodStreet");
  }
};

// What every street holds, by stage row.
class EveryStreet : public StreetFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override { Load(GetParam()); }
};

// The numbers are stage row ids, and the tests appear as Stage1 and Stage2. Adding an id here puts
// that street through every EveryStreet test.
INSTANTIATE_TEST_SUITE_P(Streets, EveryStreet, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& p) { return "Stage" + std::to_string(p.param); });

// The type code a building id carries: its first two digits, or the first six for the wine
// supply buildings (101005, 101006).
int32_t TypeOfId(int32_t id) { return id < 2000000 ? id / 10 : id / 100000 * 1000; }

// Splits at each bar and keeps empty parts: "ThiefPoint01|ThiefPoint02" finds the bar at 12,
// restarts at 13 and gives two names. An empty text gives one empty string, not an empty list.
std::vector<std::string> SplitBars(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  // The comparison includes the end so that a text ending in a bar still yields its last, empty
  // part.
  while (start <= text.size()) {
    size_t bar = text.find('|', start);
    out.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return out;
}

TEST_P(EveryStreet, HoldsEveryObjectOfTheContract) {
  GameObject* root = GameObject::FindWithTag("SceneRoot");
  GameObject* world = GameObject::FindWithTag("World");
  ASSERT_NE(root, nullptr);
  ASSERT_NE(world, nullptr);
  for (const char* name : {"StartPoint", "EndPoint", "end", "SpawnPoints", "ThiefPoint", "FishCarPoint"})
    EXPECT_NE(world->transform().Find(name), nullptr) << name;
  GameObject* hall = GameObject::FindWithTag("WaitArea");
  ASSERT_NE(hall, nullptr);
  ASSERT_NE(hall->GetComponent<WaitArea>(), nullptr);
  EXPECT_GE(hall->GetComponent<WaitArea>()->Points.size(), 6u);
  // The size alone does not prove the queue usable: a point can be an empty reference, so each one
  // is tested too.
  for (const auto& p : hall->GetComponent<WaitArea>()->Points) EXPECT_TRUE(p);
  EXPECT_GT(At("SpawnPoints")->childCount(), 0);
  // The stage row lists its thief points by name, and each name must exist under ThiefPoint, or
  // the row would lead nowhere.
  for (const std::string& point : SplitBars(stage->ThiefFlushed))
    EXPECT_NE(At("ThiefPoint")->Find(point), nullptr) << point;

  Transform* cut = root->transform().Find("ThiefCutscene");
  ASSERT_NE(cut, nullptr);
  // The cut scene must be shipped switched off, and its player is therefore looked up on an
  // inactive object.
  EXPECT_FALSE(cut->gameObject().activeSelf());
  ASSERT_NE(cut->gameObject().GetComponent<CutscenePlayer>(), nullptr);
  if (stage->Id == 1) {
    bool audio = false;
    // One output with the right stream name and a bound target is enough; a track that is present
    // but unbound does not count.
    for (auto& out : cut->gameObject().GetComponent<CutscenePlayer>()->Outputs())
      audio = audio || (out.streamName == "Audio Track" && out.binding);
    EXPECT_TRUE(audio);
  }

  // Both streets must hold all of these cameras, although the plays some of them are named after
  // are checked on the second street alone.
  for (const char* cam : {"InGameCamera", "Cutscene", "FishCarCamera", "BucketCamera", "SunChairCamera1",
                          "FireworkCamera", "WonderCamera", "WonderUnlockCamera", "LocustareaCamera"}) {
    Transform* t = At(std::string("AllCameras/") + cam);
    ASSERT_NE(t, nullptr) << cam;
    EXPECT_NE(t->gameObject().GetComponent<kit::VirtualCamera>(), nullptr) << cam;
  }
  ASSERT_NE(At("AllCameras/Main Camera"), nullptr);
  EXPECT_EQ(At("AllCameras/Main Camera")->gameObject().tag(), "MainCamera");
  ASSERT_NE(GameObject::Find("Directional Light"), nullptr);
  EXPECT_EQ(static_cast<int>(GameObject::Find("Directional Light")->GetComponent<Light>()->lightType), 1);
}

TEST_F(FirstStreet, HoldsTheGateToTheNextStreet) {
  EXPECT_EQ(stage->ThiefFlushed, "ThiefPoint01|ThiefPoint02");
  // On a fresh profile the gate hides itself until an unlock opens it.
  Transform* gate = GameObject::FindWithTag("SceneRoot")->transform().Find("SceneSwitch");
  ASSERT_NE(gate, nullptr);
  ASSERT_NE(gate->gameObject().GetComponent<SceneSwitch>(), nullptr);
  // The target is a stage row id, the same numbering that Load takes.
  EXPECT_EQ(gate->gameObject().GetComponent<SceneSwitch>()->SwitchSceneID, 2);
  EXPECT_FALSE(gate->gameObject().activeSelf());
}

// The plain fixture has no SetUp that loads a scene, so the test loads its street itself.
TEST_F(StreetFixture, SecondStreetKeepsEachPlayInAFileOfItsOwn) {
  Load(2);
  // The plays find these by name under the root; each comes from its own template file.
  const std::pair<const char*, const char*> plays[] = {
      {"Stage", nullptr},      {"Bucket", nullptr},       {"SunBath", nullptr},        {"Firework", nullptr},
      {"MeatShop", "BeefShop"}, {"ChickenShop", "ChickenMeatShop"}, {"wonders", "Wonder"}};
  Transform* root = &GameObject::FindWithTag("SceneRoot")->transform();
  for (const auto& [name, child] : plays) {
    Transform* t = root->Find(name);
    ASSERT_NE(t, nullptr) << name;
    EXPECT_FALSE(t->gameObject().activeSelf()) << name << " waits for its play";
    // A null child means that finding the play's own object is enough; the shops and the wonders
    // must also hold the named child.
    if (child) {
      EXPECT_NE(t->Find(child), nullptr) << name << "/" << child;
    }
  }
}

// The pad plays find their pad and points by name; the chef walks to the pad, the deck chair and
// the launch point, so each stands on walkable ground.
TEST_F(StreetFixture, SecondStreetPadPlaysHoldTheirPadsAndPointsOnWalkableGround) {
  Load(2);
  // The mesh is built from the scene just loaded, so this has to follow Load.
  ASSERT_TRUE(Navigation::BuildForScene(sceneId));
  auto mesh = Navigation::Mesh();
  ASSERT_NE(mesh, nullptr);
  // points must merely exist under the play, while walked names those that must also lie on the
  // mesh. A name in walked should be in points as well, so that its absence is reported by name.
  struct Play {
    const char* name;
    const char* component;
    TrrigerType pad;
    std::vector<const char*> points;
    std::vector<const char*> walked;
  };
  const Play plays[] = {
      {"SunBath", "Sunbathing", TrrigerType::SummerPlay, {"liedownpoint", "liePoint", "ZzzPoint"}, {"liedownpoint"}},
      {"Firework", "Fireworks", TrrigerType::FirePlay,
       {"Firework", "TargetPoint", "Firework_Effect", "FireworkEffect_Group"}, {"TargetPoint"}}};
  Transform* root = &GameObject::FindWithTag("SceneRoot")->transform();
  for (const Play& p : plays) {
    SCOPED_TRACE(p.name);
    Transform* t = root->Find(p.name);
    ASSERT_NE(t, nullptr);
    // The component name is matched for Sunbathing, and anything else is checked as Fireworks, so
    // a further play needs a branch of its own here.
    const bool found = std::string(p.component) == "Sunbathing" ? t->gameObject().GetComponent<Sunbathing>() != nullptr
                                                                : t->gameObject().GetComponent<Fireworks>() != nullptr;
    EXPECT_TRUE(found) << p.component;
    Transform* padT = t->Find("VideoTrriger");
    ASSERT_NE(padT, nullptr);
    auto* pad = padT->gameObject().GetComponent<TrrigerBehaiver>();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->TrrigerType, p.pad);
    for (const char* point : p.points) EXPECT_NE(t->Find(point), nullptr) << point;
    // The pad is tested for each play without being listed in walked.
    std::vector<Vec3> walked{padT->position()};
    for (const char* point : p.walked) walked.push_back(t->Find(point)->position());
    for (Vec3 at : walked) {
      // Snap finds the mesh point for a position, and the sideways gap between the two must stay
      // under 0.2. Height is dropped: a gap of 0.1 in x, 0.5 in y and 0.1 in z counts as about
      // 0.14 and passes.
      auto snapped = mesh->Snap(at);
      ASSERT_TRUE(snapped);
      Vec3 d = *snapped - at;
      d.y = 0;
      EXPECT_LT(d.Length(), 0.2f) << at.x << "," << at.z;
    }
  }
  EXPECT_NE(root->Find("Firework/Firework_Effect")->gameObject().GetComponent<Animator>(), nullptr);
}

TEST_P(EveryStreet, LoadsAsLiveSceneAndIndexesEveryBuildingOfItsUnlocks) {
  auto& links = SceneLinks::Current();
  links.currentLocks = [] { return std::vector<std::pair<std::string, int>>{}; };
  links.unlockedBuildings = [] { return std::vector<int>{}; };
  links.makePlayer = [](Transform*, Transform*) { return std::unique_ptr<Player>(); };
  Scene scene;
  // Set before OnLoadSceneSuccess, so that the scene loads as this stage.
  scene.SceneId = stage->Id;
  ASSERT_TRUE(scene.OnLoadSceneSuccess());
  // A set, because two unlocks may name the same building and one check is enough. Types 1 and 4
  // are the ones whose targets are looked up as buildings here.
  std::set<int32_t> wanted;
  for (const TBUnlockBase* u : StreetUnlocks())
    if (u->UnlockType == 1 || u->UnlockType == 4)
      for (int32_t id : UnlockTargets(*u)) wanted.insert(id);
  // Without this, a street with no matching unlock rows would pass by checking nothing.
  ASSERT_FALSE(wanted.empty());
  for (int32_t id : wanted) {
    ISceneBuilding* b = scene.GetBuildingById(id);
    ASSERT_NE(b, nullptr) << id;
    // The type follows from the id: 3011001 divided by 100000 gives 30, then times 1000 gives
    // 30000. A smaller id such as 1010051 just loses its last digit and gives 101005.
    EXPECT_EQ(b->GetBuildingType(), TypeOfId(id)) << id;
    EXPECT_FALSE(scene.GetBuildingObject(id)->activeSelf()) << id << " waits for its unlock";
  }
}

TEST_P(EveryStreet, EveryStaffUnlockHiresACharacterOfTheTable) {
  const auto& characters = *tables_->GetDataTable<TBCharacterBase>();
  for (const TBUnlockBase* u : StreetUnlocks()) {
    // For type 2 the targets are character rows, not building ids, which is why the building tests
    // leave these unlocks out.
    if (u->UnlockType != 2) continue;
    for (int32_t id : UnlockTargets(*u)) EXPECT_NE(characters.GetRow(id), nullptr) << "unlock " << u->Id << " hires " << id;
  }
}

TEST_P(EveryStreet, EveryPadStandsOnWalkableGround) {
  ASSERT_TRUE(Navigation::BuildForScene(sceneId));
  auto mesh = Navigation::Mesh();
  ASSERT_NE(mesh, nullptr);
  auto unlocks = StreetUnlocks();
  ASSERT_FALSE(unlocks.empty());
  for (const TBUnlockBase* u : unlocks) {
    // The position is optional, so a row that yields none fails here with its id instead of being
    // measured.
    auto pos = UnlockPosition(*u);
    ASSERT_TRUE(pos) << u->Id;
    auto snapped = mesh->Snap(*pos);
    ASSERT_TRUE(snapped) << u->Id;
    Vec3 d = *snapped - *pos;
    d.y = 0;
    EXPECT_LT(d.Length(), 0.2f) << "pad " << u->Id << " at " << u->Position;
  }
}

TEST_F(FirstStreet, TutorialPointsAreThePadsAndTheZonesTheyOpen) {
  const auto& steer = *tables_->GetDataTable<TBSteer>();
  const auto& unlocks = *tables_->GetDataTable<TBUnlockBase>();
  // The tutorial's pads are followed through the tables: the stage names its initial unlock, and
  // the first of that unlock's successors is the second pad. Changing either row moves what is
  // compared below.
  const TBUnlockBase* first = unlocks.GetRow(*InitialPointId(*stage));
  const TBUnlockBase* second = unlocks.GetRow(NextUnlockIds(*first).at(0));
  struct Point {
    size_t steer;
    std::optional<Vec3> at;
    const char* what;
  };
  // Gives no value when the path is missing, so the loop can report the point by its description
  // instead of reading a null transform.
  auto world = [&](const char* path) -> std::optional<Vec3> {
    Transform* t = GameObject::FindWithTag("SceneRoot")->transform().Find(path);
    if (!t) return std::nullopt;
    return t->position();
  };
  // The number is the index into the steering points. Index 6 is left out, so nothing is checked
  // for that step.
  const Point points[] = {
      {0, UnlockPosition(*first), "first pad"},
      {1, UnlockPosition(*second), "second pad"},
      {2, world("Pier/WorkPoint"), "pier work zone"},
      {3, world("Pier/Basket"), "pier basket"},
      {4, world("GrillKitchen/FoodArea"), "grill shelf"},
      {5, world("GrillKitchen/wok/trigger"), "grill wok"},
      {7, world("CashRegister/WorkPoint"), "register work point"},
      {8, world("CashRegister/PickUp"), "register pick-up"},
  };
  for (const Point& p : points) {
    auto want = SteerPointAt(steer, p.steer);
    ASSERT_TRUE(want) << p.steer;
    ASSERT_TRUE(p.at) << p.what;
    // The tolerance is 0.001, far tighter than the 0.2 allowed for pads on the mesh: the table
    // must repeat the place itself, so moving one of these objects means updating its steering
    // point too.
    EXPECT_TRUE(NearlyEqual(*p.at, *want, 1e-3f)) << p.what;
  }
  // The zones belong to the buildings the first two pads open.
  EXPECT_EQ(UnlockTargets(*first), std::vector<int32_t>{2011001});
  // The lists are compared in order as well as in content.
  EXPECT_EQ(UnlockTargets(*second), (std::vector<int32_t>{3011001, 4011001, 5011001}));
}

// A zone the player can stand in: an object with a trigger collider.
bool IsZone(const Handle<Transform>& t) {
  // An empty reference is no zone, and neither is an object whose colliders are all solid.
  // Children are not searched, so the trigger must sit on the referenced object itself.
  if (!t) return false;
  for (Collider* c : t->gameObject().GetComponents<Collider>())
    if (c->isTrigger) return true;
  return false;
}
bool HasOwnTrigger(const Component& c) { return IsZone(Handle<Transform>(&c.gameObject().transform())); }
// Unlike IsZone this searches the whole subtree. The true argument takes in inactive objects,
// which matters because the buildings wait switched off.
bool HasZoneTagged(const Component& c, const std::string& tag) {
  for (Collider* col : c.gameObject().GetComponentsInChildren<Collider>(true))
    if (col->isTrigger && col->gameObject().CompareTag(tag)) return true;
  return false;
}

TEST_P(EveryStreet, EveryBuildingOfItsUnlocksIsARealBuildingWithWhatItWorksWith) {
  std::map<int, Building*> byId;
  for (Building* b : GameObject::FindWithTag("SceneRoot")->GetComponentsInChildren<Building>(true))
    byId.emplace(b->BuildingId, b);
  // The menu board, the comment box and the stands of the plays are world pieces of their own.
  std::set<int32_t> notBuildings;
  for (auto* p : GameObject::FindWithTag("SceneRoot")->GetComponentsInChildren<BuildingPlaceholder>(true)) {
    // These ids are skipped in the building checks below, but their type and their waiting state
    // are still verified here.
    notBuildings.insert(p->BuildingId);
    EXPECT_EQ(p->BuildingType, TypeOfId(p->BuildingId)) << p->BuildingId;
    EXPECT_FALSE(p->gameObject().activeSelf()) << p->BuildingId;
  }
  for (const TBUnlockBase* u : StreetUnlocks()) {
    if (u->UnlockType != 1) continue;
    for (int32_t id : UnlockTargets(*u)) {
      if (notBuildings.count(id)) continue;
      // Checked before the lookup because byId[id] would quietly insert a null building for an
      // unknown id.
      ASSERT_TRUE(byId.count(id)) << "unlock " << u->Id << " opens building " << id;
      Building* b = byId[id];
      EXPECT_EQ(b->BuildingType, TypeOfId(id)) << id;
      EXPECT_FALSE(b->gameObject().activeSelf()) << id;
      // The first cast that matches decides which parts the building must have. A kind without a
      // branch ends in the failure at the bottom, so a new kind of building has to be added to
      // this chain.
      if (auto* k = dynamic_cast<Kitchen*>(b)) {
        ASSERT_FALSE(k->FoodPointSlots.empty()) << id;
        // The slot is tested before its Foods are read, since the list may hold empty references.
        for (auto& slot : k->FoodPointSlots) EXPECT_TRUE(slot && slot->Foods) << id;
        EXPECT_TRUE(k->WorkPosition && k->FoodPosition) << id;
        EXPECT_TRUE(HasZoneTagged(*k, "FoodArea") && HasZoneTagged(*k, "CookArea")) << id;
      } else if (auto* t = dynamic_cast<DiningTable*>(b)) {
        EXPECT_EQ(t->SitPointSlots.size(), 4u) << id << ": the kitchen's top level opens four seats";
        for (auto& seat : t->SitPointSlots) {
          ASSERT_TRUE(seat) << id;
          EXPECT_TRUE(seat->SitTransform && seat->EatTransform && IsZone(seat->TrrigerArea)) << id;
        }
        // A table names its kitchen by id. That id must belong to a building of this same street,
        // and the building must really be a kitchen.
        ASSERT_TRUE(byId.count(t->KitchenId)) << id;
        EXPECT_NE(dynamic_cast<Kitchen*>(byId[t->KitchenId]), nullptr) << id;
      } else if (auto* r = dynamic_cast<CashRigster*>(b)) {
        EXPECT_TRUE(IsZone(r->WorkPonit)) << id;
        EXPECT_TRUE(HasOwnTrigger(*r)) << id << ": the bills are picked up in the register's own zone";
        EXPECT_NE(r->transform().Find("CashPoint"), nullptr) << id;
      } else if (auto* p = dynamic_cast<FishingFarm*>(b)) {
        EXPECT_TRUE(IsZone(p->WorkPonit) && IsZone(p->ProductPoint)) << id;
        // The pier needs two separate zones, one to work in and one for the product, besides the
        // references used while fishing.
        EXPECT_TRUE(p->FishStart && p->BasketPoint && p->VirtualCamera) << id;
      } else if (auto* f = dynamic_cast<Farm*>(b)) {
        EXPECT_TRUE(HasOwnTrigger(*f)) << id;
        ASSERT_FALSE(f->ProductPoints.empty()) << id;
        for (auto& point : f->ProductPoints) EXPECT_TRUE(point) << id;
        EXPECT_GE(f->transform().childCount(), 2) << id << ": the healthy and the withered model";
      } else if (auto* fa = dynamic_cast<Factory*>(b)) {
        EXPECT_TRUE(IsZone(fa->PutCollider) && IsZone(fa->TakeCollider) && fa->EndPoint) << id;
        ASSERT_FALSE(fa->ComsumeItems.empty()) << id;
        // Each consumed kind needs at least one point of its own; an empty kind would pass the
        // check on the outer list alone.
        for (auto& kind : fa->ComsumeItems) EXPECT_TRUE(kind && !kind->ComsumePoints.empty()) << id;
        EXPECT_FALSE(fa->ProductPoints.empty()) << id;
      } else if (auto* bin = dynamic_cast<TrashBin*>(b)) {
        EXPECT_TRUE(HasOwnTrigger(*bin) && bin->DiscardPoint) << id;
      } else {
        ADD_FAILURE() << "building " << id << " is of no kind the street needs";
      }
    }
  }
}

// Where guests go: every seat, every place of the hall queue and of a register's queue, and the
// ways out; from every spawn point.
TEST_P(EveryStreet, GuestsReachEverySeatTheQueuesAndTheWayOut) {
  ASSERT_TRUE(Navigation::BuildForScene(sceneId));
  auto mesh = Navigation::Mesh();
  ASSERT_NE(mesh, nullptr);
  GameObject* root = GameObject::FindWithTag("SceneRoot");
  // A place to reach, with the sideways miss allowed at the end of the path. The default of 0.3
  // serves seats and queues, and the ways out set their own.
  struct Goal {
    std::string what;
    Vec3 at;
    float reach = 0.3f;
  };
  std::vector<Goal> goals;
  for (DiningTable* t : root->GetComponentsInChildren<DiningTable>(true))
    for (auto& seat : t->SitPointSlots)
      goals.push_back({"seat of " + std::to_string(t->BuildingId), seat->SitTransform->position()});
  for (WaitArea* w : GameObject::FindWithTag("World")->GetComponentsInChildren<WaitArea>(true))
    for (auto& p : w->Points) goals.push_back({"hall queue", p->position()});
  for (CashRigster* r : root->GetComponentsInChildren<CashRigster>(true)) {
    // A register's queue is a WaitArea somewhere below it. The pointer is asserted because its
    // points are read on the next line.
    auto* line = r->gameObject().GetComponentInChildren<WaitArea>(true);
    ASSERT_NE(line, nullptr) << r->BuildingId;
    for (auto& p : line->Points) goals.push_back({"queue of " + std::to_string(r->BuildingId), p->position()});
  }
  // The ways out lie on the street's rim, which the mesh keeps an agent's radius away from.
  const float rim = mesh->settings().agentRadius + 0.05f;
  for (const char* way : {"EndPoint", "end"}) goals.push_back({way, At(std::string("World/") + way)->position(), rim});
  // Six places in the hall queue and the two ways out make eight, so more than eight means that
  // seats or register places were collected as well.
  ASSERT_GT(goals.size(), 8u);
  Transform* spawns = At("SpawnPoints");
  for (int i = 0; i < spawns->childCount(); ++i) {
    Vec3 from = spawns->GetChild(i)->position();
    for (const auto& [what, to, reach] : goals) {
      NavPath path = mesh->FindPath(from, to);
      // A partial path fails at once, before its last corner is measured. A complete one is still
      // measured, because it may end at the nearest walkable spot and not at the goal itself.
      ASSERT_EQ(path.status, NavPathStatus::Complete) << spawns->GetChild(i)->gameObject().name() << " to " << what;
      Vec3 miss = path.corners.back() - to;
      miss.y = 0;
      EXPECT_LT(miss.Length(), reach) << spawns->GetChild(i)->gameObject().name() << " to " << what;
    }
  }
}

}  // namespace
}  // namespace game
