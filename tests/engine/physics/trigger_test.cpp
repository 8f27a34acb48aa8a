/*
 * Checks which trigger messages the physics step sends, to whom and in what order. Recorder
 * components write each message to a journal, and the table tests play a case as beats: change
 * something, run one fixed step, compare the journal with the expected lines. Further tests cover
 * several steps in one frame, the unloading of a scene, and a random crowd compared with a plain
 * test of each pair. Across the cases, a pair needs a trigger and a body, colliders that move
 * apart get an Exit, and colliders switched off or destroyed get none.
 */
#include <gtest/gtest.h>

#include <functional>
#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/layers.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// Writes "self Kind other" for every trigger message it receives.
struct Recorder : Component {
  // Must be set before the first step that can deliver a message, since Note writes through it
  // unchecked.
  Journal* journal = nullptr;
  std::function<void(Recorder&, Collider&)> onEnter;
  void Note(const char* kind, Collider& other) {
    journal->push_back(gameObject().name() + " " + kind + " " + other.gameObject().name());
  }
  void OnTriggerEnter(Collider& o) override {
    // Noted before the handler runs, so the line is there even when the handler destroys or
    // switches off one of the two sides.
    Note("Enter", o);
    if (onEnter) onEnter(*this, o);
  }
  void OnTriggerStay(Collider& o) override { Note("Stay", o); }
  void OnTriggerExit(Collider& o) override { Note("Exit", o); }
};

// The table cases and the crowd test work on objects by name through this. The map keeps plain
// pointers and is not updated when an object is destroyed, so a destroyed name must not be looked
// up again.
struct World {
  Engine engine;
  Journal journal;
  std::map<std::string, GameObject*> objects;

  // Matches the 0.02 s frames the tests run, so that one frame makes one fixed step.
  World() { engine.SetFixedDeltaTime(0.02); }
  // The layer table is shared by the whole program and one case changes it; without the reset,
  // later tests would see that change.
  ~World() { Layers::ResetToDefaults(); }

  GameObject* Make(const std::string& name, Vec3 pos, bool trigger, bool body, Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    // This is the world position even when there is a parent, so a child is placed independently
    // of where its parent stands.
    g->transform().SetPosition(pos);
    // Without a Rigidbody, here or on a parent, the collider is static, and two static colliders
    // exchange no messages.
    if (body) g->AddComponent<Rigidbody>();
    auto* box = g->AddComponent<BoxCollider>();
    box->isTrigger = trigger;
    // Two such boxes in line overlap while their centres are less than 2 apart; the distances in
    // the cases rest on this.
    box->size = {2, 2, 2};
    g->AddComponent<Recorder>()->journal = &journal;
    objects[name] = g;
    return g;
  }
  GameObject* operator[](const std::string& name) { return objects.at(name); }
  void Place(const std::string& name, float x) { objects.at(name)->transform().SetPosition({x, 0, 0}); }
  // Switching a Recorder off silences it but leaves the contact alive: once on again it hears
  // Stay, not Enter.
  Recorder* RecorderOf(const std::string& name) { return objects.at(name)->GetComponent<Recorder>(); }
  // Switching a box off ends its contact without an Exit, and switching it on over the same
  // collider starts with a new Enter.
  BoxCollider* BoxOf(const std::string& name) { return objects.at(name)->GetComponent<BoxCollider>(); }
};

// One frame of exactly one fixed step, after `before` ran; `expect` is what that step delivers.
struct Beat {
  std::function<void(World&)> before;
  Journal expect;
};

// The setup runs before any step, so the first beat already delivers the messages for whatever the
// setup left overlapping.
struct TriggerCase {
  const char* name;
  std::function<void(World&)> setup;
  std::vector<Beat> beats;
};

void Nothing(World&) {}

// The trigger's side is told first. The order is the same in the case where the walker is made
// before the pad, so it does not follow creation within a pair.
const Journal kEnter = {"pad Enter walker", "walker Enter pad"};
const Journal kStay = {"pad Stay walker", "walker Stay pad"};
const Journal kExit = {"pad Exit walker", "walker Exit pad"};

// A static trigger pad at the origin and a moving walker far to the side.
void PadAndWalker(World& w) {
  w.Make("pad", {0, 0, 0}, true, false);
  w.Make("walker", {-10, 0, 0}, false, true);
}
void PadOverWalker(World& w) {
  w.Make("pad", {0, 0, 0}, true, false);
  w.Make("walker", {0.5f, 0, 0}, false, true);
}

const std::vector<TriggerCase>& Cases() {
  // Built on the first call, and the beats copy kEnter, kStay and kExit, so those must be
  // initialised earlier; they are, as they stand higher in the same file.
  static const std::vector<TriggerCase> cases = {
      {"EnterThenStayFromTheNextStepThenExit", PadAndWalker,
       {{Nothing, {}},
        {[](World& w) { w.Place("walker", 1.5f); }, kEnter},
        {Nothing, kStay},
        {[](World& w) { w.Place("walker", -1.0f); }, kStay},
        {[](World& w) { w.Place("walker", 10); }, kExit},
        {Nothing, {}}}},
      {"EnterWhenATriggerIsActivatedOverACollider",
       [](World& w) {
         PadOverWalker(w);
         // Switched off before any step has run, so the pair has not met when the pad comes on.
         w["pad"]->SetActive(false);
       },
       {{Nothing, {}}, {[](World& w) { w["pad"]->SetActive(true); }, kEnter}, {Nothing, kStay}}},
      {"EnterWhenATriggerIsPlacedOverACollider",
       [](World& w) {
         PadOverWalker(w);
         // Here the static pad is the one that moves onto the walker later; the Enter must not
         // depend on the body being the side that moves.
         w.Place("pad", 30);
       },
       {{Nothing, {}}, {[](World& w) { w.Place("pad", 0); }, kEnter}, {Nothing, kStay}}},
      {"EnterWhenATriggerIsCreatedOverACollider",
       [](World& w) { w.Make("walker", {0.5f, 0, 0}, false, true); },
       {{Nothing, {}}, {[](World& w) { w.Make("pad", {0, 0, 0}, true, false); }, kEnter}, {Nothing, kStay}}},
      {"DisablingTheTriggerGivesNoExitAndEnablingEntersAgain", PadOverWalker,
       {{Nothing, kEnter},
        {[](World& w) { w.BoxOf("pad")->SetEnabled(false); }, {}},
        {[](World& w) { w.Place("walker", 10); }, {}},
        {[](World& w) { w.Place("walker", 0); }, {}},
        {[](World& w) { w.BoxOf("pad")->SetEnabled(true); }, kEnter}}},
      {"SwitchingOffAndOnWithinOneFrameEntersAgain", PadOverWalker,
       {{Nothing, kEnter},
        {[](World& w) {
           // No step runs between these two calls, so no step sees the box switched off. The
           // contact must be dropped all the same, which gives Enter in place of Stay.
           w.BoxOf("walker")->SetEnabled(false);
           w.BoxOf("walker")->SetEnabled(true);
         },
         kEnter}}},
      {"DeactivatingTheOtherSideGivesNoExit", PadOverWalker,
       {{Nothing, kEnter},
        {[](World& w) { w["walker"]->SetActive(false); }, {}},
        {Nothing, {}},
        {[](World& w) { w["walker"]->SetActive(true); }, kEnter}}},
      {"DestroyingEitherSideGivesNoExit",
       [](World& w) {
         PadOverWalker(w);
         // A second pair, 20 away from the first, lets one beat remove a plain collider from one
         // pair and the trigger from the other.
         w.Make("pad2", {20, 0, 0}, true, false);
         w.Make("walker2", {20, 0, 0}, false, true);
       },
       {{Nothing, {"pad Enter walker", "walker Enter pad", "pad2 Enter walker2", "walker2 Enter pad2"}},
        {[](World& w) {
           // One side goes through Destroy and the other through DestroyImmediate; neither way may
           // leave the surviving partner with an Exit or a Stay.
           Destroy(w["walker"]);
           DestroyImmediate(w["pad2"]);
         },
         {}},
        {Nothing, {}}}},
      {"AComponentSwitchedOffHearsNothing", PadOverWalker,
       {{[](World& w) { w.RecorderOf("walker")->SetEnabled(false); }, {"pad Enter walker"}},
        {[](World& w) { w.RecorderOf("walker")->SetEnabled(true); }, kStay}}},
      {"UILayerMeetsNothing",
       [](World& w) {
         PadOverWalker(w);
         // The walker still stands on the pad and has a body, so the layer is all that keeps the
         // two apart.
         w["walker"]->SetLayer(Layers::NameToLayer("UI"));
       },
       {{Nothing, {}}, {Nothing, {}}}},
      {"LayersThatDoNotCollideMeetNothing",
       [](World& w) {
         PadOverWalker(w);
         w["pad"]->SetLayer(Layers::NameToLayer("Player"));
         w["walker"]->SetLayer(Layers::NameToLayer("NPC"));
         // Player and NPC meet by default no longer matters once this is set; the second beat
         // moves the walker to layer 0 and the pair enters, without either of them moving.
         Layers::SetCollides(Layers::NameToLayer("Player"), Layers::NameToLayer("NPC"), false);
       },
       {{Nothing, {}}, {[](World& w) { w["walker"]->SetLayer(0); }, kEnter}}},
      {"TwoStaticTriggersExchangeNothing",
       [](World& w) {
         w.Make("pad", {0, 0, 0}, true, false);
         w.Make("zone", {0.5f, 0, 0}, true, false);
       },
       {{Nothing, {}}, {Nothing, {}}}},
      {"CollidersOfOneBodyExchangeNothing",
       [](World& w) {
         GameObject* walker = w.Make("walker", {0, 0, 0}, false, true);
         // The hand has no body of its own and belongs to the walker's, so its trigger must not
         // report the collider of that same body.
         w.Make("hand", {0.5f, 0, 0}, true, false, &walker->transform());
       },
       {{Nothing, {}}, {Nothing, {}}}},
      {"TwoBodiesAsTriggersMeetOnce",
       [](World& w) {
         // Both sides qualify as trigger and as body, yet the pair must be reported once and not
         // once for each trigger.
         w.Make("pad", {0, 0, 0}, true, true);
         w.Make("walker", {0.5f, 0, 0}, true, true);
       },
       {{Nothing, kEnter}, {Nothing, kStay}}},
      {"AChildTriggerOfAMovingBodyMeetsAStaticCollider",
       [](World& w) {
         GameObject* chef = GameObject::Create("chef");
         chef->transform().SetPosition({-10, 1, 0});
         // The controller serves as the moving body here, with no Rigidbody. The chef has a
         // Recorder too, so the expected lines also show that it does not hear the messages of its
         // child's trigger.
         chef->AddComponent<CharacterController>();
         chef->AddComponent<Recorder>()->journal = &w.journal;
         // Registered by hand because the chef is not built with Make, and the beats look it up by
         // name.
         w.objects["chef"] = chef;
         w.Make("net", {-10, 0, 0}, true, false, &chef->transform());
         w.Make("crate", {0, 0, 0}, false, false);
       },
       {{Nothing, {}},
        {[](World& w) { w["chef"]->transform().SetPosition({0, 1, 0}); },
         {"net Enter crate", "crate Enter net"}},
        {Nothing, {"net Stay crate", "crate Stay net"}},
        {[](World& w) { w["chef"]->transform().SetPosition({10, 1, 0}); },
         {"net Exit crate", "crate Exit net"}}}},
      {"PairsComeInCreationOrder",
       [](World& w) {
         w.Make("pad", {0, 0, 0}, true, false);
         // Made before "a", so sorting by name would give a different order. Messages go trigger
         // by trigger in creation order and, within a trigger, by the creation order of the
         // others: pad with b, pad with a, then pad0 with b and a.
         w.Make("b", {20, 0, 0}, false, true);
         w.Make("a", {20, 0, 0}, false, true);
         w.Make("pad0", {-20, 0, 0}, true, false);
       },
       {{[](World& w) {
           // Moved in an order unlike that of creation, which must not matter. The a and b boxes
           // overlap too, but neither is a trigger, so they exchange nothing.
           w.Place("a", 0.5f);
           w.Place("b", -0.5f);
           w.Place("pad0", 0);
         },
         {"pad Enter b", "b Enter pad", "pad Enter a", "a Enter pad", "pad0 Enter b", "b Enter pad0",
          "pad0 Enter a", "a Enter pad0"}},
        {[](World& w) { w.Place("b", 20); },
         {"pad Exit b", "b Exit pad", "pad Stay a", "a Stay pad", "pad0 Exit b", "b Exit pad0", "pad0 Stay a",
          "a Stay pad0"}}}},
      {"AHandlerDestroyingTheOtherSideStopsItsDelivery",
       [](World& w) {
         PadAndWalker(w);
         // The pad hears its Enter first and destroys the walker there, so the walker's own Enter
         // is withheld, and no Exit follows in the next step.
         w.RecorderOf("pad")->onEnter = [](Recorder&, Collider& other) { Destroy(&other.gameObject()); };
       },
       {{[](World& w) { w.Place("walker", 0); }, {"pad Enter walker"}}, {Nothing, {}}}},
      {"AHandlerSwitchingOffItsTriggerSilencesTheRest",
       [](World& w) {
         PadAndWalker(w);
         w.Make("walker2", {-10, 0, 0}, false, true);
         // Two pairs would give four messages. The first one switches the pad's box off, which
         // must cancel the walker's half and both messages of the second pair.
         w.RecorderOf("pad")->onEnter = [](Recorder& self, Collider&) {
           self.GetComponent<BoxCollider>()->SetEnabled(false);
         };
       },
       {{[](World& w) {
           w.Place("walker", 0);
           w.Place("walker2", 0);
         },
         {"pad Enter walker"}},
        {Nothing, {}}}},
  };
  return cases;
}

void PrintTo(const TriggerCase& c, std::ostream* os) { *os << c.name; }

class Triggers : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(Triggers, DeliverTheExpectedMessages) {
  const TriggerCase& c = GetParam();
  World w;
  c.setup(w);
  for (size_t i = 0; i < c.beats.size(); ++i) {
    // Cleared before the change and not after it, so a message sent straight from the change, such
    // as an Exit on destruction, would show up as a failure.
    w.journal.clear();
    c.beats[i].before(w);
    int stepsBefore = w.engine.physics().stepCount();
    w.engine.Frame(0.02);
    // Two steps in a frame would add Stay lines and none would leave the journal empty, so a wrong
    // count ends the test before the journal is compared.
    ASSERT_EQ(w.engine.physics().stepCount(), stepsBefore + 1);
    EXPECT_EQ(w.journal, c.beats[i].expect) << "beat " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Triggers, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

struct StepTimeProbe : Component {
  std::vector<double> seen;
  void OnTriggerStay(Collider&) override { seen.push_back(Physics::StepTime()); }
};

TEST(TriggerPass, StayRunsOnEveryFixedStepAndKnowsItsLength) {
  Engine engine;
  // Each 0.02 s frame now covers 0.08 s of game time, which is four fixed steps; Stay must come in
  // each of them and not once a frame.
  engine.SetTimeScale(4);
  auto* pad = GameObject::Create("pad");
  pad->AddComponent<BoxCollider>()->isTrigger = true;
  auto* probe = pad->AddComponent<StepTimeProbe>();
  auto* walker = GameObject::Create("walker");
  walker->AddComponent<Rigidbody>();
  walker->AddComponent<SphereCollider>();
  engine.RunFrames(10, 0.02);  // 40 steps: one Enter, then 39 Stays
  EXPECT_EQ(engine.physics().stepCount(), 40);
  ASSERT_EQ(probe->seen.size(), 39u);
  // The step time is the length of a fixed step, not that of the frame or of the scaled frame.
  EXPECT_DOUBLE_EQ(probe->seen.front(), engine.fixedDeltaTime());
}

TEST(TriggerPass, UnloadingASceneDeliversNothingToOrFromIt) {
  Engine engine;
  Journal journal;
  auto* pad = GameObject::Create("pad");
  pad->AddComponent<BoxCollider>()->isTrigger = true;
  pad->AddComponent<Recorder>()->journal = &journal;
  // Made after the pad, so the pad is not part of this scene and outlives its unloading.
  SceneData& street = engine.CreateScene("Street");
  // Built detached so that it can be handed over to the street scene below; after the move this
  // pointer is no longer usable.
  auto walker = GameObject::CreateDetached("walker");
  walker->AddComponent<Rigidbody>();
  walker->AddComponent<BoxCollider>();
  walker->AddComponent<Recorder>()->journal = &journal;
  engine.AddRoot(std::move(walker), street.id);
  engine.Frame(0.02);
  EXPECT_EQ(journal, (Journal{"pad Enter walker", "walker Enter pad"}));
  journal.clear();
  // The two are touching at this moment, so an Exit would be the likely mistake. The frames that
  // follow also rule out a late message.
  engine.UnloadScene(street.id);
  engine.RunFrames(3, 0.02);
  EXPECT_TRUE(journal.empty());
  // Just the pad's collider is left: unloading has to take the walker's out of the physics world
  // too.
  EXPECT_EQ(engine.physics().colliders().size(), 1u);
}

// A crowd on a grid of 1.5 m cells, so two 2 m boxes overlap exactly when they are at most one
// cell apart on both axes: the messages of every step must be what testing each pair gives.
TEST(TriggerPass, ACrowdMeetsExactlyThePairsThatOverlap) {
  World w;
  // A fixed seed gives the same crowd on each run, so a failure can be repeated.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> cell(0, 14);
  struct Member {
    std::string name;
    bool trigger, body;
    int x, z;
  };
  std::vector<Member> crowd;
  for (int i = 0; i < 300; ++i) {
    // Braces evaluate from left to right, so the random draws happen in a fixed order. About a
    // third become triggers and half get bodies.
    Member m{"m" + std::to_string(i), random() % 3 == 0, random() % 2 == 0, cell(random), cell(random)};
    w.Make(m.name, {1.5f * m.x, 0, 1.5f * m.z}, m.trigger, m.body);
    crowd.push_back(m);
  }
  // Works out from the cells alone which pairs should be touching. The keys are index pairs with
  // the lower index first, so each pair appears once; the map serves as a set.
  auto meeting = [&] {
    std::map<std::pair<size_t, size_t>, bool> met;
    for (size_t i = 0; i < crowd.size(); ++i)
      for (size_t j = i + 1; j < crowd.size(); ++j) {
        const Member &a = crowd[i], &b = crowd[j];
        // One cell apart is 1.5 m, less than the box width of 2, and two cells apart is 3 m, which
        // is clear of it. The trigger and the body may be on the same side or on different ones.
        if ((a.body || b.body) && (a.trigger || b.trigger) && std::abs(a.x - b.x) <= 1 && std::abs(a.z - b.z) <= 1)
          met[{i, j}] = true;
      }
    return met;
  };
  // Turns two sets of pairs into the lines a step should write: Enter for pairs that are new, Stay
  // for those in both sets and Exit for those that have gone, each told to both sides.
  auto expect = [&](const auto& before, const auto& after) {
    Journal out;
    auto note = [&](std::pair<size_t, size_t> p, const char* kind) {
      out.push_back(crowd[p.first].name + " " + kind + " " + crowd[p.second].name);
      out.push_back(crowd[p.second].name + " " + kind + " " + crowd[p.first].name);
    };
    for (const auto& [p, _] : after) note(p, before.contains(p) ? "Stay" : "Enter");
    for (const auto& [p, _] : before)
      if (!after.contains(p)) note(p, "Exit");
    // Both lists are sorted before comparing, so this test checks which messages come and how
    // many, and leaves their order to the table cases.
    std::sort(out.begin(), out.end());
    return out;
  };
  auto step = [&] {
    w.engine.Frame(0.02);
    Journal got = w.journal;
    // Emptied after the copy, so the next call returns the lines of its own step alone.
    w.journal.clear();
    std::sort(got.begin(), got.end());
    return got;
  };
  const auto first = meeting();
  // Guards against a crowd in which nobody meets, where the comparisons would pass without testing
  // anything.
  ASSERT_FALSE(first.empty());
  // An empty set stands for the time before the first step, so each touching pair is expected to
  // enter.
  EXPECT_EQ(step(), expect(decltype(first){}, first));
  // Every body moves to a new cell; the statics stay.
  for (Member& m : crowd)
    if (m.body) {
      // Changed through a reference, so that the next call of meeting sees the same cells as the
      // transforms moved below.
      m.x = cell(random);
      m.z = cell(random);
      w[m.name]->transform().SetPosition({1.5f * m.x, 0, 1.5f * m.z});
    }
  const auto second = meeting();
  EXPECT_EQ(step(), expect(first, second));
}

}  // namespace
