/*
 * Drives the day and night cycle frame by frame without a window and compares its clock, lights,
 * tints, saved values and events with figures worked out by hand. A test puts constants and stored
 * values in place, calls Init for a scene, hands over the object tree with SceneLoaded where
 * lights matter, then ticks game time and reads the state. Constants and stored values go in
 * before Init, because that is where the cycle takes them up. The controller is a single shared
 * instance, so Shut stands between runs that must not affect each other. Most figures rest on a
 * half day of 300 s, which makes one game second 144 clock seconds.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/characters/material_color_modifier.h"
#include "game/world/day_and_night_fixture.h"
#include "game/world/light_area.h"
#include "game/world/scene_building.h"

using namespace game;
using game::testing::HeadlessFrame;

namespace {

using DN = DayAndNightController;

// Adds the controller and lamp helpers to the headless frame. Tick passes the same step for both
// arguments of Update, so the two times never drift apart here.
struct DayAndNightTest : HeadlessFrame {
  DN& dn() { return DN::Instance(); }
  void Tick(float seconds, float dt = 0.1f) {
    Frames(seconds, dt, [this](float d) { dn().Update(d, d); });
  }
  // A lamp: the lamp object with its light as first child.
  engine::GameObject* Lamp(const char* name, engine::Transform* parent = nullptr) {
    // LampLit reads child 0, so the glow has to stay the lamp's first child. It checks the child's
    // own active flag, which means a hidden parent does not make a lamp count as unlit.
    auto* lamp = engine::GameObject::Create(name, parent);
    engine::GameObject::Create("Glow", &lamp->transform());
    return lamp;
  }
  bool LampLit(engine::GameObject* lamp) { return lamp->transform().GetChild(0)->gameObject().activeSelf(); }
};

TEST_F(DayAndNightTest, FactorFromTheHalfDay) {
  struct Case {
    const char* half;
    int factor;
  };
  // The factor is the 43200 clock seconds of twelve hours divided by the half's length, cut to a
  // whole number: 43200 / 300 = 144, while 43200 / 420 = 102.86 gives 102.
  for (Case c : {Case{"300", 144}, Case{"420", 102}, Case{"43200", 1}}) {
    SCOPED_TRACE(c.half);
    consts.values[17] = c.half;
    dn().Init(2);
    EXPECT_TRUE(dn().IsRunning());
    EXPECT_EQ(dn().Factor(), c.factor);
    dn().Shut();
  }
}

TEST_F(DayAndNightTest, UnusableHalfDayIsLoggedAndTheCycleStaysOff) {
  for (const char* bad : {"0", "-5", "abc", ""}) {
    SCOPED_TRACE(bad);
    consts.values[17] = bad;
    engine::LogCapture log;
    dn().Init(2);
    EXPECT_FALSE(dn().IsRunning());
    EXPECT_TRUE(log.Contains("constant 17"));
    dn().Update(5, 5);  // no division by zero, nothing moves
    // The save timer is not started either, so a cycle that is off writes nothing to the store.
    EXPECT_EQ(TimerManager::Instance().TimerCount(), 0u);
  }
}

TEST_F(DayAndNightTest, ShownClockRunsThroughTheDayHalfAndPastMidnight) {
  dn().Init(2);
  EXPECT_EQ(dn().GetStringTime(), "07:00");
  // Setting the field moves the clock without an Update, so the half cannot flip: 300 x 144 =
  // 43200 s, twelve hours after 07:00.
  dn().Duration = 300;
  EXPECT_EQ(dn().GetStringTime(), "19:00");

  Store().SetBool("DayAndNight2", false);
  Store().SetInt("DayAndNightTime", 0);
  dn().Init(2);
  EXPECT_FALSE(dn().IsDay);
  EXPECT_EQ(dn().GetStringTime(), "19:00");
  // One second is 144 clock seconds, or 2 min 24 s; the text drops the seconds and shows 19:02.
  Tick(1, 1);
  EXPECT_EQ(dn().GetStringTime(), "19:02");
  // 68400 + 36000 = 104400, less the 86400 of a full day leaves 18000, which is 05:00.
  dn().Duration = 250;  // 68400 + 36000 wraps past midnight
  EXPECT_EQ(dn().GetStringTime(), "05:00");
  EXPECT_EQ(DN::GetTime(3599), "00:59");
}

TEST_F(DayAndNightTest, HalfFlipsAtTheFirstCheckPastItsLength) {
  Listen(CustomEventType::DayAndNightSwitch);
  dn().Init(2);
  // The comparison is strict: a duration of exactly 300 still belongs to the day.
  Tick(300, 1);
  EXPECT_TRUE(dn().IsDay) << "300 s is not past the half";
  Tick(1, 1);
  EXPECT_FALSE(dn().IsDay);
  // The new half starts from zero; the second by which the old one overran is not carried over.
  EXPECT_FLOAT_EQ(dn().Duration, 0);
  // The event is counted only after an engine frame has run. Its one value is the new IsDay, so
  // false announces the night.
  engine.Frame(0.01);
  ASSERT_EQ(eventLog.Count(CustomEventType::DayAndNightSwitch), 1);
  EXPECT_EQ(eventLog.seen.back().second, std::vector<bool>{false});

  // A stored time longer than a half flips at the first check.
  dn().Shut();
  Store().SetInt("DayAndNightTime", 900);
  // Nothing is stored for scene 3's half, so it starts by day, and the 900 s loaded are already
  // past the 300 s limit.
  dn().Init(3);
  Tick(1, 0.5f);
  EXPECT_FALSE(dn().IsDay);
}

TEST_F(DayAndNightTest, EachSceneKeepsItsHalfAndSharesTheElapsedTime) {
  dn().Init(2);
  Tick(301, 1);  // scene 2 flips to night
  Tick(40, 1);   // the save timer has stored the night half and about 40 s
  ASSERT_FALSE(dn().IsDay);
  dn().Shut();
  // The defaults here and in the next read are the opposite of what is expected, so a key that was
  // never written fails the test.
  EXPECT_FALSE(Store().GetBool("DayAndNight2", true));
  int stored = Store().GetInt("DayAndNightTime", -1);
  // The timer has run since Init, not since the flip, so its saves do not fall on round values of
  // the new half. The last one is at most about 10 s old, hence a range instead of one number.
  EXPECT_GE(stored, 30);
  EXPECT_LE(stored, 40) << "saved every 10 s, never at the exit";

  dn().Init(3);
  EXPECT_TRUE(dn().IsDay) << "scene 3 has its own half";
  EXPECT_FLOAT_EQ(dn().Duration, static_cast<float>(stored)) << "the elapsed time is shared";
  dn().Shut();
  dn().Init(2);
  EXPECT_FALSE(dn().IsDay);
}

TEST_F(DayAndNightTest, SaveTimerStopsWhenTheSceneIsLeftAndIsNeverDoubled) {
  dn().Init(2);
  // A second Init must not leave two save timers running, or one of them would outlive the single
  // Shut below.
  dn().Init(2);  // entered again without leaving
  EXPECT_EQ(TimerManager::Instance().TimerCount(), 1u);
  dn().Shut();
  EXPECT_EQ(TimerManager::Instance().TimerCount(), 0u);
  // The store is emptied after Shut, so a key found later could only come from a timer still
  // alive. 20 s covers two save periods.
  Store().DeleteAll();
  Tick(20, 1);
  EXPECT_FALSE(Store().HasKey("DayAndNightTime")) << "nothing saves after the scene is left";
}

TEST_F(DayAndNightTest, StartTimeOfDayFromTheClock) {
  struct Case {
    bool day;
    int duration;
    DN::TimeState state;
  };
  // Factor 144: day 0 s is 07:00 (morning), 50 s 09:00, 263 s 17:31 (dusk); night 100 s is 23:00.
  for (Case c : {Case{true, 0, DN::TimeState::Morning}, Case{true, 50, DN::TimeState::Daytime},
                 Case{true, 263, DN::TimeState::Dusk}, Case{false, 100, DN::TimeState::Night}}) {
    SCOPED_TRACE(c.duration);
    Store().SetBool("DayAndNight2", c.day);
    Store().SetInt("DayAndNightTime", c.duration);
    dn().Init(2);
    // Read straight after Init: the state comes from the loaded clock and needs no Update first.
    EXPECT_EQ(dn().timeStateNow, c.state);
    dn().Shut();
  }
}

TEST_F(DayAndNightTest, SceneSetUpLightsTheSceneAndAnnouncesItself) {
  Listen(CustomEventType::DayAndNightIsInit);
  auto* root = engine::GameObject::Create("SceneRoot");
  auto* sun = engine::GameObject::Create("Directional Light", &root->transform());
  auto* light = sun->AddComponent<engine::Light>();
  auto* lamp = Lamp("Lamp", &root->transform());
  // The set-up finds lamps and light areas in the scene by these tags.
  lamp->SetTag("FakeLight");
  auto* areaGo = engine::GameObject::Create("Area", &root->transform());
  areaGo->SetTag("LightArea");
  auto* area = areaGo->AddComponent<LightArea>();
  areaGo->AddComponent<engine::BoxCollider>()->isTrigger = true;

  Store().SetBool("DayAndNight2", false);  // 19:00: lamps on
  dn().Init(2);
  dn().SceneLoaded(&root->transform());
  Tick(0.1f, 0.1f);
  EXPECT_EQ(dn().FakeLightCount(), 0u) << "set up only after 0.2 s";
  // 0.3 s have now passed in all: the scene is set up, but the announcement comes later, somewhere
  // between here and 0.6 s.
  Tick(0.2f, 0.1f);
  EXPECT_EQ(dn().FakeLightCount(), 1u);
  EXPECT_EQ(dn().LightAreaCount(), 1u);
  EXPECT_TRUE(LampLit(lamp));
  EXPECT_TRUE(area->enabled());
  EXPECT_FALSE(dn().IsLightOff);
  EXPECT_EQ(light->color, DN::NightColor);
  EXPECT_EQ(eventLog.Count(CustomEventType::DayAndNightIsInit), 0);
  Tick(0.3f, 0.1f);
  EXPECT_EQ(eventLog.Count(CustomEventType::DayAndNightIsInit), 1);
}

TEST_F(DayAndNightTest, LeavingBeforeTheSetUpRunsTouchesNothing) {
  Listen(CustomEventType::DayAndNightIsInit);
  auto* root = engine::GameObject::Create("SceneRoot");
  Lamp("Lamp", &root->transform())->SetTag("FakeLight");
  dn().Init(2);
  dn().SceneLoaded(&root->transform());
  dn().Shut();
  // One second is longer than both the set-up delay and the wait for the announcement, so either
  // would show if Shut had left it pending.
  Tick(1, 0.1f);
  EXPECT_EQ(dn().FakeLightCount(), 0u);
  EXPECT_EQ(eventLog.Count(CustomEventType::DayAndNightIsInit), 0);
}

TEST_F(DayAndNightTest, LampsSwitchOncePerCrossing) {
  auto* root = engine::GameObject::Create("SceneRoot");
  engine::GameObject::Create("Directional Light", &root->transform())->AddComponent<engine::Light>();
  auto* lamp = Lamp("Lamp", &root->transform());
  lamp->SetTag("FakeLight");
  Store().SetInt("DayAndNightTime", 270);  // 07:00 + 270 x 144 s = 17:48, lamps off
  dn().Init(2);
  dn().SceneLoaded(&root->transform());
  Tick(0.3f);
  ASSERT_FALSE(LampLit(lamp));
  // 18:00 is 5 s later (144 clock seconds per game second).
  Tick(4.5f);
  EXPECT_FALSE(LampLit(lamp));
  Tick(1);
  EXPECT_TRUE(LampLit(lamp)) << "on at the on hour";
  // Put out by hand, the lamp would come on again only if the controller switched it a second
  // time. The 30 s also run past 300 s, so the flip to night must not switch it either.
  lamp->transform().GetChild(0)->gameObject().SetActive(false);
  Tick(30);
  EXPECT_FALSE(LampLit(lamp)) << "switched once, not again on later frames";
}

TEST_F(DayAndNightTest, ClockWrapsToZeroWithoutSwitching) {
  consts.values[25] = "0";   // lamps off at midnight: a wrap must not count as crossing it
  consts.values[26] = "23";
  // This scene has no directional light; the lamps are set up and switched all the same.
  auto* root = engine::GameObject::Create("SceneRoot");
  auto* lamp = Lamp("Lamp", &root->transform());
  lamp->SetTag("FakeLight");
  Store().SetBool("DayAndNight2", false);
  Store().SetInt("DayAndNightTime", 0);
  dn().Init(2);
  dn().SceneLoaded(&root->transform());
  Tick(0.3f);
  ASSERT_FALSE(LampLit(lamp)) << "19:00 lies between off (0 h) and on (23 h)";
  // 101.3 s x 144 is about 4 h 3 min, so the clock stands near 23:03.
  Tick(101);  // past 23:00
  ASSERT_TRUE(LampLit(lamp));
  Tick(30);  // the clock reached 24:00 and wrapped
  // 131.3 s x 144 is about 5 h 15 min after 19:00, so the wrapped clock reads about 00:15, well
  // under one hour.
  EXPECT_LT(dn().ClockOfDay(), 3600.0f);
  EXPECT_TRUE(LampLit(lamp)) << "a wrap is not a crossing of the off hour";
}

TEST_F(DayAndNightTest, LightBlendsThroughDusk) {
  auto* root = engine::GameObject::Create("SceneRoot");
  auto* light = engine::GameObject::Create("Directional Light", &root->transform())->AddComponent<engine::Light>();
  Store().SetInt("DayAndNightTime", 263);  // 17:31: dusk, lamps still off
  dn().Init(2);
  ASSERT_EQ(dn().timeStateNow, DN::TimeState::Dusk);
  dn().SceneLoaded(&root->transform());
  Tick(0.3f);
  Tick(0.1f);
  float t = dn().ClockOfDay();
  // Dusk blends over the 45 minutes from 17:30 to 18:15. At about 63130 clock seconds, f = 1 -
  // (65700 - 63130) / 2700, roughly 0.05, so the light is still close to the day colour.
  float f = 1 - (18.25f * 3600 - t) / (0.75f * 3600);
  engine::Color want = engine::Lerp(DN::DayColor, DN::DuskColor, f);
  EXPECT_NEAR(light->color.r, want.r, 1e-4);
  EXPECT_NEAR(light->color.b, want.b, 1e-4);
  // This takes the duration from about 263.4 s to 303.4 s, so the half flips to night on the way
  // as well.
  Tick(40);  // past 19:00
  EXPECT_EQ(dn().timeStateNow, DN::TimeState::Night);
  EXPECT_NEAR(light->color.g, DN::NightColor.g, 5e-3);
}

TEST_F(DayAndNightTest, RegistersShownThingsOnceFromTheFourEvents) {
  dn().Init(2);
  // Entering again must not subscribe twice, or each event would be handled once per Init.
  dn().Init(2);
  EXPECT_EQ(dn().ListenedEventCount(), 4);
  // The lamp and the area carry no tags here, unlike those the scene set-up collects; they are
  // registered as parts of the announced building.
  auto* building = engine::GameObject::Create("Kitchen");
  auto* lamp = Lamp("Light", &building->transform());
  auto* areaGo = engine::GameObject::Create("LightArea", &building->transform());
  areaGo->AddComponent<LightArea>();
  areaGo->AddComponent<engine::BoxCollider>()->isTrigger = true;
  auto* mod = building->AddComponent<MaterialColorModifier>();
  auto* anyComponent = building->AddComponent<engine::Light>();

  // The same building arrives as a component handle, a transform handle and a plain object. All
  // three must lead to the one Kitchen, so each count stays at one.
  EventExtension::Fire(events, CustomEventType::UnlockBuilding, nullptr, engine::Handle<engine::Component>(anyComponent));
  EventExtension::Fire(events, CustomEventType::SpecailPlayUnlock, nullptr, engine::Handle<engine::Transform>(&building->transform()));
  EventExtension::Fire(events, CustomEventType::BuildingChangeModel, nullptr, building);
  EventExtension::Fire(events, CustomEventType::FoodContainerUnlock, nullptr, 7);  // not an object: ignored
  EventExtension::Fire(events, CustomEventType::SpecailPlayUnlock, nullptr, nullptr);
  // Events sent with Fire are handled during the next frame, so the counts are read after it.
  engine.Frame(0.01);
  EXPECT_EQ(dn().FakeLightCount(), 1u);
  EXPECT_EQ(dn().LightAreaCount(), 1u);
  EXPECT_EQ(dn().ModifierCount(), 1u);
  (void)mod;
  (void)lamp;

  dn().Shut();
  EXPECT_EQ(dn().ListenedEventCount(), 0);
}

// The live scene announces an unlocked building as the building itself, not as an object.
TEST_F(DayAndNightTest, BuildingUnlockedAtNightIsLitAndAtDayKeepsItsLook) {
  engine::MaterialLibrary::Instance().Add({"Wall", "Toon", {{{"_MainColor", {0.5f, 0.25f, 0.1f, 1}}}, {}, {}}});
  auto* root = engine::GameObject::Create("SceneRoot");
  engine::GameObject::Create("Directional Light", &root->transform())->AddComponent<engine::Light>();
  // A building as the scene keeps it: hidden until unlocked, with its lamp and toon walls.
  auto makeBuilding = [&](const char* name) {
    auto* go = engine::GameObject::Create(name, &root->transform());
    auto* lamp = Lamp("Light", &go->transform());
    // The glow starts off, so a lit lamp later can only be the controller's work.
    lamp->transform().GetChild(0)->gameObject().SetActive(false);
    auto* wall = engine::GameObject::Create("Wall", &go->transform());
    wall->AddComponent<engine::MeshRenderer>()->material = "Wall";
    go->AddComponent<MaterialColorModifier>();
    go->SetActive(false);
    return go->AddComponent<BuildingPlaceholder>();
  };
  auto unlock = [&](BuildingPlaceholder* b) {
    // The building is shown before it is announced, as in the scene.
    b->gameObject().SetActive(true);
    // The cast decides the payload's type: the listener receives the building interface, not a
    // game object. FireNow handles it at once, so no frame is needed before the checks.
    EventExtension::FireNow(events, CustomEventType::UnlockBuilding, nullptr, static_cast<ISceneBuilding*>(b));
  };
  auto wallColor = [](BuildingPlaceholder* b) {
    return b->transform().Find("Wall")->gameObject().GetComponent<engine::MeshRenderer>()->GetColor("_MainColor");
  };
  // A tint strength of 0.8 multiplies a colour by 2 to the power 0.8, about 1.741: red 0.5 becomes
  // about 0.871 and green 0.25 about 0.435.
  const float k = std::pow(2.0f, 0.8f);

  Store().SetBool("DayAndNight2", false);  // 19:00, lamps on
  Store().SetInt("DayAndNightTime", 0);
  dn().Init(2);
  dn().SceneLoaded(&root->transform());
  Tick(0.3f);
  ASSERT_FALSE(dn().IsLightOff);
  // Built after the set-up has run, so the event is the only way the kitchen can get registered.
  BuildingPlaceholder* kitchen = makeBuilding("Kitchen");
  unlock(kitchen);
  EXPECT_EQ(dn().FakeLightCount(), 1u);
  EXPECT_EQ(dn().ModifierCount(), 1u);
  EXPECT_TRUE(LampLit(&kitchen->transform().Find("Light")->gameObject()));
  EXPECT_NEAR(wallColor(kitchen).r, 0.5f * k, 1e-5) << "tinted for the night";
  EXPECT_NEAR(wallColor(kitchen).g, 0.25f * k, 1e-5);
  unlock(kitchen);  // announced again: still registered once
  EXPECT_EQ(dn().ModifierCount(), 1u);
  EXPECT_EQ(dn().FakeLightCount(), 1u);

  // No building announced: nothing registered.
  EventExtension::FireNow(events, CustomEventType::UnlockBuilding, nullptr, static_cast<ISceneBuilding*>(nullptr));
  EXPECT_EQ(dn().ModifierCount(), 1u);

  // The morning (06:30 is under 300 s away): lamps off, the kitchen back to its own colours.
  Tick(300, 0.5f);
  ASSERT_TRUE(dn().IsLightOff);
  EXPECT_FALSE(LampLit(&kitchen->transform().Find("Light")->gameObject()));
  EXPECT_NEAR(wallColor(kitchen).r, 0.5f, 1e-5);
  // Unlocked in daylight: registered, but not lit.
  BuildingPlaceholder* bakery = makeBuilding("Bakery");
  unlock(bakery);
  EXPECT_EQ(dn().ModifierCount(), 2u);
  EXPECT_FALSE(LampLit(&bakery->transform().Find("Light")->gameObject()));
  EXPECT_NEAR(wallColor(bakery).r, 0.5f, 1e-5);
  dn().Shut();
}

TEST_F(DayAndNightTest, TemplatesTintedAtNightAndWhiteAgainAtShut) {
  engine::MaterialLibrary::Instance().Add({"CashMat", "Toon", {}});
  auto templ = engine::GameObject::CreateDetached("Cash");
  templ->AddComponent<engine::MeshRenderer>()->material = "CashMat";
  std::shared_ptr<const engine::GameObject> shared(std::move(templ));
  auto* poolRoot = engine::GameObject::Create("Pool");
  SimplePool::Instance().CreatePool("Cash", shared, 0, 5, &poolRoot->transform());
  // Reads the library's material, not a copy on a renderer. CashMat is added without properties,
  // so call this only after ChangeItemColor has written the colour.
  auto color = [] { return *engine::MaterialLibrary::Instance().Find("CashMat")->properties.FindColor("_MainColor"); };

  DN::ChangeItemColor("Cash", 0.8f);
  float k = std::pow(2.0f, 0.8f);
  // The tint starts from white and leaves alpha at 1.
  EXPECT_EQ(color(), (engine::Color{k, k, k, 1}));
  EXPECT_EQ(*engine::MaterialLibrary::Instance().Find("CashMat")->properties.FindColor("_HighlightColor"), color());
  DN::ChangeItemColor("Missing", 0.8f);  // no such pool: nothing
  dn().Init(2);
  // Shut alone resets the template's material; without it the night tint would stay in the shared
  // library.
  dn().Shut();
  EXPECT_EQ(color(), engine::Color::White());
}

struct FakeCharacter {
  engine::GameObject* body;
  engine::GameObject* mesh;
};

TEST_F(DayAndNightTest, LightAreaBrightensCharactersWhileLit) {
  engine::MaterialLibrary::Instance().Add({"Skin", "Toon", {{{"_MainColor", {0.5f, 0.5f, 0.5f, 1}}}, {}, {}}});
  auto* body = engine::GameObject::Create("Customer");
  auto* model = engine::GameObject::Create("Model", &body->transform());
  auto* mesh = engine::GameObject::Create("Mesh", &model->transform());
  mesh->AddComponent<engine::MeshRenderer>()->material = "Skin";
  auto* collider = body->AddComponent<engine::BoxCollider>();
  // The lookup belongs to the class, not to one area, and it captures this test's body. It is
  // cleared at the end so that later tests do not call it with a dead pointer.
  LightArea::SetCharacterRootLookup([body](engine::GameObject& go) -> engine::Transform* {
    return &go == body ? &go.transform() : nullptr;
  });
  auto* areaGo = engine::GameObject::Create("Area");
  auto* area = areaGo->AddComponent<LightArea>();
  auto* r = mesh->GetComponent<engine::MeshRenderer>();

  area->OnTriggerEnter(*collider);
  // A repeated enter must neither count twice nor tint twice: two tints would give 0.5 x 1.741 x
  // 1.741, about 1.52, instead of 0.871. A single exit then undoes both enters.
  area->OnTriggerEnter(*collider);
  // The mesh had no modifier; the area adds one to the mesh below the character's root on the
  // first enter.
  ASSERT_NE(mesh->GetComponent<SkinMeshMaterialColorModifier>(), nullptr);
  EXPECT_EQ(area->LitCount(), 1u);
  EXPECT_NEAR(r->GetColor("_MainColor").r, 0.5f * std::pow(2.0f, 0.8f), 1e-5);
  area->OnTriggerExit(*collider);
  EXPECT_EQ(area->LitCount(), 0u);
  EXPECT_NEAR(r->GetColor("_MainColor").r, 0.5f, 1e-6);

  area->OnTriggerEnter(*collider);
  area->SetLit(false);  // lamps off with someone standing in it
  // Switching the area off releases everyone inside and restores their colours without waiting for
  // an exit.
  EXPECT_EQ(area->LitCount(), 0u);
  EXPECT_NEAR(r->GetColor("_MainColor").r, 0.5f, 1e-6);

  auto* stranger = engine::GameObject::Create("Crate")->AddComponent<engine::BoxCollider>();
  // Lit again first, so the crate is refused because the lookup returns null for it and not
  // because the lamps are off.
  area->SetLit(true);
  area->OnTriggerEnter(*stranger);  // not a character
  EXPECT_EQ(area->LitCount(), 0u);
  LightArea::SetCharacterRootLookup(nullptr);
}

}  // namespace
