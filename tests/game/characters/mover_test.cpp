/*
 * Checks the walking component in three settings: on a simple straight-line agent, with no agent
 * at all, and on a real navigation mesh with a wall in the way. Tests order a walk or a warp, step
 * the engine, and compare the mover's own idea of moving or arrived with the state of its agent.
 * The agent's stopping distance serves as the sign of whether a repeated order was planned again.
 * The kind of agent and the mesh are global settings, so the fixtures put them back afterwards.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/navigation.h"
#include "engine/nav/straight_nav_agent.h"
#include "engine/scene_file.h"
#include "engine/transform.h"
#include "game/characters/mover.h"
#include "game/characters/register_characters.h"

namespace game {
namespace {

using engine::Vec3;

// Leaves out height, so only the distance along the ground counts.
float Flat(Vec3 a, Vec3 b) { return engine::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

// Walk until the mover reports the end (or the time is up); returns the seconds walked.
double WalkUntilEnd(engine::Engine& engine, Mover& mover, double dt, double limit) {
  double t = 0;
  // The limit keeps a walk that never ends from hanging the test; a result below it means the
  // mover arrived.
  while (mover.IsMoving() && t < limit) {
    engine.Frame(dt);
    t += dt;
  }
  return t;
}

struct StraightMover : ::testing::Test {
  engine::Engine engine;
  Mover* mover = nullptr;
  engine::NavMeshAgent* nav = nullptr;
  void SetUp() override {
    engine::RegisterEngineComponents();
    RegisterCharacterComponents();
    // Chosen before the walker gets its agent, because Straight() casts to a reference and would
    // throw std::bad_cast on another kind of agent.
    engine::Navigation::UseStraightLineAgents(true);
    engine::GameObject* go = engine::GameObject::Create("Walker");
    // The agent goes on before the Mover, which looks for one as it is added and logs when there
    // is none.
    nav = go->AddComponent<engine::NavMeshAgent>();
    nav->SetSpeed(4);
    mover = go->AddComponent<Mover>();
  }
  void TearDown() override { engine::Navigation::UseStraightLineAgents(false); }
  engine::StraightNavAgent& Straight() { return dynamic_cast<engine::StraightNavAgent&>(nav->agent()); }
};

TEST_F(StraightMover, StartsDisabledAndCountsAsArrived) {
  EXPECT_FALSE(nav->enabled());
  EXPECT_TRUE(mover->IsMoveEnd());
}

TEST_F(StraightMover, SameWalkReissuedDoesNotReplanUnlessTheDistanceDiffersInTwoDecimals) {
  struct Case {
    float again;
    float expectedStopping;
  };
  // Distances are compared in two decimals: 0.171 and 0.174 both round to 0.17 and leave the walk
  // as it is, while 0.176 rounds to 0.18 and is planned again. The agent then gets the exact
  // 0.176, not the rounded value.
  for (Case c : {Case{0.171f, 0.17f}, Case{0.174f, 0.17f}, Case{0.18f, 0.18f}, Case{0.176f, 0.176f}}) {
    SCOPED_TRACE(c.again);
    mover->MovePoint({10, 0, 0}, 0.17f);
    engine.Frame(1.0 / 60);
    ASSERT_TRUE(mover->IsMoving());
    mover->MovePoint({10, 0, 0}, c.again);
    EXPECT_FLOAT_EQ(nav->agent().stoppingDistance(), c.expectedStopping);
    // Ends the walk, so the next case starts with a fresh plan at 0.17 instead of meeting one
    // under way.
    mover->StopMove();
  }
}

TEST_F(StraightMover, ArrivesWithinTheStoppingDistanceAndReplansTheSameWalkAfterwards) {
  mover->MovePoint({3, 0, 0}, 0.17f);
  WalkUntilEnd(engine, *mover, 1.0 / 60, 5);
  EXPECT_TRUE(mover->IsMoveEnd());
  EXPECT_LE(Flat(mover->transform().position(), {3, 0, 0}), 0.17f + 1e-4f);
  EXPECT_TRUE(nav->enabled()) << "stays enabled, standing, until the next walk";
  // Under way, 0.171 would count as the same walk as 0.17; once arrived, it is taken as a new one.
  mover->MovePoint({3, 0, 0}, 0.171f);
  EXPECT_FLOAT_EQ(nav->agent().stoppingDistance(), 0.171f) << "after arriving the same walk plans again";
}

TEST_F(StraightMover, DisabledOrStoppedCountsAsArrivedFarFromTheDestination) {
  mover->MovePoint({50, 0, 0}, 0.17f);
  engine.Frame(1.0 / 60);
  ASSERT_TRUE(mover->IsMoving());
  // Arrival is read from the agent's state as well as from the distance: stopped or disabled
  // counts as the end, even with almost all of the 50 units left.
  nav->SetIsStopped(true);
  EXPECT_TRUE(mover->IsMoveEnd());
  nav->SetIsStopped(false);
  nav->SetEnabled(false);
  EXPECT_TRUE(mover->IsMoveEnd());
}

TEST_F(StraightMover, SlidingWithinTheStoppingDistanceIsNotArrived) {
  Straight().SetSlideOnArrival(true);
  mover->MovePoint({3, 0, 0}, 1.0f);
  bool sawSlide = false;
  for (int i = 0; i < 600 && mover->IsMoving(); ++i) {
    engine.Frame(1.0 / 60);
    // Inside the stopping distance but still faster than 1e-5 units a second, which is 1e-10
    // squared. Arrival needs both nearness and standstill, so code waiting for the end does not
    // act while the walker still drifts.
    if (mover->remainingDistance <= 1.0f && nav->velocity().SqrLength() >= 1e-10f) {
      sawSlide = true;
      EXPECT_TRUE(mover->IsMoving()) << "still sliding";
    }
  }
  EXPECT_TRUE(sawSlide);
  EXPECT_TRUE(mover->IsMoveEnd());
  EXPECT_EQ(nav->velocity(), Vec3{});
}

TEST_F(StraightMover, InvalidPathNeverArrives) {
  Straight().SetReachable(false);
  mover->MovePoint({3, 0, 0}, 0.17f);
  // Ten seconds, where an open walk of 3 units at speed 4 takes under one. An unreachable goal
  // must not be mistaken for arrival.
  for (int i = 0; i < 300; ++i) engine.Frame(1.0 / 30);
  EXPECT_TRUE(mover->IsMoving());
}

TEST_F(StraightMover, WarpLeavesTheAgentDisabledAndTheNextWalkEnablesIt) {
  mover->WarpPoint({7, 0, 1});
  EXPECT_FALSE(nav->enabled());
  EXPECT_LE(Flat(mover->transform().position(), {7, 0, 1}), 1e-4f);
  // Nobody has to enable the agent by hand after a warp; the walk order does it.
  mover->MovePoint({8, 0, 1}, 0.17f);
  EXPECT_TRUE(nav->enabled());
  EXPECT_TRUE(mover->IsMoving());
}

TEST(MoverWithoutAgent, LogsAndCannotWalk) {
  engine::Engine engine;
  // Set up before the Mover is added, since the message comes at that moment.
  engine::LogCapture log;
  RegisterCharacterComponents();
  engine::GameObject* go = engine::GameObject::Create("Statue");
  Mover* mover = go->AddComponent<Mover>();
  EXPECT_TRUE(log.Contains("'Statue' has no navigation agent"));
  mover->MovePoint({1, 0, 0}, 0.17f);
  EXPECT_TRUE(mover->IsMoveEnd());
}

// The real agent on a small street with a wall across the middle.
const char* kStreet = R"({"name": "Street", "children": [
  {"name": "Ground", "components": [{"type": "NavSurface", "size": [20, 0.2, 20], "center": [0, -0.1, 0]}]},
  {"name": "Wall", "position": [-2, 1, 0], "components": [{"type": "NavSurface", "walkable": false, "size": [16, 2, 1]}]},
  {"name": "Walker", "position": [0, 0, -5], "components": [{"type": "NavMeshAgent", "speed": 4}]}
]})";

// The parameter is the frame length in seconds, so each test here runs once for every value listed
// at the end.
class DetourMover : public ::testing::TestWithParam<double> {
 protected:
  void SetUp() override {
    engine::RegisterEngineComponents();
    RegisterCharacterComponents();
    engine::Navigation::UseStraightLineAgents(false);
    std::string error;
    auto roots = engine::SceneLoader::BuildSceneRoots(engine::Json::parse(kStreet), "street.json", error);
    ASSERT_TRUE(error.empty()) << error;
    engine::SceneData& s = engine.CreateScene("Street");
    // The roots join the scene before the mesh is built, because the build works on the surfaces
    // found in that scene.
    engine.AddRoots(std::move(roots), s.id);
    ASSERT_TRUE(engine::Navigation::BuildForScene(s.id));
    walker = engine::GameObject::Find("Walker");
    nav = walker->GetComponent<engine::NavMeshAgent>();
    mover = walker->AddComponent<Mover>();
  }
  // The mesh is shared, so it is dropped here to keep it from reaching the next test.
  void TearDown() override { engine::Navigation::SetMesh(nullptr); }
  engine::Engine engine;
  engine::GameObject* walker = nullptr;
  engine::NavMeshAgent* nav = nullptr;
  Mover* mover = nullptr;
};

TEST_P(DetourMover, WalksRoundTheWallAndStopsDeadWithinTheStoppingDistance) {
  double dt = GetParam();
  // Straight ahead of the start at (0, 0, -5), but the wall is 16 wide around x = -2 and so covers
  // x from -10 to 6. The only way through is the gap between 6 and the ground's edge at 10.
  Vec3 goal{0, 0, 5};
  mover->MovePoint(goal, 0.17f);
  EXPECT_TRUE(nav->enabled());
  double t = WalkUntilEnd(engine, *mover, dt, 30);
  EXPECT_LT(t, 30) << "arrived";
  EXPECT_LE(Flat(walker->transform().position(), goal), 0.17f + 1e-3f);
  EXPECT_EQ(nav->velocity(), Vec3{});
  // Re-issuing the same walk after arriving plans again; while under way it does not.
  mover->MovePoint({5, 0, 5}, 0.17f);
  engine.Frame(dt);
  ASSERT_TRUE(mover->IsMoving());
  // Within two decimals of the running 0.17, so the order is ignored; the 0.18 that follows is
  // not.
  mover->MovePoint({5, 0, 5}, 0.171f);
  EXPECT_FLOAT_EQ(nav->agent().stoppingDistance(), 0.17f);
  mover->MovePoint({5, 0, 5}, 0.18f);
  EXPECT_FLOAT_EQ(nav->agent().stoppingDistance(), 0.18f);
}

TEST_P(DetourMover, DestinationOffTheMeshNeverArrives) {
  // The ground ends at 10 in x and z, so no mesh lies near this goal.
  mover->MovePoint({60, 0, 60}, 0.17f);
  for (int i = 0; i < 30; ++i) engine.Frame(GetParam());
  EXPECT_TRUE(mover->IsMoving());
}

TEST_P(DetourMover, WarpThenWalk) {
  mover->WarpPoint({6, 0, -6});
  EXPECT_FALSE(nav->enabled());
  EXPECT_LE(Flat(walker->transform().position(), {6, 0, -6}), 0.05f);
  // The goal is on the same side of the wall as the warp target, so the walk needs no detour.
  mover->MovePoint({6, 0, -2}, 0.17f);
  WalkUntilEnd(engine, *mover, GetParam(), 10);
  EXPECT_TRUE(mover->IsMoveEnd());
  EXPECT_LE(Flat(walker->transform().position(), {6, 0, -2}), 0.17f + 1e-3f);
}

// At 1/3 s and speed 4 a single frame covers about 1.33 units, nearly eight times the stopping
// distance of 0.17. That case shows that long frames do not carry the walker past its goal.
INSTANTIATE_TEST_SUITE_P(FrameLengths, DetourMover, ::testing::Values(1.0 / 60, 1.0 / 10, 1.0 / 3));

}  // namespace
}  // namespace game
