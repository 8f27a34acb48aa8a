/*
 * Covers how the object tree is searched and how moving or switching off a parent affects what
 * hangs below it. The tests grow small trees from a shared root, then change parents or active
 * flags and repeat the lookup or read the pose.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"

using namespace engine;

namespace {

// root
//   a          (first child)
//     target#1 (grandchild through the first child)
//   b
//     x
//       target#2 (deeper, second subtree)
//   target#3   (direct child, listed last)
struct Tree : ::testing::Test {
  // Members are initialised in declaration order, so the engine exists before root is created.
  Engine engine;
  GameObject* root = GameObject::Create("root");
  GameObject* Make(const std::string& name, GameObject* parent) { return GameObject::Create(name, &parent->transform()); }
};

TEST_F(Tree, FindChildPrefersSelfThenDirectChildThenFirstSubtree) {
  auto* a = Make("a", root);
  auto* t1 = Make("target", a);
  auto* b = Make("b", root);
  auto* x = Make("x", b);
  auto* t2 = Make("target", x);
  // Created last, yet found first: a direct child wins over deeper matches that come earlier in
  // the tree.
  auto* t3 = Make("target", root);
  EXPECT_EQ(root->transform().FindChild("root"), &root->transform());
  EXPECT_EQ(root->transform().FindChild("target"), &t3->transform());
  t3->transform().SetParent(nullptr);
  EXPECT_EQ(root->transform().FindChild("target"), &t1->transform());
  // Removes the object at once, so the next lookup already falls through to the second subtree.
  DestroyImmediate(t1);
  EXPECT_EQ(root->transform().FindChild("target"), &t2->transform());
  EXPECT_EQ(root->transform().FindChild("nothing"), nullptr);
}

TEST_F(Tree, PathLookupWalksInactiveChildrenButFindSkipsThem) {
  auto* a = Make("a", root);
  auto* b = Make("b", a);
  Make("c", b);
  a->SetActive(false);
  ASSERT_NE(root->transform().Find("a/b/c"), nullptr);
  // A path must name each level; c sits under b, so skipping b finds nothing.
  EXPECT_EQ(root->transform().Find("a/c"), nullptr);
  EXPECT_EQ(GameObject::Find("c"), nullptr);
  a->SetActive(true);
  EXPECT_NE(GameObject::Find("c"), nullptr);
}

TEST_F(Tree, WorldPoseSurvivesReparentingWithKeepWorld) {
  auto* p = Make("p", root);
  p->transform().SetPosition({10, 0, 0});
  p->transform().SetEulerAngles({0, 90, 0});
  p->transform().SetLocalScale({2, 2, 2});
  auto* c = GameObject::Create("c");
  c->transform().SetPosition({1, 2, 3});
  c->transform().SetParent(&p->transform(), true);
  EXPECT_TRUE(NearlyEqual(c->transform().position(), {1, 2, 3}, 1e-4f));
  // Without keepWorld the local values stay and become the world pose. Under the parent's scale of
  // 2 the local y was 2 / 2 = 1, so the object now sits at height 1 instead of 2.
  c->transform().SetParent(nullptr, false);
  EXPECT_FALSE(NearlyEqual(c->transform().position(), {1, 2, 3}, 1e-2f));
}

TEST_F(Tree, TagsAndLookupsSeeOnlyActiveObjects) {
  auto* a = Make("a", root);
  a->SetTag("Kitchen");
  auto* b = Make("b", root);
  b->SetTag("Kitchen");
  b->SetActive(false);
  EXPECT_EQ(GameObject::FindWithTag("Kitchen"), a);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Kitchen").size(), 1u);
}

TEST_F(Tree, ReparentingUnderInactiveParentDisablesAndBack) {
  struct Flag : Component {
    int enables = 0, disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
  };
  auto* sleeping = Make("sleeping", root);
  sleeping->SetActive(false);
  auto* c = GameObject::Create("c");
  auto* f = c->AddComponent<Flag>();
  c->transform().SetParent(&sleeping->transform());
  EXPECT_EQ(f->disables, 1);
  c->transform().SetParent(&root->transform());
  // The first enable came from adding the component to an active object, the second from the move
  // back. The object's own active flag was not touched; the parent's state alone drove both
  // changes.
  EXPECT_EQ(f->enables, 2);
}

}  // namespace
