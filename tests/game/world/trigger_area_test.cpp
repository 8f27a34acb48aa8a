/*
 * Checks trigger zones in a small running engine: colliders and bodies are placed, frames are run,
 * and the messages that come out are counted. FakeRoleLinks maps a game object to its role, so the
 * zones can tell player, cook and thief apart, and the journal notes what a zone passes on to its
 * owner. The same set-up serves the capture net, which reports through a link, and the form pad,
 * which runs its own action after a stay. Tests move an object first and then run frames, which
 * deliver the messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "fake_roles.h"
#include "framework/core/framework_root.h"
#include "framework/event/event_component.h"
#include "game/frame/event_extension.h"
#include "game/frame/game_entry.h"
#include "game/frame/layer_tools.h"
#include "game/world/trigger_area.h"

using namespace engine;
using game::testing::FakeRole;
using game::testing::FakeRoleLinks;

namespace {

// Owner that notes a call as text made of event, role and zone, such as "enter player Wok", in the
// order received.
struct Journal : game::ITriggerAreaOwner {
  std::vector<std::string> calls;
  void Log(const char* what, game::Role& r, Transform& zone) {
    calls.push_back(std::string(what) + " " + FakeRole::Of(r).name + " " + zone.gameObject().name());
  }
  void TriggerEnter(game::Role& r, Transform& z) override { Log("enter", r, z); }
  void TriggerExit(game::Role& r, Transform& z) override { Log("exit", r, z); }
  void TriggerStay(game::Role& r, Transform& z) override { Log("stay", r, z); }
  // Searching back from position 0 matches only at the start, so "stay player" counts the player's
  // stays in any zone.
  size_t Count(const std::string& what) const {
    size_t n = 0;
    for (auto& c : calls) n += c.rfind(what, 0) == 0;
    return n;
  }
};

struct TriggerAreaTest : ::testing::Test {
  GameObject* Zone(const char* name, Vec3 at) {
    auto* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    go->AddComponent<BoxCollider>()->isTrigger = true;
    return go;
  }
  // Role and object are tied by a pointer, so the role must live as long as frames run.
  GameObject* Walker(FakeRole& role, Vec3 at, int layer) {
    auto* go = GameObject::Create(role.name);
    go->SetLayer(layer);
    go->transform().SetPosition(at);
    go->AddComponent<Rigidbody>();
    go->AddComponent<SphereCollider>();
    links.byModel[go] = &role;
    return go;
  }
  Engine engine;
  FakeRoleLinks links;
  Journal owner;
};

TEST_F(TriggerAreaTest, OnlyPlayerEntersAnyoneStaysAndLeaves) {
  auto* wok = Zone("Wok", {0, 0, 0});
  auto* area = wok->AddComponent<game::TriggerArea>();
  area->Owner = &owner;
  FakeRole player{"player", true}, cook{"cook"};
  auto* p = Walker(player, {0, 0, 0}, game::LayerTools::Player());
  engine.RunFrames(1, 0.02);
  EXPECT_TRUE(area->InArea);
  EXPECT_EQ(owner.Count("enter player Wok"), 1u);

  auto* c = Walker(cook, {0, 0, 0}, game::LayerTools::NPC());
  // Two steps: the cook's entry falls on the first, the stay on the second.
  engine.RunFrames(2, 0.02);
  EXPECT_EQ(owner.Count("enter cook"), 0u);
  EXPECT_GT(owner.Count("stay cook Wok"), 0u);
  // The cook stepping out clears InArea though the player still stands in the zone.
  c->transform().SetPosition({20, 0, 0});
  engine.RunFrames(1, 0.02);
  EXPECT_EQ(owner.Count("exit cook Wok"), 1u);
  EXPECT_FALSE(area->InArea);
  EXPECT_GT(owner.Count("stay player"), 0u);
  (void)p;
}

TEST_F(TriggerAreaTest, ZoneWithoutOwnerOrUnlinkedObjectDropsMessages) {
  auto* zone = Zone("Seat", {0, 0, 0});
  auto* area = zone->AddComponent<game::TriggerArea>();
  FakeRole player{"player", true};
  Walker(player, {0, 0, 0}, game::LayerTools::Player());
  // Has body and collider like a walker but no entry in links, so no role can be found for it and
  // its messages have to be dropped.
  auto* stranger = GameObject::Create("Box");
  stranger->AddComponent<Rigidbody>();
  stranger->AddComponent<SphereCollider>();
  engine.RunFrames(2, 0.02);
  EXPECT_FALSE(area->InArea);
  area->Owner = &owner;
  engine.RunFrames(2, 0.02);
  EXPECT_EQ(owner.Count("enter"), 0u);  // the player was already inside before the owner came
  EXPECT_GT(owner.Count("stay player"), 0u);
  for (auto& call : owner.calls) EXPECT_EQ(call.find("Box"), std::string::npos);
}

TEST_F(TriggerAreaTest, CaptureNetCatchesOnlyUncaughtThiefOnNpcLayer) {
  auto* net = Zone("Net", {0, 0, 0});
  auto* capture = net->AddComponent<game::CaptureArea>();
  // Only supplies an address for the owner: the hook below ignores its player argument, so no real
  // Player is needed.
  int playerTag = 0;
  capture->Owner = reinterpret_cast<game::Player*>(&playerTag);
  std::vector<std::string> caught;
  game::WorldLinks::Current().catchThief = [&](game::Player&, game::Role& r) {
    // Marking the thief caught keeps the net from reporting it again in the remaining steps.
    FakeRole::Of(r).caught = true;
    caught.push_back(FakeRole::Of(r).name);
  };
  // The other three each miss one condition: old is already caught, guest is no thief, and ghost
  // is on layer 0 instead of NPC.
  FakeRole thief{"thief", false, true}, caughtThief{"old", false, true, true}, customer{"guest"},
      onWrongLayer{"ghost", false, true};
  Walker(thief, {0, 0, 0}, game::LayerTools::NPC());
  Walker(caughtThief, {0, 0, 0}, game::LayerTools::NPC());
  Walker(customer, {0, 0, 0}, game::LayerTools::NPC());
  Walker(onWrongLayer, {0, 0, 0}, 0);
  engine.RunFrames(3, 0.02);
  EXPECT_EQ(caught, std::vector<std::string>{"thief"});
}

// A beat puts the player on or off the pad for a number of steps. In the reset case 20 steps give
// 19 stays, 0.38 s; two such visits would pass 0.5 s if the timer were not cleared between them.
struct PadCase {
  const char* what;
  std::vector<std::pair<bool, int>> beats;  // (on the pad, fixed steps)
  int actions;
};

class OpenFormPadCases : public TriggerAreaTest, public ::testing::WithParamInterface<PadCase> {};

TEST_P(OpenFormPadCases, ActionRunsOncePerVisit) {
  auto* padGo = Zone("Pad", {0, 0, 0});
  auto* pad = padGo->AddComponent<game::OpenUiFormTrigger>();
  int actions = 0;
  pad->Init(10009, [&] { ++actions; });
  FakeRole player{"player", true};
  auto* p = Walker(player, {30, 0, 0}, game::LayerTools::Player());
  engine.Frame(0.02);
  for (auto [on, steps] : GetParam().beats) {
    p->transform().SetPosition(on ? Vec3{0, 0, 0} : Vec3{30, 0, 0});
    engine.RunFrames(steps, 0.02);
  }
  EXPECT_EQ(actions, GetParam().actions);
}

// Enter on the first step, then one 0.02 s stay per step: 0.5 s is reached on the 26th step.
INSTANTIATE_TEST_SUITE_P(
    Visits, OpenFormPadCases,
    ::testing::Values(PadCase{"short", {{true, 25}}, 0}, PadCase{"half_second", {{true, 26}}, 1},
                      PadCase{"ten_seconds_more", {{true, 526}}, 1},
                      PadCase{"off_and_on_again", {{true, 30}, {false, 2}, {true, 30}}, 2},
                      PadCase{"stepping_off_resets_timer", {{true, 20}, {false, 2}, {true, 20}}, 0}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(TriggerAreaTest, PadShowsNameAgainOnLanguageSwitch) {
  auto* padGo = Zone("Pad", {0, 0, 0});
  auto* label = GameObject::Create("Name", &padGo->transform());
  auto* pad = padGo->AddComponent<game::OpenUiFormTrigger>();
  pad->NameText = label;
  std::string lang = "zh", shown;
  auto& w = game::WorldLinks::Current();
  // Reads lang by reference, so changing the variable changes the next lookup; the pad shows the
  // old text until it asks again.
  w.getLang = [&](int id) { return lang + ":" + std::to_string(id); };
  w.setText = [&](GameObject&, const std::string& t) { shown = t; };
  auto* root = GameObject::Create("GameFramework");
  root->AddComponent<fw::FrameworkRoot>();
  auto* events = root->AddComponent<fw::EventComponent>();
  game::GameEntry::InitBuiltinComponents();
  pad->Init(10010, nullptr);
  EXPECT_EQ(shown, "zh:10010");
  engine.Frame(0.02);  // the pad starts and listens for language switches
  lang = "en";
  game::EventExtension::FireNow(events, game::CustomEventType::LangugeChange, nullptr);
  EXPECT_EQ(shown, "en:10010");
  Destroy(padGo);
  engine.Frame(0.02);
  // With the language changed again, a pad still listening would write zh:10010, so the unchanged
  // text shows that it has unsubscribed.
  lang = "zh";
  game::EventExtension::FireNow(events, game::CustomEventType::LangugeChange, nullptr);
  EXPECT_EQ(shown, "en:10010") << "a destroyed pad no longer listens";
}

}  // namespace
