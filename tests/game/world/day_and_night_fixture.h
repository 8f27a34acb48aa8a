#pragma once
// A headless frame for the day-and-night and special-play tests: the engine, the event and
// settings services, the routine host, design constants by id, and frames of game time.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/store/settings_store.h"
#include "framework/core/framework_root.h"
#include "framework/data_table_hook.h"
#include "framework/event/event_component.h"
#include "framework/setting/setting_component.h"
#include "game/frame/event_extension.h"
#include "game/frame/game_entry.h"
#include "game/frame/ienumerator_tool.h"
#include "game/frame/simple_pool.h"
#include "game/frame/timer_manager.h"
#include "game/progress/global.h"
#include "game/world/day_and_night_controller.h"

namespace game::testing {

struct ConstTable : fw::DataTableHook {
  std::map<int, std::string> values;
  void LoadDataTable(const std::string&, const std::string&, std::any) override {}
  std::vector<std::string> RowCells(const std::string&, const std::vector<std::string>&) const override { return {}; }
  bool TryGetCell(const std::string& table, int id, const std::string& column, std::string& out) const override {
    auto it = values.find(id);
    if (table != "Const" || column != "Value" || it == values.end()) return false;
    out = it->second;
    return true;
  }
};

// The shipped clock: half a day of 300 s, morning 6-8 h, dusk 17.5-19 h, lamps off 6.5 h, on 18 h.
inline std::map<int, std::string> ShippedClock() {
  return {{17, "300"}, {18, "3"}, {21, "6"}, {22, "8"}, {23, "17.5"}, {24, "19"}, {25, "6.5"}, {26, "18"}};
}

struct EventLog {
  std::vector<std::pair<CustomEventType, std::vector<bool>>> seen;
  void On(const void*, const GameEventBase& e) {
    std::vector<bool> flags;
    if (e.ParamCount() && e.UserData()->at(0).type() == typeid(bool)) flags.push_back(e.GetStructParam<bool>(0));
    seen.push_back({e.EventType(), flags});
  }
  int Count(CustomEventType t) const {
    int n = 0;
    for (auto& s : seen) n += s.first == t;
    return n;
  }
};

struct HeadlessFrame : ::testing::Test {
  engine::Engine engine;
  fw::EventComponent* events = nullptr;
  fw::SettingComponent* setting = nullptr;
  ConstTable consts;
  EventLog eventLog;

  void SetUp() override {
    auto* root = engine::GameObject::Create("GameFramework");
    root->AddComponent<fw::FrameworkRoot>();
    events = root->AddComponent<fw::EventComponent>();
    setting = root->AddComponent<fw::SettingComponent>();
    root->AddComponent<GameEntry>();
    setting->SetStore(std::move(engine::SettingsStore::Open(":memory:").store));
    GameEntry::InitBuiltinComponents();
    GameEntry::SetDataTable(&consts);
    Global::Instance().Link(setting->Store(), nullptr);
    engine::GameObject::Create("IEnumeratorTool")->AddComponent<IEnumeratorTool>();
    consts.values = ShippedClock();
    LinkDayAndNightToSpecialPlays();
  }

  engine::SettingsStore& Store() { return *setting->Store(); }

  void Listen(CustomEventType t) { EventExtension::Subscribe(events, t, &eventLog, &EventLog::On); }

  // One engine frame of `dt` game seconds with the game's own clock work (timers, then the tick).
  template <class Tick>
  void Frame(float dt, Tick&& tick) {
    TimerManager::Instance().Update(dt, dt);
    tick(dt);
    engine.Frame(dt);
  }
  void Frames(float seconds, float dt, auto&& tick) {
    for (float t = 0; t < seconds - 1e-4f; t += dt) Frame(dt, tick);
  }
};

}  // namespace game::testing
