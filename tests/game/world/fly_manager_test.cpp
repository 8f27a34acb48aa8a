/*
 * Drives the flight manager with hand-fed time steps, so every position and landing follows from
 * the numbers passed to Update. A test builds a flight with the fixture's Flight helper, hands it
 * to AddFlyParam, then ticks the manager and reads the model's transform and the landed list,
 * which the landing callbacks fill in order. The manager is one shared instance, so the fixture
 * shuts it after each test to keep flights from reaching the next one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/world/fly_manager.h"

using namespace engine;
using game::FlyManager;
using game::FlyParams;

namespace {

// Flights only compare items by address, so any distinct address serves as an item.
struct FakeItem {
  int id = 0;
  // The cast gives an identity to compare and nothing more: there is no Item behind the pointer,
  // so it must not be read through.
  const game::Item* get() const { return reinterpret_cast<const game::Item*>(this); }
};

struct FlyManagerTest : ::testing::Test {
  // Shut runs the landing callbacks of flights still in the air, and those write to landed, so it
  // has to happen here, while the fixture's members are still alive.
  void TearDown() override { fm.Shut(); }
  // Builds a flight whose landing adds its tag to landed. The callback holds the fixture's
  // address, and a test that sets its own callBack loses this recording and must push a tag
  // itself.
  std::unique_ptr<FlyParams> Flight(GameObject* moved, Vec3 from, Vec3 to, float duration, std::string tag = "") {
    std::unique_ptr<FlyParams> p = FlyManager::GetFlyParams();
    p->trans = &moved->transform();
    p->startPos = from;
    p->endPos = to;
    p->druation = duration;
    p->callBack = [this, tag] { landed.push_back(tag); };
    return p;
  }
  Engine engine;
  FlyManager& fm = FlyManager::Instance();
  GameObject* go = GameObject::Create("Model");
  std::vector<std::string> landed;
};

TEST_F(FlyManagerTest, ArcPassesRaisedMidpointAndLandsOnce) {
  fm.AddFlyParam(Flight(go, {0, 0, 0}, {4, 0, 0}, 1, "a"), nullptr);
  fm.Update(0.5f, 0.5f);
  Vec3 mid = go->transform().position();
  // Halfway along a quadratic curve the start, control and end points weigh 0.25, 0.5 and 0.25: x
  // = 0.5 * 2 + 0.25 * 4 = 2 and y = 0.5 * 2 = 1.
  EXPECT_NEAR(mid.x, 2, 1e-5);
  EXPECT_NEAR(mid.y, 1, 1e-5);  // control point (2, 2, 0)
  EXPECT_TRUE(landed.empty());
  fm.Update(0.5f, 0.5f);
  EXPECT_EQ(landed, std::vector<std::string>{"a"});
  EXPECT_EQ(fm.FlightCount(), 0u);
  // One more tick after landing shows that the callback does not run again.
  fm.Update(0.5f, 0.5f);
  EXPECT_EQ(landed.size(), 1u);
}

TEST_F(FlyManagerTest, MovingEndObjectIsWhereItLands) {
  auto* seat = GameObject::Create("Seat");
  std::unique_ptr<FlyParams> p = Flight(go, {0, 0, 0}, {}, 1, "dish");
  p->end = &seat->transform();
  p->height = 0.5f;
  p->endHeightFollow = true;
  fm.AddFlyParam(std::move(p), nullptr);
  // The flight is at 0.6 of its second when the seat moves. The next step brings the total to 1.2,
  // past the end, so the landing must use the seat's new place plus the height: y = 1 + 0.5 = 1.5.
  fm.Update(0.6f, 0.6f);
  seat->transform().SetPosition({7, 1, 3});
  fm.Update(0.6f, 0.6f);
  EXPECT_TRUE(NearlyEqual(go->transform().position(), {7, 1.5f, 3}));
  EXPECT_EQ(landed.size(), 1u);
}

TEST_F(FlyManagerTest, SecondFlightOfSameItemReplacesFirst) {
  FakeItem item;
  int first = fm.AddFlyParam(Flight(go, {}, {1, 0, 0}, 1, "first"), item.get());
  int second = fm.AddFlyParam(Flight(go, {}, {2, 0, 0}, 1, "second"), item.get());
  EXPECT_EQ(second, first + 1);
  FlyParams* found = nullptr;
  fm.FindFlyParam(item.get(), found);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetId(), second);
  fm.Update(1, 1);
  // The replaced flight is dropped silently: its callback does not run, neither when it is
  // replaced nor later.
  EXPECT_EQ(landed, std::vector<std::string>{"second"});
}

TEST_F(FlyManagerTest, DelayThenTakeOffMovesOnSameTick) {
  std::unique_ptr<FlyParams> p = Flight(go, {0, 0, 0}, {4, 0, 0}, 1, "late");
  p->delayDruation = 0.5f;
  int takeOffs = 0;
  p->startBack = [&] { ++takeOffs; };
  fm.AddFlyParam(std::move(p), nullptr);
  // Half of the 0.5 delay has passed, so the model must still stand at the start.
  fm.Update(0.25f, 0.25f);
  EXPECT_EQ(takeOffs, 0);
  EXPECT_TRUE(NearlyEqual(go->transform().position(), {0, 0, 0}));
  fm.Update(0.25f, 0.25f);  // the delay is reached: take-off and the first step
  EXPECT_EQ(takeOffs, 1);
  EXPECT_GT(go->transform().position().x, 0);
  fm.Update(0.25f, 0.25f);
  EXPECT_EQ(takeOffs, 1);
}

// With no duration there is no fraction of the way to work out, so the first tick has to put the
// model on the end point and report the landing.
TEST_F(FlyManagerTest, ZeroDurationLandsOnFirstTick) {
  fm.AddFlyParam(Flight(go, {}, {3, 0, 0}, 0, "now"), nullptr);
  fm.Update(0.016f, 0.016f);
  EXPECT_EQ(landed.size(), 1u);
  EXPECT_TRUE(NearlyEqual(go->transform().position(), {3, 0, 0}));
}

TEST_F(FlyManagerTest, ShutLandsEveryFlightWithItsCallback) {
  auto* b = GameObject::Create("B");
  fm.AddFlyParam(Flight(go, {}, {1, 0, 0}, 5, "a"), nullptr);
  // A null item does not count as the same item, so flights added with nullptr stand side by side
  // instead of replacing one another.
  fm.AddFlyParam(Flight(b, {}, {2, 0, 0}, 5, "b"), nullptr);
  std::unique_ptr<FlyParams> waiting = Flight(b, {}, {2, 0, 0}, 5, "c");
  // A delay of 3 against a tick of 0.1 keeps this flight waiting when Shut comes.
  waiting->delayDruation = 3;
  bool tookOff = false;
  waiting->startBack = [&] { tookOff = true; };
  fm.AddFlyParam(std::move(waiting), nullptr);
  fm.Update(0.1f, 0.1f);
  fm.Shut();
  // Landings come in the order the flights were added. The waiting one lands too, without its
  // take-off callback having run.
  EXPECT_EQ(landed, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_FALSE(tookOff);
  EXPECT_TRUE(NearlyEqual(go->transform().position(), {1, 0, 0}));
  EXPECT_EQ(fm.FlightCount(), 0u);
}

TEST_F(FlyManagerTest, FlightWithoutModelLandsAtOnceAndLeavesTheTable) {
  // Gone before take-off, or never given one: either way the owner hears of it on the next tick.
  fm.AddFlyParam(Flight(go, {}, {1, 0, 0}, 5, "gone"), nullptr);
  std::unique_ptr<FlyParams> bare = Flight(go, {}, {1, 0, 0}, 5, "bare");
  bare->trans = nullptr;
  fm.AddFlyParam(std::move(bare), nullptr);
  DestroyImmediate(go);
  go = nullptr;
  fm.Update(0.016f, 0.016f);
  EXPECT_EQ(landed, (std::vector<std::string>{"gone", "bare"}));
  EXPECT_EQ(fm.FlightCount(), 0u);
  // Neither a later tick nor Shut may report the two flights a second time.
  fm.Update(1, 1);
  fm.Shut();
  EXPECT_EQ(landed.size(), 2u);
}

TEST_F(FlyManagerTest, CallbackMayStartNextFlightWhichWaitsForNextTick) {
  FakeItem item;
  std::unique_ptr<FlyParams> p = Flight(go, {}, {1, 0, 0}, 0, "first");
  p->callBack = [&] {
    landed.push_back("first");
    // The new flight is added for the same item while the first is still landing. Its duration is
    // 0, so it would land within the same Update if that tick picked it up; landed holding just
    // "first" shows that it waits.
    fm.AddFlyParam(Flight(go, {1, 0, 0}, {5, 0, 0}, 0, "next"), item.get());
  };
  fm.AddFlyParam(std::move(p), item.get());
  fm.Update(0.1f, 0.1f);
  EXPECT_EQ(landed, std::vector<std::string>{"first"});
  fm.Update(0.1f, 0.1f);
  EXPECT_EQ(landed, (std::vector<std::string>{"first", "next"}));
}

}  // namespace
