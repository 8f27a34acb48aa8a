#include "engine/nav/straight_nav_agent.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

StraightNavAgent PlacedAt(Vec3 p) {
  StraightNavAgent agent;
  agent.SetPosition(p);
  agent.SetEnabled(true);
  return agent;
}

TEST(StraightNavAgent, EverywhereIsOnTheMeshAndPathsAreStraight) {
  StraightNavAgent agent = PlacedAt({1, 2, 3});
  EXPECT_EQ(agent.position(), (Vec3{1, 2, 3}));  // enabling leaves it where it is
  ASSERT_TRUE(agent.SetDestination({1, 2, 13}));
  EXPECT_EQ(agent.destination(), (Vec3{1, 2, 13}));
  EXPECT_EQ(agent.pathCorners().size(), 1u);
  agent.Step(1.0f);
  EXPECT_EQ(agent.position(), (Vec3{1, 2, 6.5f}));
  EXPECT_EQ(agent.velocity(), (Vec3{0, 0, 3.5f}));
  EXPECT_FLOAT_EQ(agent.remainingDistance(), 6.5f);
}

TEST(StraightNavAgent, UnreachableGivesInvalidPaths) {
  StraightNavAgent agent = PlacedAt({0, 0, 0});
  agent.SetReachable(false);
  EXPECT_FALSE(agent.SetDestination({4, 0, 0}));
  EXPECT_EQ(agent.pathStatus(), NavPathStatus::Invalid);
  agent.Step(1.0f);
  EXPECT_EQ(agent.position(), Vec3{});
  agent.SetReachable(true);
  EXPECT_TRUE(agent.SetDestination({4, 0, 0}));
}

// With sliding on, the agent is inside the stopping distance while still moving, brakes at its
// acceleration and never passes the destination.
TEST(StraightNavAgent, SlidesToAStopWhenAsked) {
  struct Case {
    float dt;
    float stop;
  } cases[] = {{1.0f / 60, 1.0f}, {0.1f, 1.0f}, {1.0f / 3, 1.0f}, {1.0f / 60, 0.17f}, {1.0f / 3, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dt " << c.dt << " stopping " << c.stop);
    StraightNavAgent agent = PlacedAt({0, 0, 0});
    agent.SetSlideOnArrival(true);
    agent.SetStoppingDistance(c.stop);
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    bool slidWithin = false;
    int frames = 0;
    while (frames++ < 1000) {
      agent.Step(c.dt);
      ASSERT_LE(agent.position().x, 10.0f);
      bool within = Distance(agent.position(), agent.destination()) <= c.stop;
      if (within && agent.velocity().SqrLength() >= 1e-10f) slidWithin = true;
      if (within && agent.velocity() == Vec3{}) break;
    }
    EXPECT_LT(frames, 1000);
    // A brake from 3.5 m/s at 8 m/s^2 covers about 0.77 m; with no room left it stops on the point.
    if (c.stop >= 1.0f && c.dt < 0.2f) {
      EXPECT_TRUE(slidWithin);
    }
    float braked = 3.5f * 3.5f / (2 * 8.0f);
    EXPECT_GE(agent.position().x, std::min(10.0f, 10 - c.stop + braked - 3.5f * c.dt - 0.05f));
    agent.Step(c.dt);
    EXPECT_EQ(agent.velocity(), Vec3{});
  }
}

}  // namespace
}  // namespace engine
