#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/frame/transform_utility.h"

using engine::GameObject;
using engine::Transform;
using game::TransformUtility;

namespace {

// Root
//   A
//     Deep (a1)
//       Hat
//     Mark (a2)
//   B (inactive)
//     Mark (b1)
//     Deep (b2)
//       Hat (bHat)
//   Mark (root's own, after A and B)
//   Root
struct TransformUtilityTest : ::testing::Test {
  GameObject* Make(const char* name, GameObject* parent) { return GameObject::Create(name, &parent->transform()); }
  void SetUp() override {
    root = GameObject::Create("Root");
    a = Make("A", root);
    a1 = Make("Deep", a);
    hat = Make("Hat", a1);
    a2 = Make("Mark", a);
    b = Make("B", root);
    b1 = Make("Mark", b);
    b2 = Make("Deep", b);
    bHat = Make("Hat", b2);
    b->SetActive(false);
    direct = Make("Mark", root);
    selfName = Make("Root", root);
  }
  Transform* Find(const char* name) { return TransformUtility::FindChild(&root->transform(), name); }
  engine::Engine engine;
  GameObject *root, *a, *a1, *hat, *a2, *b, *b1, *b2, *bHat, *direct, *selfName;
};

TEST_F(TransformUtilityTest, SearchOrder) {
  struct Case {
    const char* name;
    GameObject** expected;  // null pointer slot: no match
  };
  GameObject* none = nullptr;
  for (Case c : {Case{"Mark", &direct},    // a direct child beats any grandchild
                 Case{"Deep", &a1},       // the first child's subtree before the second's
                 Case{"Hat", &hat},
                 Case{"B", &b},
                 Case{"B/Deep/Hat", &bHat},  // a path is followed from root first...
                 Case{"Root", &selfName},    // root itself is never the answer
                 Case{"Nobody", &none}, Case{"", &none}}) {
    Transform* got = Find(c.name);
    GameObject* want = *c.expected;
    EXPECT_EQ(got, want ? &want->transform() : nullptr) << c.name;
  }
  EXPECT_EQ(Find("B/Deep"), &b2->transform()) << "paths work on inactive children";
  EXPECT_EQ(Find("Deep/Hat"), &hat->transform()) << "...and from each child in turn";
  EXPECT_EQ(TransformUtility::FindChild(nullptr, "A"), nullptr);
}

TEST_F(TransformUtilityTest, DestroyedObjectsAreNotFound) {
  engine::Destroy(direct);
  EXPECT_EQ(Find("Mark"), &a2->transform());
  engine::Destroy(a);
  EXPECT_EQ(Find("Mark"), &b1->transform());
}

}  // namespace
