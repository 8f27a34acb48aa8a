/*
 * Checks a waiting line with a fixed number of places, numbered from 0 at the head. Guests join
 * through Occupy, which can refuse them, and Leave takes the first one out and moves the rest up.
 * The line talks to its guests through the member interface: it hands out new indices and raises a
 * step flag, which the guest clears once it has moved.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "game/world/wait_area.h"

using namespace engine;
using game::IWaitAreaMember;
using game::WaitArea;

namespace {

// Only records what the line tells it; the test plays the walking by clearing step itself.
struct Waiter : IWaitAreaMember {
  int index = -1;
  bool step = false;
  void SetWaitIndex(int i) override { index = i; }
  bool NeedStepForward() const override { return step; }
  void SetNeedStepForward(bool v) override { step = v; }
};

struct WaitAreaTest : ::testing::Test {
  void SetUp() override {
    auto* go = GameObject::Create("WaitArea");
    area = go->AddComponent<WaitArea>();
    // Four points make places 0 to 3 the valid ones and four guests a full line.
    for (int i = 0; i < 4; ++i) area->Points.push_back(&GameObject::Create("p", &go->transform())->transform());
  }
  Engine engine;
  WaitArea* area = nullptr;
  // Four guests fill the line; w[4] is the one too many and w[5] never joins.
  Waiter w[6];
};

struct QueueCase {
  const char* what;
  int standing;
  bool allBusy;
  // -1 when no place is left.
  int freeIndex;
};

class WaitAreaCases : public WaitAreaTest, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(WaitAreaCases, FullnessAndNextPlace) {
  const QueueCase& c = GetParam();
  for (int i = 0; i < c.standing; ++i) area->Occupy(i, &w[i]);
  EXPECT_EQ(area->IsAllBusy(), c.allBusy);
  EXPECT_EQ(area->GetFreePointIndex(), c.freeIndex);
}

INSTANTIATE_TEST_SUITE_P(Table, WaitAreaCases,
                         ::testing::Values(QueueCase{"empty", 0, false, 0}, QueueCase{"one", 1, false, 1},
                                           QueueCase{"three", 3, false, 3}, QueueCase{"full", 4, true, -1}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(WaitAreaTest, PlacePastLastIsRefusedAndLogged) {
  LogCapture log;
  // 4 is one past the last place, so both ends of the range are tried.
  area->Occupy(4, &w[0]);
  area->Occupy(-1, &w[0]);
  EXPECT_EQ(area->Count(), 0);
  EXPECT_TRUE(log.Contains("index is out of range!"));
}

TEST_F(WaitAreaTest, TwoSentToSamePlaceLineUpInArrivalOrder) {
  area->Occupy(0, &w[0]);
  area->Occupy(1, &w[1]);
  // w2 and w3 were both given place 2; w2 arrives first and takes the third slot.
  area->Occupy(2, &w[2]);
  EXPECT_EQ(area->GetFreePointIndex(), 3);
  area->Occupy(3, &w[3]);
  EXPECT_TRUE(area->IsAllBusy());
}

TEST_F(WaitAreaTest, FullLineRefusesTheExtraGuestUntilAPlaceOpens) {
  LogCapture log;
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(area->Occupy(i, &w[i]));
  // Sent to the last place while it was free, it arrives after the line filled up.
  EXPECT_FALSE(area->Occupy(3, &w[4]));
  EXPECT_EQ(area->Count(), 4);
  // A full line is an ordinary refusal, told by the return value alone and not logged as a bad
  // index.
  EXPECT_FALSE(log.Contains("index is out of range!"));
  area->Leave();
  EXPECT_TRUE(area->Occupy(3, &w[4]));
  EXPECT_EQ(area->Count(), 4);
}

TEST_F(WaitAreaTest, LeaveMovesEveryoneUpAndNewHeadWaitsForItsStep) {
  for (int i = 0; i < 4; ++i) area->Occupy(i, &w[i]);
  EXPECT_TRUE(area->IsLineHead(&w[0]));
  EXPECT_FALSE(area->IsLineHead(&w[1]));
  area->Leave();
  EXPECT_EQ(area->Count(), 3);
  // Guests 1 to 3 now hold places 0 to 2, each with a step still to take.
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(w[i].index, i - 1);
    EXPECT_TRUE(w[i].step);
  }
  EXPECT_FALSE(area->IsLineHead(&w[1]));  // still has to walk to place 0
  // Being first is not enough: the head counts as such only once its step flag is down.
  w[1].step = false;
  EXPECT_TRUE(area->IsLineHead(&w[1]));
  EXPECT_FALSE(area->IsLineHead(&w[5]));  // never in the line
}

TEST_F(WaitAreaTest, LeaveOnEmptyLineChangesNothing) {
  area->Leave();
  EXPECT_EQ(area->Count(), 0);
  EXPECT_FALSE(area->IsLineHead(&w[0]));
}

}  // namespace
