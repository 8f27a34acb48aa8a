/*
 * Checks the order and number of component callbacks as objects are created, switched on and off,
 * destroyed or unloaded with their scene. Recorder components append "id.callback" strings to a
 * journal reached through a global pointer, and the tests compare that journal after acting on
 * objects or running frames. The fixture owns both the journal and the engine and connects the
 * pointer for the length of one test. Destroy is deferred, so its teardown only shows up after a
 * frame has run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"

using namespace engine;

namespace {

// Null outside a running test, in which case Log drops the entry.
std::vector<std::string>* g_journal = nullptr;

struct Recorder : Component {
  std::string id = "r";
  // Must be set before the component wakes, since it is read once, inside Awake.
  bool deactivateInAwake = false;
  void Log(const std::string& what) {
    if (g_journal) g_journal->push_back(id + "." + what);
  }
  void Awake() override {
    Log("Awake");
    if (deactivateInAwake) gameObject().SetActive(false);
  }
  void OnEnable() override { Log("OnEnable"); }
  void OnDisable() override { Log("OnDisable"); }
  void Start() override { Log("Start"); }
  void Update() override { Log("Update"); }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void OnDestroy() override { Log("OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_journal = &journal; }
  // Runs before the fixture's members are destroyed, so callbacks fired while the engine shuts
  // down are not recorded.
  void TearDown() override { g_journal = nullptr; }
  size_t Count(const std::string& s) const { return std::count(journal.begin(), journal.end(), s); }
  std::vector<std::string> journal;
  Engine engine;
};

TEST_F(LifecycleTest, AwakeEnableThenStartBeforeFirstUpdateAndFixedUpdate) {
  auto* g = GameObject::Create("a");
  g->AddComponent<Recorder>();
  // Adding to an active object runs Awake and OnEnable inside AddComponent; Start waits for the
  // next frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  engine.Frame(0.02);
  ASSERT_GE(journal.size(), 4u);
  EXPECT_EQ(journal[2], "r.Start");
  EXPECT_EQ(journal[3], "r.FixedUpdate");
  EXPECT_EQ(Count("r.Start"), 1u);
}

TEST_F(LifecycleTest, ReactivationRunsOnEnableEachTimeButAwakeAndStartOnce) {
  auto* g = GameObject::Create("a");
  g->AddComponent<Recorder>();
  engine.Frame(0.01);
  for (int i = 0; i < 3; ++i) {
    g->SetActive(false);
    g->SetActive(true);
    engine.Frame(0.01);
  }
  EXPECT_EQ(Count("r.Awake"), 1u);
  EXPECT_EQ(Count("r.Start"), 1u);
  // One OnEnable from AddComponent plus one for each of the three reactivations.
  EXPECT_EQ(Count("r.OnEnable"), 4u);
  EXPECT_EQ(Count("r.OnDisable"), 3u);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationOnly) {
  auto* parent = GameObject::Create("p");
  auto* child = GameObject::Create("c", &parent->transform());
  // Switching the child off before adding the component is what keeps AddComponent from waking it,
  // even though the parent is active.
  child->SetActive(false);
  child->AddComponent<Recorder>();
  EXPECT_TRUE(journal.empty());
  child->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(LifecycleTest, DeactivatingItselfInAwakeGetsNoOnEnable) {
  // Built detached so that the flag can be set before Awake runs. Ownership is released to a raw
  // pointer here and handed back through the unique_ptr given to AddRoot, which triggers Awake.
  auto* g = GameObject::CreateDetached("a").release();
  auto* r = g->AddComponent<Recorder>();
  r->deactivateInAwake = true;
  engine.AddRoot(std::unique_ptr<GameObject>(g), engine.activeSceneId());
  EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake"}));
  engine.Frame(0.02);
  EXPECT_EQ(Count("r.Start"), 0u);
}

TEST_F(LifecycleTest, OnDestroyOnlyForComponentsThatWoke) {
  auto* g = GameObject::Create("a");
  // The order matters: added to an active object, this component would have woken and would then
  // be due an OnDestroy.
  g->SetActive(false);
  g->AddComponent<Recorder>()->id = "sleeper";
  auto* h = GameObject::Create("b");
  h->AddComponent<Recorder>()->id = "awake";
  Destroy(g);
  Destroy(h);
  engine.Frame(0.01);
  EXPECT_EQ(Count("sleeper.OnDestroy"), 0u);
  EXPECT_EQ(Count("awake.OnDestroy"), 1u);
  EXPECT_EQ(Count("awake.OnDisable"), 1u);
}

TEST_F(LifecycleTest, DeferredDestroyStopsUpdatesAtOnceAndFreesAtEndOfFrame) {
  auto* g = GameObject::Create("a");
  auto* r = g->AddComponent<Recorder>();
  Handle<GameObject> hg(g);
  Handle<Recorder> hr(r);
  engine.Frame(0.01);
  // Dropping the first frame's entries means the counts below cover only what happens after
  // Destroy.
  journal.clear();
  Destroy(g);
  // Handles read as null from the moment of Destroy, though the object itself lasts until the end
  // of the frame; Expired is checked only after that.
  EXPECT_FALSE(hg);
  EXPECT_FALSE(hr);
  EXPECT_EQ(GameObject::Find("a"), nullptr);
  engine.Frame(0.01);
  EXPECT_EQ(Count("r.Update"), 0u);
  EXPECT_EQ(Count("r.OnDestroy"), 1u);
  EXPECT_TRUE(hg.Expired());
}

TEST_F(LifecycleTest, DestroyImmediateChangesChildCountAtOnce) {
  auto* p = GameObject::Create("p");
  auto* a = GameObject::Create("a", &p->transform());
  GameObject::Create("b", &p->transform());
  Destroy(a);
  EXPECT_EQ(p->transform().childCount(), 2);  // deferred: still there this frame
  // The deferred child "a" still holds index 0, so index 1 is "b". Removing "b" at once leaves one
  // child, and the end of the frame takes "a" as well.
  DestroyImmediate(&p->transform().GetChild(1)->gameObject());
  EXPECT_EQ(p->transform().childCount(), 1);
  engine.Frame(0.01);
  EXPECT_EQ(p->transform().childCount(), 0);
}

// Destroys its own object in the middle of the update pass that is calling it.
struct SelfDestroyer : Component {
  void Update() override { Destroy(&gameObject()); }
};

TEST_F(LifecycleTest, ObjectsCreatedOrDestroyedDuringUpdateDoNotBreakThePass) {
  // The five self-destroyers are created before the recorder, so a pass that lost its place as
  // they went would show up as a missed or repeated update in the count of three.
  for (int i = 0; i < 5; ++i) GameObject::Create("x")->AddComponent<SelfDestroyer>();
  auto* keep = GameObject::Create("keep");
  keep->AddComponent<Recorder>();
  engine.RunFrames(3, 0.01);
  EXPECT_EQ(GameObject::Find("x"), nullptr);
  EXPECT_EQ(Count("r.Update"), 3u);
}

TEST_F(LifecycleTest, ComponentsRemovedAtRunTimeRunTheirTeardown) {
  auto* g = GameObject::Create("a");
  auto* r = g->AddComponent<Recorder>();
  g->RemoveComponent(r);
  // No frame runs in between: removing a component, unlike Destroy, does its teardown at once.
  EXPECT_EQ(Count("r.OnDisable"), 1u);
  EXPECT_EQ(Count("r.OnDestroy"), 1u);
  EXPECT_EQ(g->GetComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, UnloadingASceneRunsHandlersButPersistentScenesStay) {
  SceneData& level = engine.CreateScene("Level");
  // New objects go into the active scene, so switching it before each Create decides which
  // recorder the unload takes down.
  engine.SetActiveScene(level.id);
  GameObject::Create("inLevel")->AddComponent<Recorder>()->id = "level";
  engine.SetActiveScene(1);
  GameObject::Create("inBoot")->AddComponent<Recorder>()->id = "boot";
  engine.UnloadScene(level.id);
  EXPECT_EQ(Count("level.OnDestroy"), 1u);
  EXPECT_EQ(Count("boot.OnDestroy"), 0u);
  EXPECT_NE(GameObject::Find("inBoot"), nullptr);
}

}  // namespace
