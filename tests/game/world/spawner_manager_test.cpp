/*
 * Checks how SpawnerManager admits guests and staff, with fakes in place of the game tables and
 * the character factories. The fixture fills the SceneLinks and SpawnerLinks hooks, the spawner
 * calls back into them, and each customer it asks for is recorded in `made`, which the tests then
 * read. Time passes only through the seconds handed to Update, so intervals are exact and no
 * engine frame runs. The rows in `rows` and the ids in `bought` must be set before Start, because
 * entering the scene rebuilds the guest limit and guest kinds from them. The spawner is a shared
 * instance, so it is shut after each fixture test.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "game/world/scene.h"
#include "game/world/scene_links.h"
#include "game/world/spawner_manager.h"
#include "game/world/wait_area.h"

using namespace engine;
using game::CustomerKind;
using game::ISpawnedNpc;
using game::SpawnerLinks;
using game::SpawnerManager;

namespace {

// The default type 2 is the one the tests look up with GetNpcsByType(2). `state` is open so that a
// test can put a guest into the leaving state by hand, and `destroyed` records that Shut reached
// it.
struct FakeNpc : ISpawnedNpc {
  int type = 2, sid = 0;
  std::string state = "Walk";
  bool destroyed = false;
  int TypeId() const override { return type; }
  int Sid() const override { return sid; }
  bool HasAgent() const override { return true; }
  std::string StateName() const override { return state; }
  void InitData() override {}
  void Destroy() override { destroyed = true; }
  Transform* ModelRoot() const override { return nullptr; }
};

struct SpawnerTest : ::testing::Test {
  void SetUp() override {
    auto& s = game::SceneLinks::Current();
    s.constValue = [](int id) { return std::string(id == 11 ? "30" : id == 8 ? "60" : "45"); };
    // An unknown id gives null. The pointer leads into a std::map, so it stays valid when a test
    // adds further rows.
    s.unlockRow = [this](int id) -> const game::TBUnlockBase* {
      auto it = rows.find(id);
      return it == rows.end() ? nullptr : &it->second;
    };
    s.unlockedBuildings = [] { return std::vector<int>{}; };
    auto& l = SpawnerLinks::Current();
    l.boughtUnlocks = [this] { return bought; };
    // The record is pushed before the Sid is taken from the size, so the first customer gets Sid
    // 1, the second 2, and so on.
    l.makeCustomer = [this](int id, CustomerKind kind, Transform*, int index, Vec3) {
      made.push_back({id, kind, index});
      auto npc = std::make_shared<FakeNpc>();
      npc->sid = static_cast<int>(made.size());
      return npc;
    };
    l.richManUnlocked = l.thiefUnlocked = l.bigEaterUnlocked = [] { return false; };
    auto* hallGo = GameObject::Create("Hall");
    hall = hallGo->AddComponent<game::WaitArea>();
    // Four places, one more than the limit of 3 in the queue test, so that the limit and a full
    // queue can be told apart there.
    for (int i = 0; i < 4; ++i) hall->Points.push_back(&GameObject::Create("p", &hallGo->transform())->transform());
    scene.HallWaitArea = hall;
    spawnRoot = GameObject::Create("SpawnPoints");
    GameObject::Create("S0", &spawnRoot->transform());
    // Row 3 has a smaller limit than row 2 and a guest id of its own, so a wrongly applied row
    // would show in both the limit and the ids.
    Row(1, 4, "1|2");
    Row(2, 6, "1|2|3");
    Row(3, 5, "4");
  }
  // Some tests have already called Shut themselves, so it has to bear a second call in a row.
  void TearDown() override {
    spawner.Shut();
  }
  void Row(int id, int guestNum, std::string guests) {
    rows[id].Id = id;
    rows[id].GuestNum = guestNum;
    rows[id].GuestID = std::move(guests);
  }
  void Start() {
    spawner.Init(&scene);
    spawner.InitSpawnPoints(&spawnRoot->transform(), nullptr);
  }
  struct Made {
    int id;
    CustomerKind kind;
    int index;
  };

  // Declared first, so it is built before the scene and destroyed after it.
  Engine engine;
  game::Scene scene;
  SpawnerManager& spawner = SpawnerManager::Instance();
  std::map<int, game::TBUnlockBase> rows;
  std::vector<int> bought;
  std::vector<Made> made;
  game::WaitArea* hall = nullptr;
  GameObject* spawnRoot = nullptr;
};

TEST_F(SpawnerTest, GuestLimitAndIdsGrowOnlyWithLargerLimits) {
  Start();
  spawner.RefreshNpc(1);
  EXPECT_EQ(spawner.NpcLimit(), 4);
  spawner.RefreshNpc(2);
  // Row 3 offers 5 against the current 6, so its guest 4 is not added either.
  spawner.RefreshNpc(3);  // a smaller limit leaves both as they are
  EXPECT_EQ(spawner.NpcLimit(), 6);
  EXPECT_EQ(spawner.GetCustomerIds(), (std::vector<int>{1, 2, 3}));
  // Entering again gives back what play had built, not the ids of the last row bought.
  bought = {1, 2, 3};
  Start();
  EXPECT_EQ(spawner.NpcLimit(), 6);
  EXPECT_EQ(spawner.GetCustomerIds(), (std::vector<int>{1, 2, 3}));
}

TEST_F(SpawnerTest, LaterRowsWithoutGuestsKeepTheKindsAtEntry) {
  Row(4, 2, "");
  Row(5, 8, "");
  bought = {1, 4, 5};
  // The limit goes 4, 4, 8: row 4 offers only 2 and is passed over, row 5 raises it. Neither names
  // guests, so the kinds stay those of row 1.
  Start();
  EXPECT_EQ(spawner.NpcLimit(), 8);
  EXPECT_EQ(spawner.GetCustomerIds(), (std::vector<int>{1, 2}));
  // Two seconds is one full interval, hence exactly one customer. Which of the two ids is drawn is
  // left open.
  spawner.Update(2, 2);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_TRUE(made[0].id == 1 || made[0].id == 2);
}

TEST_F(SpawnerTest, OnlyRowsWithoutGuestsBringNoCustomers) {
  Row(4, 2, "");
  bought = {4};
  Start();
  spawner.Update(2, 2);
  EXPECT_TRUE(made.empty());
}

TEST_F(SpawnerTest, LeavingCustomersDoNotCountAndFullQueueBlocks) {
  Row(9, 3, "1");
  bought = {9};
  Start();
  ASSERT_EQ(spawner.NpcLimit(), 3);
  spawner.Update(2, 2);
  spawner.Update(2, 2);
  spawner.Update(2, 2);
  ASSERT_EQ(made.size(), 3u);
  // This blocked turn also restarts the 2 s timer; otherwise the 1.9 s step below would already
  // bring a guest.
  spawner.Update(2, 2);
  EXPECT_EQ(made.size(), 3u) << "at the limit";
  auto customers = spawner.GetNpcsByType(2);
  // A leaving guest stays in the list but frees its place: three made, one leaving, so two count
  // against the limit of 3.
  static_cast<FakeNpc&>(*customers[0]).state = SpawnerManager::kLeavingState;
  spawner.Update(1.9f, 1.9f);
  EXPECT_EQ(made.size(), 3u) << "the cadence is 2 s";
  spawner.Update(0.1f, 0.1f);
  EXPECT_EQ(made.size(), 4u);

  // A full hall queue blocks every kind of guest; the timers still reset.
  struct Member : game::IWaitAreaMember {
    void SetWaitIndex(int) override {}
    bool NeedStepForward() const override { return false; }
    void SetNeedStepForward(bool) override {}
  } members[4];
  for (int i = 0; i < 4; ++i) hall->Occupy(i, &members[i]);
  // With two of the four now leaving, the limit would let another in, so only the full queue can
  // hold the guests back.
  static_cast<FakeNpc&>(*spawner.GetNpcsByType(2)[1]).state = SpawnerManager::kLeavingState;
  spawner.Update(2, 2);
  spawner.SpawnRichMan();
  spawner.SpawnStomachNpc();
  EXPECT_EQ(made.size(), 4u);
}

TEST_F(SpawnerTest, ShutDestroysEveryCharacterMade) {
  Row(9, 2, "1");
  bought = {9};
  Start();
  spawner.Update(2, 2);
  ASSERT_EQ(made.size(), 1u);
  // The copied handle keeps the fake readable after Shut has emptied the spawner's list.
  auto npc = spawner.GetNpcsByType(2).at(0);
  spawner.Shut();
  EXPECT_TRUE(static_cast<FakeNpc&>(*npc).destroyed);
  EXPECT_TRUE(spawner.GetNpcsByType(2).empty());
}

struct ThiefCase {
  std::vector<int> weights;
  std::vector<int> pointForR;  // r = 0..9
};

// With weights 3, 3, 4 the running sums are 3, 6, 10, so a draw of 3 is not below the first sum
// and gives point 1. With 2, 2 the sums end at 4, so draws from 4 up find none and fall back to
// point 0, as does an empty list.
TEST(ThiefPointWeights, FirstRunningSumAboveDrawElseFirstPoint) {
  const ThiefCase cases[] = {
      {{3, 3, 4}, {0, 0, 0, 1, 1, 1, 2, 2, 2, 2}},
      {{2, 2}, {0, 0, 1, 1, 0, 0, 0, 0, 0, 0}},
      {{6, 4}, {0, 0, 0, 0, 0, 0, 1, 1, 1, 1}},
      {{}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const ThiefCase& c : cases)
    for (int r = 0; r < 10; ++r) EXPECT_EQ(SpawnerManager::ChooseThiefPoint(c.weights, r), c.pointForR[r]) << r;
}

TEST_F(SpawnerTest, MissingStaffRowIsLoggedAndOtherKindsPlaceNothing) {
  Start();
  auto& l = SpawnerLinks::Current();
  // Type 3 is built as staff, type 2 is a known row of another kind, and other ids have no row.
  l.characterType = [](int id) -> std::optional<int> {
    if (id == 11006) return 3;
    if (id == 11099) return 2;
    return std::nullopt;
  };
  int staff = 0;
  l.makeStaff = [&](int, int, Transform*) {
    ++staff;
    auto n = std::make_shared<FakeNpc>();
    n->type = 3;
    return n;
  };
  LogCapture log;
  int called = 0;
  spawner.AddStaff(4242, [&](ISpawnedNpc&) { ++called; });
  EXPECT_TRUE(log.Contains("cannot find this row with id = 4242"));
  spawner.AddStaff(11099);
  // Adding the type id makes the total tell the calls apart: 3 means this callback ran once and
  // the one for the missing row did not run, since that would have made it 4.
  spawner.AddStaff(11006, [&](ISpawnedNpc& n) { called += n.TypeId(); });
  EXPECT_EQ(staff, 1);
  EXPECT_EQ(called, 3);
}

// A broken interval constant must not turn a special guest into one per frame: the shipped
// interval stands in and the log names the constant.
TEST_F(SpawnerTest, BrokenIntervalConstantFallsBackToShippedValue) {
  struct Guest {
    int constId;
    const char* name;
    float shipped;
    CustomerKind kind;  // Ordinary stands for the thief
  };
  const Guest guests[] = {{8, "RichManInterval", 90, CustomerKind::RichMan},
                          {31, "BigEaterInterval", 150, CustomerKind::BigEater},
                          {11, "ThiefInterval", 120, CustomerKind::Ordinary}};
  const char* broken[] = {"", "soon", "0", "-5", "nan"};
  auto& l = SpawnerLinks::Current();
  int thieves = 0;
  // The thief does not come through makeCustomer, so its attempts are counted by the type lookup;
  // the empty answer keeps anything from being placed. No rows are bought here, so ordinary
  // customers do not mix into `made`.
  l.characterType = [&](int) -> std::optional<int> {
    ++thieves;
    return std::nullopt;
  };
  l.investigationEnded = [] { return true; };
  l.grasshopperPlaying = [] { return false; };
  spawner.IsCashIsEnough = true;
  for (const Guest& g : guests)
    for (const char* text : broken) {
      SCOPED_TRACE(std::string(g.name) + " = \"" + text + "\"");
      // Only the constant under test is broken, and it is set before Start because the complaint
      // is expected during entry.
      game::SceneLinks::Current().constValue = [&](int id) { return std::string(id == g.constId ? text : "45"); };
      l.richManUnlocked = [&] { return g.kind == CustomerKind::RichMan; };
      l.bigEaterUnlocked = [&] { return g.kind == CustomerKind::BigEater; };
      l.thiefUnlocked = [&] { return g.kind == CustomerKind::Ordinary; };
      made.clear();
      thieves = 0;
      LogCapture log;
      Start();
      EXPECT_TRUE(log.Contains("constant " + std::to_string(g.constId) + " (" + g.name + ")"));
      auto spawned = [&] { return g.kind == CustomerKind::Ordinary ? thieves : static_cast<int>(made.size()); };
      float t = 0;
      // Stops one step short: for 90 s it makes 179 steps, 89.5 s in all, and the single Update
      // after the check reaches 90. Half seconds add up exactly in a float, so no rounding shifts
      // the boundary.
      for (; t + 0.5f < g.shipped; t += 0.5f) spawner.Update(0.5f, 0.5f);
      EXPECT_EQ(spawned(), 0) << "nothing before the shipped interval";
      spawner.Update(0.5f, 0.5f);
      EXPECT_EQ(spawned(), 1);
      if (!made.empty()) {
        EXPECT_EQ(made[0].kind, g.kind);
      }
      spawner.Shut();
    }
}

}  // namespace
