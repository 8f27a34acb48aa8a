/*
 * Walks NavMeshAgents over baked meshes inside a running Engine and checks where they end up. The
 * fixture loads a small street from JSON, bakes a mesh for its scene and wakes the walker on it;
 * the tests then set destinations, run frames and read the transforms. Navigation holds the mesh
 * outside the fixture, so it has to be cleared after each test.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/navigation.h"
#include "engine/scene_file.h"

using namespace engine;

namespace {

// A 20 x 20 street floor with a wall box across the middle, leaving a gap at one end.
const char* kStreet = R"({"name": "Street", "children": [
  {"name": "Ground", "components": [{"type": "NavSurface", "size": [20, 0.2, 20], "center": [0, -0.1, 0]}]},
  {"name": "Wall", "position": [-2, 1, 0], "components": [{"type": "NavSurface", "walkable": false, "size": [16, 2, 1]}]},
  {"name": "Walker", "position": [0, 0, -5], "components": [{"type": "NavMeshAgent", "speed": 4, "stoppingDistance": 0.5}]}
]})";

struct NavMeshAgentTest : ::testing::Test {
  void SetUp() override {
    RegisterEngineComponents();
    Navigation::UseStraightLineAgents(false);
    std::string error;
    auto roots = SceneLoader::BuildSceneRoots(Json::parse(kStreet), "street.json", error);
    ASSERT_TRUE(error.empty()) << error;
    SceneData& s = engine.CreateScene("Street");
    // Bake before the agents wake so they snap onto the new mesh.
    engine.AddRoots(std::move(roots), s.id);
    ASSERT_TRUE(Navigation::BuildForScene(s.id));
    walker = GameObject::Find("Walker")->GetComponent<NavMeshAgent>();
    // The scene's objects were added before the bake, so the walker is switched off and on to make
    // it wake again with the mesh in place.
    walker->SetEnabled(false);
    walker->SetEnabled(true);
  }
  void TearDown() override { Navigation::SetMesh(nullptr); }
  Engine engine;
  NavMeshAgent* walker = nullptr;
};

TEST_F(NavMeshAgentTest, WalksAroundTheWallAndStopsWithinTheStoppingDistance) {
  Vec3 goal{0, 0, 5};
  ASSERT_TRUE(walker->SetDestination(goal));
  EXPECT_EQ(walker->pathStatus(), NavPathStatus::Complete);
  bool crossedWall = false;
  for (int i = 0; i < 60 * 20; ++i) {
    engine.Frame(1.0 / 60);
    Vec3 p = walker->transform().position();
    // The wall spans x from -10 to 6 and z from -0.5 to 0.5; testing up to 5.5 leaves half a unit
    // for cutting close round its open end.
    if (std::abs(p.z) < 0.5f && p.x < 5.5f) crossedWall = true;
  }
  EXPECT_FALSE(crossedWall);
  Vec3 end = walker->transform().position();
  // Height is dropped so that just the distance along the floor counts; 0.5 is the
  // stoppingDistance set in the scene, plus a little room for rounding.
  EXPECT_LE(Distance({end.x, 0, end.z}, goal), 0.5f + 1e-3f);
  EXPECT_EQ(walker->velocity(), Vec3{});
  EXPECT_GT(walker->gameObject().transform().position().x, -1.0f);  // it went round the open end
}

// A pooled walker put away in one street and woken in the next walks on the next one's mesh.
TEST_F(NavMeshAgentTest, AnAgentWokenAfterTheMeshChangedWalksOnTheNewMesh) {
  walker->SetEnabled(false);
  NavMeshInput far;
  // This quad starts at x = 30 while the street ends at x = 10, so a path from (40, 0, 0) cannot
  // come from the old mesh.
  far.AddQuad({30, 0, -10}, {50, 0, -10}, {50, 0, 10}, {30, 0, 10});
  std::shared_ptr<const NavMesh> next = NavMesh::Build(far);
  ASSERT_NE(next, nullptr);
  Navigation::SetMesh(next);
  walker->transform().SetPosition({40, 0, 0});
  walker->SetEnabled(true);
  Vec3 goal{45, 0, 5};
  ASSERT_TRUE(walker->SetDestination(goal));
  EXPECT_EQ(walker->pathStatus(), NavPathStatus::Complete);
  for (int i = 0; i < 60 * 5; ++i) engine.Frame(1.0 / 60);
  Vec3 end = walker->transform().position();
  EXPECT_LE(Distance({end.x, 0, end.z}, goal), 0.5f + 1e-3f);
}

TEST_F(NavMeshAgentTest, CopiesGetAgentsOfTheirOwn) {
  GameObject* copy = Instantiate(walker->gameObject());
  auto* other = copy->GetComponent<NavMeshAgent>();
  ASSERT_NE(other, walker);
  EXPECT_FLOAT_EQ(other->speed, 4);
  other->SetDestination({5, 0, -5});
  // Both walkers start at the same spot and head opposite ways, so one agent shared between them
  // could not meet both checks below.
  walker->SetDestination({-5, 0, -5});
  engine.RunFrames(120, 1.0 / 60);
  EXPECT_GT(copy->transform().position().x, 1.0f);
  EXPECT_LT(walker->transform().position().x, -1.0f);
}

}  // namespace
