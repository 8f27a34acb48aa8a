/*
 * Checks the physics queries, the loading of physics components and the world shapes of colliders.
 * The query tests share a Lane of three colliders along +z and change layers, flags and enabled
 * state between casts to see which collider answers next. The loading test takes components from
 * JSON to objects, back to JSON and round once more. The shape test works out by hand what a
 * turned and unevenly scaled parent chain does to a box, a sphere and a capsule.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/layers.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/registry.h"
#include "engine/scene_file.h"

using namespace engine;

namespace {

// Adds the collider after the object has its position and layer, and leaves the collider's own
// fields at their defaults.
template <class T>
T* Put(const std::string& name, Vec3 at, int layer = 0) {
  GameObject* g = GameObject::Create(name);
  g->transform().SetPosition(at);
  g->SetLayer(layer);
  return g->AddComponent<T>();
}

struct Lane {
  Engine engine;
  const Ray ray{{0, 0, 0}, {0, 0, 1}};
  BoxCollider* nearBox;
  SphereCollider* farBall;
  Lane() {
    // The ball is made before the nearer box, so a query that returned the first collider it came
    // across would fail the nearest-hit test.
    farBall = Put<SphereCollider>("ball", {0, 0, 8});
    nearBox = Put<BoxCollider>("box", {0, 0, 4});
    Put<CapsuleCollider>("post", {0, 0, 12});
  }
};

TEST(Raycast, ReturnsTheNearestHit) {
  Lane lane;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(lane.ray, 100, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.collider, lane.nearBox);
  // The default box is 1 wide, so its near face is at 4 - 0.5 = 3.5; the 3.4 cast below stops just
  // short of it.
  EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
  EXPECT_TRUE(NearlyEqual(hit.point, {0, 0, 3.5f}));
  EXPECT_FALSE(Physics::Raycast(lane.ray, 3.4f, Physics::kAllLayers, hit));
}

TEST(Raycast, SkipsMaskedLayersTriggersAndSwitchedOffColliders) {
  Lane lane;
  RaycastHit hit;
  int ground = Layers::NameToLayer("Ground");
  // Moving the near box to another layer lets one mask hide it and the opposite mask pick it out,
  // with the ball behind it as the other answer.
  lane.nearBox->gameObject().SetLayer(ground);
  ASSERT_TRUE(Physics::Raycast(lane.ray, 100, ~Layers::Mask("Ground"), hit));
  EXPECT_EQ(hit.collider, lane.farBall);
  ASSERT_TRUE(Physics::Raycast(lane.ray, 100, Layers::Mask("Ground"), hit));
  EXPECT_EQ(hit.collider, lane.nearBox);

  // Back on layer 0, so that being a trigger is the one thing that can hide the box from the next
  // cast.
  lane.nearBox->gameObject().SetLayer(0);
  lane.nearBox->isTrigger = true;
  ASSERT_TRUE(Physics::Raycast(lane.ray, 100, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.collider, lane.farBall);
  // The final argument asks for triggers too; without it they are skipped, as the cast above
  // shows.
  ASSERT_TRUE(Physics::Raycast(lane.ray, 100, Physics::kAllLayers, hit, true));
  EXPECT_EQ(hit.collider, lane.nearBox);

  // The box is still a trigger, so with the ball switched off the cast has to pass both and reach
  // the post.
  lane.farBall->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast(lane.ray, 100, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "post");
  Destroy(&lane.farBall->gameObject());
  lane.farBall->gameObject().SetActive(false);
  EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 1, 0}}, 100, Physics::kAllLayers, hit));
}

TEST(OverlapSphere, FindsWhatItTouches) {
  Lane lane;
  // The box ends at z = 4.5 and the ball begins at 7.5, both 1.5 from the centre, so a radius of
  // 1.6 just reaches each. The post at 12 is far outside.
  auto found = Physics::OverlapSphere({0, 0, 6}, 1.6f);
  ASSERT_EQ(found.size(), 2u);
  // Looked up with find because the test does not fix the order of the results.
  EXPECT_NE(std::find(found.begin(), found.end(), lane.nearBox), found.end());
  EXPECT_NE(std::find(found.begin(), found.end(), lane.farBall), found.end());
  // The complement of all layers selects none, so the same sphere finds nothing.
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 6}, 1.6f, ~Physics::kAllLayers).empty());
}

TEST(PhysicsComponents, LoadFromASceneFileWithTheirFields) {
  // Comes before loading so that the loader can match the "type" names in the file to components.
  RegisterEngineComponents();
  Json file = Json::parse(R"({"name": "Street", "children": [
    {"name": "chef", "position": [0, 1, 0], "components": [
      {"type": "CharacterController", "radius": 0.3, "height": 1.8, "skinWidth": 0.05, "stepOffset": 0.2,
       "center": [0, 0.1, 0]}],
     "children": [{"name": "net", "components": [
       {"type": "BoxCollider", "isTrigger": true, "center": [0, -1, 0], "size": [1, 0.2, 1]}]}]},
    {"name": "cart", "components": [{"type": "Rigidbody", "isKinematic": true},
      {"type": "SphereCollider", "radius": 2},
      {"type": "CapsuleCollider", "radius": 0.25, "height": 3, "direction": 2, "enabled": false}]}]})");
  std::string error;
  auto roots = SceneLoader::BuildSceneRoots(file, "Street.json", error);
  ASSERT_TRUE(error.empty()) << error;
  // The children of the file's top entry become the roots; "Street" itself is not one of them.
  ASSERT_EQ(roots.size(), 2u);
  auto* cc = roots[0]->GetComponent<CharacterController>();
  ASSERT_NE(cc, nullptr);
  EXPECT_FLOAT_EQ(cc->radius, 0.3f);
  EXPECT_FLOAT_EQ(cc->height, 1.8f);
  EXPECT_FLOAT_EQ(cc->skinWidth, 0.05f);
  EXPECT_FLOAT_EQ(cc->stepOffset, 0.2f);
  EXPECT_TRUE(NearlyEqual(cc->center, {0, 0.1f, 0}));
  auto* net = roots[0]->transform().Find("net")->gameObject().GetComponent<BoxCollider>();
  ASSERT_NE(net, nullptr);
  EXPECT_TRUE(net->isTrigger);
  EXPECT_TRUE(NearlyEqual(net->size, {1, 0.2f, 1}));
  // The net has no body of its own, so its collider counts as part of the chef, whose
  // CharacterController makes it the body.
  EXPECT_EQ(Physics::BodyOf(*net), roots[0].get());
  auto* capsule = roots[1]->GetComponent<CapsuleCollider>();
  ASSERT_NE(capsule, nullptr);
  EXPECT_EQ(capsule->direction, 2);
  EXPECT_FALSE(capsule->enabled());
  EXPECT_FLOAT_EQ(roots[1]->GetComponent<SphereCollider>()->radius, 2);

  Json saved = SceneLoader::SaveScene("Street", {roots[0].get(), roots[1].get()});
  std::string again;
  auto copies = SceneLoader::BuildSceneRoots(saved, "saved", again);
  ASSERT_TRUE(again.empty()) << again;
  // The second save is compared with the first save and not with the hand-written text, so the
  // test asks that a load loses or changes nothing a save holds, whatever form the saver writes.
  EXPECT_EQ(SceneLoader::SaveScene("Street", {copies[0].get(), copies[1].get()}), saved);
}

}  // namespace

namespace {

TEST(ColliderShapes, FollowThePositionRotationAndLossyScaleOfTheTransform) {
  Engine engine;
  GameObject* parent = GameObject::Create("cart");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetRotation(Quat::AngleAxis(90, Vec3::Up()));
  // Together with the child's own scale below, this gives a combined scale of (2, 6, 2).
  parent->transform().SetLocalScale({2, 2, 2});
  GameObject* child = GameObject::Create("part", &parent->transform());
  child->transform().SetLocalScale({1, 3, 1});

  auto* box = child->AddComponent<BoxCollider>();
  box->center = {1, 0, 0};
  box->size = {1, 1, 2};
  // Size is the full extent and the shape stores halves: (0.5, 0.5, 1) times (2, 6, 2) gives (1,
  // 3, 2), still along the box's own axes.
  Shape b = box->WorldShape();
  EXPECT_TRUE(NearlyEqual(b.center, {10, 0, -2}, 1e-4f));  // +x turned a quarter about up is -z
  EXPECT_TRUE(NearlyEqual(b.half, {1, 3, 2}, 1e-4f));
  Bounds bb = b.GetBounds();
  // The quarter turn swaps the x and z halves in world space: 10 - 2 = 8 and -2 - 1 = -3.
  EXPECT_TRUE(NearlyEqual(bb.min, {8, -3, -3}, 1e-4f));
  EXPECT_TRUE(NearlyEqual(bb.max, {12, 3, -1}, 1e-4f));

  auto* ball = child->AddComponent<SphereCollider>();
  EXPECT_FLOAT_EQ(ball->WorldShape().radius, 0.5f * 6);  // the largest axis of the scale

  auto* capsule = child->AddComponent<CapsuleCollider>();
  capsule->direction = 0;  // along local x: world -z here
  capsule->radius = 0.25f;
  capsule->height = 2;
  Shape c = capsule->WorldShape();
  EXPECT_FLOAT_EQ(c.radius, 0.25f * 6);
  // Full length 2 * 2 = 4 along the axis, less a radius at each end: a core of 1.
  EXPECT_NEAR(Distance(c.a, c.b), 1.0f, 1e-4f);
  // The z difference equals the whole length of the core, so the core has no part along x or y.
  EXPECT_NEAR(std::fabs(c.a.z - c.b.z), 1.0f, 1e-4f);
}

}  // namespace
