#pragma once
// A headless scene for the pad plays: their rows, a play object with its pad child "VideoTrriger"
// and named points, earnings pop-ups recorded, and frames that drive the engine and the timers.
#include <map>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "game/activities/pad_plays.h"
#include "game/progress/gain_revenue_data.h"
#include "game/progress/game_play_links.h"
#include "game/progress/game_play_manager.h"
#include "game/progress/revenue_plus_module.h"
#include "game/world/day_and_night_fixture.h"
#include "game/world/trriger_behaiver.h"

namespace game::testing {

struct PadPlayTest : HeadlessFrame {
  std::map<int, TBSpecialPlay> rows;
  std::vector<GainRevenueData> popUps;
  std::vector<engine::Handle<engine::GameObject>> made;

  void SetUp() override {
    HeadlessFrame::SetUp();
    RegisterPadPlays();
    TBSpecialPlay sun;
    sun.Id = 4, sun.Duration = 10, sun.TimeScale = 3, sun.CoolingTime = 30, sun.PointCoolDown = 100, sun.Icon = "sun";
    TBSpecialPlay fire;
    fire.Id = 5, fire.Duration = 300.7f, fire.CookBuffScale = 0.5f, fire.BuffScale = 0.3f, fire.CoolingTime = 30;
    fire.PointCoolDown = 100, fire.Icon = "fire";
    rows[4] = sun, rows[5] = fire;
    GamePlayLinks::Current().specialPlayRow = [this](int id) -> const TBSpecialPlay* {
      auto it = rows.find(id);
      return it == rows.end() ? nullptr : &it->second;
    };
    Global::Instance().SetCurrentSceneId(2);
    RevenuePlusModule::Instance().Init(2);
  }
  void TearDown() override {
    for (auto& go : made)
      if (go) engine::DestroyImmediate(go.Get());
    engine::Time::SetTimeScale(1);
    HeadlessFrame::TearDown();
  }

  // The play object `name` with its pad and the named children, shown and started.
  template <class Play>
  Play* MakePlay(const char* name, TrrigerType type, std::vector<const char*> points) {
    auto* play = engine::GameObject::Create(name);
    play->SetActive(false);
    auto* padGo = engine::GameObject::Create("VideoTrriger", &play->transform());
    engine::GameObject::Create("Root", &padGo->transform());
    padGo->AddComponent<engine::BoxCollider>()->isTrigger = true;
    padGo->AddComponent<TrrigerBehaiver>()->TrrigerType = type;
    float x = 1;
    for (const char* p : points) {
      auto* child = engine::GameObject::Create(p, &play->transform());
      child->transform().SetLocalPosition({x, 0, 0});
      x += 1;
    }
    auto* component = play->AddComponent<Play>();
    component->openGainRevenue = [this](const GainRevenueData& d) { popUps.push_back(d); };
    play->SetActive(true);
    made.push_back(play);
    engine.Frame(0);
    return component;
  }
  TrrigerBehaiver* PadOf(engine::Component& play) {
    return play.gameObject().transform().Find("VideoTrriger")->gameObject().GetComponent<TrrigerBehaiver>();
  }

  // One frame of `realDt` real seconds: the engine (components, tweens) and the game's timers.
  double gameTime = 0;
  void Step(float realDt) {
    engine.Frame(realDt);
    gameTime += engine.deltaTime();
    TimerManager::Instance().Update(engine.deltaTime(), realDt);
  }
  void RunReal(float seconds, float realDt = 0.05f) {
    for (float t = 0; t < seconds - 1e-4f; t += realDt) Step(realDt);
  }
};

}  // namespace game::testing
