/*
 * Checks what is particular to the mesh agent: snapping to the mesh, routes around an obstacle,
 * and the outcomes when the goal is cut off or has no mesh nearby. The usual sequence is to set a
 * position, enable the agent, which places it on the mesh, then set a destination and step. Tests
 * walk the shared test street, except where they need no mesh or a different one.
 */
#include "engine/nav/nav_agent_core.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/log.h"
#include "nav_test_scene.h"

namespace engine {
namespace {

using test::TestStreet;

// Steps until the agent stops moving (or a minute of game time passes).
void WalkUntilStill(NavAgentCore& agent, float dt) {
  // The cap ends the loop for an agent that never settles; at 1/30 s per step it allows about 1800
  // steps.
  for (int i = 0; i < static_cast<int>(60 / dt); ++i) {
    Vec3 before = agent.position();
    agent.Step(dt);
    // Both conditions are needed: an agent that still reports a velocity is not done, even if its
    // position did not change in this step.
    if (agent.position() == before && agent.velocity() == Vec3{}) return;
  }
}

TEST(NavAgentCore, EnablingSnapsOntoTheMesh) {
  NavAgentCore agent(TestStreet());
  // The point floats 1.2 above the ground, so enabling has to pull it down while keeping x and z.
  agent.SetPosition({3, 1.2f, 2});
  EXPECT_FALSE(agent.isOnNavMesh());
  agent.SetEnabled(true);
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_NEAR(agent.position().x, 3, 1e-3f);
  EXPECT_NEAR(agent.position().y, 0, 0.15f);
  EXPECT_NEAR(agent.position().z, 2, 1e-3f);
}

TEST(NavAgentCore, EnablingOffTheMeshLogsAndCannotWalk) {
  struct Case {
    const char* name;
    std::shared_ptr<NavMesh> mesh;
    Vec3 at;
  } cases[] = {
      {"far from the street", TestStreet(), {60, 0, 60}},
      {"no mesh at all", nullptr, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Created before SetEnabled, because the message is logged during that call.
    LogCapture log;
    NavAgentCore agent(c.mesh);
    agent.SetPosition(c.at);
    agent.SetEnabled(true);
    // Being enabled and being on the mesh are separate states: the agent counts as enabled here
    // but refuses destinations and does not move.
    EXPECT_TRUE(agent.enabled());
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_TRUE(log.Contains("not near the navigation mesh"));
    EXPECT_EQ(agent.position(), c.at);
    EXPECT_FALSE(agent.SetDestination({-5, 0, 0}));
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Invalid);
    agent.Step(0.5f);
    EXPECT_EQ(agent.position(), c.at);
  }
}

TEST(NavAgentCore, DestinationReadsBackSnapped) {
  NavAgentCore agent(TestStreet());
  agent.SetPosition({-5, 0, 0});
  agent.SetEnabled(true);
  ASSERT_TRUE(agent.SetDestination({6, 1.5f, -2}));
  EXPECT_NEAR(agent.destination().x, 6, 1e-3f);
  EXPECT_NEAR(agent.destination().y, 0, 0.15f);
  EXPECT_NEAR(agent.destination().z, -2, 1e-3f);
  // Inside the box: the nearest free point beside it.
  ASSERT_TRUE(agent.SetDestination({0.5f, 0, 0}));
  // The walkable area begins about 1.2 from the box's centre, so a point at 0.5 is pushed out past
  // that on the same side.
  EXPECT_GT(agent.destination().x, 1.2f);
}

TEST(NavAgentCore, WalksAroundTheObstacle) {
  NavAgentCore agent(TestStreet());
  agent.SetPosition({-5, 0, 0});
  agent.SetEnabled(true);
  agent.SetStoppingDistance(0.17f);
  ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
  ASSERT_GE(agent.pathCorners().size(), 2u);
  // 600 steps are 10 seconds, or up to 35 units at the default speed of 3.5, which leaves ample
  // time for the detour.
  for (int i = 0; i < 600; ++i) {
    agent.Step(1.0f / 60);
    Vec3 p = agent.position();
    // Being within the limit on one axis alone is fine, as that is how the agent passes beside the
    // box; only both together put it inside.
    ASSERT_FALSE(std::abs(p.x) < 1.2f && std::abs(p.z) < 3.2f) << "inside the box at " << p.x << "," << p.z;
  }
  EXPECT_LE(Distance(agent.position(), agent.destination()), 0.17f);
  EXPECT_EQ(agent.velocity(), Vec3{});
}

TEST(NavAgentCore, PartialPathWalksToTheNearestEdge) {
  NavAgentCore agent(TestStreet());
  agent.SetPosition({5, 0, 0});
  agent.SetEnabled(true);
  // A partly reachable goal still returns true, so callers have to look at the path status to tell
  // it from a full path.
  ASSERT_TRUE(agent.SetDestination({13.5f, 0, 0}));
  EXPECT_EQ(agent.pathStatus(), NavPathStatus::Partial);
  EXPECT_NEAR(agent.destination().x, 13.5f, 0.01f);  // the island point, not the path's end
  WalkUntilStill(agent, 1.0f / 30);
  EXPECT_GT(agent.position().x, 9.0f);
  EXPECT_LT(agent.position().x, 10.0f);
  EXPECT_EQ(agent.velocity(), Vec3{});
  // The remaining distance is measured to the end of the path, not to the destination, so it
  // reaches zero although the goal is still more than 3 units away.
  EXPECT_FLOAT_EQ(agent.remainingDistance(), 0.0f);
  EXPECT_GT(Distance(agent.position(), agent.destination()), 3.0f);  // never arrives at the island
}

TEST(NavAgentCore, InvalidDestinationStopsTheAgent) {
  NavAgentCore agent(TestStreet());
  agent.SetPosition({-5, 0, 0});
  agent.SetEnabled(true);
  ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
  agent.Step(0.3f);
  Vec3 at = agent.position();

  // A refused destination also drops the path the agent was walking. The point reads back as
  // given, not snapped, and the remaining distance is infinite, so a check against the stopping
  // distance can't mistake this for an arrival.
  EXPECT_FALSE(agent.SetDestination({100, 0, 100}));
  EXPECT_EQ(agent.pathStatus(), NavPathStatus::Invalid);
  EXPECT_FALSE(agent.hasPath());
  EXPECT_EQ(agent.destination(), (Vec3{100, 0, 100}));
  EXPECT_TRUE(std::isinf(agent.remainingDistance()));
  agent.Step(0.3f);
  EXPECT_EQ(agent.position(), at);
  EXPECT_EQ(agent.velocity(), Vec3{});

  // A reachable destination afterwards plans normally again.
  EXPECT_TRUE(agent.SetDestination({-6, 0, 1}));
  EXPECT_EQ(agent.pathStatus(), NavPathStatus::Complete);
}

TEST(NavAgentCore, FollowsANewMesh) {
  NavMeshInput in;
  test::AddFloor(in, 40, 40, 44, 44);
  auto other = NavMesh::Build(in, test::TestNavSettings());
  ASSERT_NE(other, nullptr);
  NavAgentCore agent(TestStreet());
  agent.SetPosition({42, 0, 42});
  // The mesh is swapped before enabling, because enabling looks for the agent's place on whichever
  // mesh is set at that moment.
  agent.SetNavMesh(other);
  agent.SetEnabled(true);
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_TRUE(agent.SetDestination({41, 0, 43}));
}

}  // namespace
}  // namespace engine
