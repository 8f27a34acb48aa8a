/*
 * Runs a day-and-night clock for the scene and changes the sun's colour, lamps, light areas and
 * tinted materials with it. Init reads the constants and the saved state, SceneLoaded collects the
 * scene's lights after a short delay, Update moves the clock, and Shut takes the tints off. Two
 * counters run side by side: Duration holds real seconds within the current half and drives IsDay,
 * while _timerForADay holds game seconds of the day and drives fades and lamps. Objects that
 * arrive later through events take on the current look at once.
 */
#include "game/world/day_and_night_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/text/number_parse.h"
#include "game/characters/material_color_modifier.h"
#include "game/frame/event_extension.h"
#include "game/frame/game.h"
#include "game/frame/game_entry.h"
#include "game/frame/ienumerator_tool.h"
#include "game/frame/simple_pool.h"
#include "game/frame/timer_manager.h"
#include "game/progress/game_play_links.h"
#include "game/world/day_and_night_events.h"
#include "game/world/day_and_night_store.h"
#include "game/world/light_area.h"

namespace game {

namespace {

constexpr int kDaySeconds = 86400;
constexpr int kDayHalfStart = 25200;    // 07:00
constexpr int kNightHalfStart = 68400;  // 19:00
constexpr double kSetUpDelay = 0.2;
// OnRegister handles these and takes parameter 0 as the transform to light, so an event added here
// has to carry one there.
constexpr CustomEventType kRegisterEvents[] = {CustomEventType::UnlockBuilding, CustomEventType::SpecailPlayUnlock,
                                               CustomEventType::BuildingChangeModel,
                                               CustomEventType::FoodContainerUnlock};
const char* const kTintedTemplates[] = {"Goods_Apple", "Cash"};

// Turns a constant in hours into seconds of the day: 6.5 becomes 23400. Text that is not a number
// is logged and counts as 0, which is midnight.
float ConstHours(int id) {
  std::string text = Game::GetConstValue(id);
  std::optional<float> v = engine::ParseFloat(text);
  if (!v) {
    LOG_ERROR("day and night: constant {} is not a number: '{}'", id, text);
    return 0;
  }
  return *v * 3600.0f;
}

engine::Color Blend(engine::Color from, engine::Color to, float t) {
  return engine::Lerp(from, to, std::clamp(t, 0.0f, 1.0f));
}

}  // namespace

void DayAndNightController::Init(int sceneId) {
  if (_running) Shut();  // a scene entered twice without leaving keeps one timer and one subscription
  IsDay = true;
  _timer = 0;
  _sceneID = sceneId;
  std::string half = Game::GetConstValue(17);
  std::optional<int> switchTime = engine::ParseInt(half);
  // Returns with _running false, which keeps Update, SceneLoaded and OnRegister idle; the check
  // also keeps zero out of the division below.
  if (!switchTime || *switchTime <= 0) {
    LOG_ERROR("day and night: constant 17 (seconds of a half day) must be a positive whole number, not '{}'; "
              "the cycle does not run in scene {}",
              half, sceneId);
    return;
  }
  _switchTime = *switchTime;
  // Game seconds per real second: a half day of 600 seconds gives 86400 / 1200 = 72.
  _factor = kDaySeconds / (2 * _switchTime);
  Subscribe();
  _fakeLights.clear();
  _lightArea.clear();
  // Must come before GetRealTime below, which works from the restored IsDay and Duration as well
  // as from _factor.
  DeserilizeItem();
  _serilizeTimeId = TimerManager::Instance().AddTimer(10, 0, 0, [this] { SerilizeItem(); });
  _timerForADay = static_cast<float>(GetRealTime());

  _moringStart = ConstHours(21);
  _moringEnd = ConstHours(22);
  _moringMiddle = (_moringStart + _moringEnd) / 2;
  _duskStart = ConstHours(23);
  _duskEnd = ConstHours(24);
  _duskMiddle = (_duskStart + _duskEnd) / 2;
  _moringFadeTime = _moringMiddle - _moringStart;
  _duskFadeTime = _duskMiddle - _duskStart;
  float t = _timerForADay;
  if (t >= _moringStart && t < _moringEnd) timeStateNow = TimeState::Morning;
  else if (t >= _moringEnd && t < _duskStart) timeStateNow = TimeState::Daytime;
  else if (t >= _duskStart && t < _duskEnd) timeStateNow = TimeState::Dusk;
  else timeStateNow = TimeState::Night;
  _lightOnTime = ConstHours(26);
  _lightOffTime = ConstHours(25);
  _running = true;
}

void DayAndNightController::SceneLoaded(engine::Transform* sceneRoot) {
  if (!_running) return;
  _root = sceneRoot;
  IEnumeratorTool* host = IEnumeratorTool::Instance();
  if (!host) {
    LOG_ERROR("day and night: no routine host, the lights of scene {} are not set up", _sceneID);
    return;
  }
  // The routine is kept so that Shut can stop it. SetUpScene checks only _running, so a leftover
  // routine would pass that check once the next scene's Init has run.
  _setUpRoutine = host->DealyAction(kSetUpDelay, [this] {
    _setUpRoutine = {};
    SetUpScene();
  });
}

void DayAndNightController::SetUpScene() {
  if (!_running) return;
  engine::GameObject* sun = engine::GameObject::Find("Directional Light");
  _light = sun ? sun->GetComponent<engine::Light>() : nullptr;
  if (!_light) LOG_ERROR("day and night: scene {} has no active \"Directional Light\" with a light", _sceneID);
  if (engine::Transform* root = _root.Get())
    for (MaterialColorModifier* m : root->gameObject().GetComponentsInChildren<MaterialColorModifier>(false))
      AddMaterialColorModifier(m);
  for (engine::GameObject* lamp : engine::GameObject::FindGameObjectsWithTag("FakeLight"))
    _fakeLights.emplace_back(lamp);
  for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("LightArea"))
    if (LightArea* area = go->GetComponent<LightArea>()) AddLightArea(area);

  float t = static_cast<float>(GetRealTime());
  // Expects the off time to lie before the on time within the day. The sun's colour is set here
  // because UpdateTimeState leaves it alone in Daytime and Night.
  if (_lightOffTime < t && t < _lightOnTime) {
    SwitchToDay();
    SetLightColor(DayColor);
  } else {
    SwitchToNight();
    SetLightColor(NightColor);
  }
  _initEventTimeId = TimerManager::Instance().AddTimer(0, 1, kSetUpDelay, [this] {
    _initEventTimeId = 0;
    EventExtension::Fire(GameEntry::Event(), CustomEventType::DayAndNightIsInit, this);
  });
}

void DayAndNightController::Update(float elapseSeconds, float) {
  if (!_running) return;
  Duration += elapseSeconds;
  _timer += elapseSeconds;
  float t0 = _timerForADay;
  float t1 = t0 + static_cast<float>(_factor) * elapseSeconds;
  if (t1 >= kDaySeconds) t1 = 0;
  _timerForADay = t1;
  UpdateTimeState();
  // Tests whether this step crossed the time, so a frame that jumps over it still counts, and just
  // once: with lamps on at 68400, a step from 68396 to 68403 switches them.
  if (t0 < _lightOnTime && _lightOnTime <= t1) SwitchToNight();
  else if (t0 < _lightOffTime && _lightOffTime <= t1) SwitchToDay();
  if (_timer >= 1) {
    _timer = 0;
    if (Duration > _switchTime) {
      Duration = 0;
      IsDay = !IsDay;
      EventExtension::Fire(GameEntry::Event(), CustomEventType::DayAndNightSwitch, this, IsDay);
    }
  }
}

// Moves at most one state on per call, then fades the sun in two halves. With a morning from 06:00
// to 08:00, 06:30 gives 1 - 0.5 / 1 = 0.5, midway between NightColor and DawnColor, and 07:30 is
// midway between DawnColor and DayColor.
void DayAndNightController::UpdateTimeState() {
  float t = _timerForADay;
  switch (timeStateNow) {
    case TimeState::Morning: if (t >= _moringEnd) timeStateNow = TimeState::Daytime; break;
    case TimeState::Daytime: if (t >= _duskStart) timeStateNow = TimeState::Dusk; break;
    case TimeState::Dusk: if (t >= _duskEnd) timeStateNow = TimeState::Night; break;
    case TimeState::Night:
      // Night spans midnight, so the upper bound is needed: 23:00 is also past the morning's
      // start.
      if (t >= _moringStart && t < _moringEnd) timeStateNow = TimeState::Morning;
      break;
  }
  if (!_light) return;
  engine::Color c;
  if (timeStateNow == TimeState::Morning) {
    if (t < _moringMiddle) c = Blend(NightColor, DawnColor, 1 - (_moringMiddle - t) / _moringFadeTime);
    else c = Blend(DawnColor, DayColor, 1 - (_moringEnd - t) / _moringFadeTime);
  } else if (timeStateNow == TimeState::Dusk) {
    if (t < _duskMiddle) c = Blend(DayColor, DuskColor, 1 - (_duskMiddle - t) / _duskFadeTime);
    else c = Blend(DuskColor, NightColor, 1 - (_duskEnd - t) / _duskFadeTime);
  } else {
    return;
  }
  SetLightColor(c);
}

void DayAndNightController::SetLightColor(engine::Color c) {
  if (engine::Light* light = _light.Get()) light->color = c;
}

void DayAndNightController::Shut() {
  Unsubscribe();
  // The tint sits on library materials, not on scene objects, so it is taken off by hand. The
  // modifiers are reverted before their list is cleared.
  for (const char* name : kTintedTemplates) ChangeItemColor(name, 0);
  for (auto& m : _modifies)
    if (MaterialColorModifier* mod = m.Get()) mod->Revert();
  _fakeLights.clear();
  _lightArea.clear();
  _modifies.clear();
  TimerManager& timers = TimerManager::Instance();
  if (_serilizeTimeId) timers.CancelTimer(_serilizeTimeId);
  if (_initEventTimeId) timers.CancelTimer(_initEventTimeId);
  _serilizeTimeId = _initEventTimeId = 0;
  if (_setUpRoutine)
    if (IEnumeratorTool* host = IEnumeratorTool::Instance()) host->StopRoutine(_setUpRoutine);
  _setUpRoutine = {};
  _light = nullptr;
  _root = nullptr;
  _running = false;
}

// Derived from Duration, not from _timerForADay. With _factor 72 and Duration 300, 21600 game
// seconds have passed: by day that gives 46800, or 13:00, and by night 90000 % 86400 = 3600, or
// 01:00.
int DayAndNightController::GetRealTime() const {
  int passed = static_cast<int>(std::floor(Duration * static_cast<float>(_factor)));
  if (IsDay) return kDayHalfStart + passed;
  return (kNightHalfStart + passed) % kDaySeconds;
}

std::string DayAndNightController::GetTime(int sec) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", sec / 3600, (sec % 3600) / 60);
  return text;
}

// Recolours the material of the pool's template, so whatever shares that material changes with it.
// Intensity is a power of two: 0.8 sets the channels to about 1.74, and 0 goes back to white.
void DayAndNightController::ChangeItemColor(const std::string& poolName, float intensity) {
  SPool* pool = SimplePool::Instance().GetPool(poolName);
  const engine::GameObject* templ = pool ? pool->Template() : nullptr;
  const engine::MeshRenderer* r = templ ? templ->GetComponentInChildren<engine::MeshRenderer>(true) : nullptr;
  engine::Material* m = r ? engine::MaterialLibrary::Instance().FindMutable(r->material) : nullptr;
  if (!m) return;  // the pool, its renderer or its material is not there: nothing to tint
  engine::Color c = engine::Color::White();
  if (intensity != 0) {
    float k = std::pow(2.0f, intensity);
    c = {k, k, k, 1};
  }
  m->properties.colors[kMainColor] = c;
  m->properties.colors[kHighlightColor] = c;
}

void DayAndNightController::SwitchToNight() { SwitchLook(true); }
void DayAndNightController::SwitchToDay() { SwitchLook(false); }

// The adders below read IsLightOff to give late arrivals the same look. For a lamp only the first
// child is toggled, and a lamp without children is skipped; handles whose object is gone are
// passed over.
void DayAndNightController::SwitchLook(bool lampsOn) {
  IsLightOff = !lampsOn;
  for (auto& a : _lightArea)
    if (LightArea* area = a.Get()) area->SetLit(lampsOn);
  for (auto& l : _fakeLights)
    if (engine::GameObject* lamp = l.Get(); lamp && lamp->transform().childCount() > 0)
      lamp->transform().GetChild(0)->gameObject().SetActive(lampsOn);
  for (auto& m : _modifies)
    if (MaterialColorModifier* mod = m.Get()) lampsOn ? mod->ChangeColor() : mod->Revert();
  for (const char* name : kTintedTemplates) ChangeItemColor(name, lampsOn ? 0.8f : 0);
}

// A lamp already in the list is left as it is. A new one takes the current state at once, since it
// would otherwise wait for the next switch; the two adders below work the same way.
void DayAndNightController::AddFakeLight(engine::GameObject* lamp) {
  if (!lamp) return;
  for (auto& l : _fakeLights)
    if (l.Get() == lamp) return;
  _fakeLights.emplace_back(lamp);
  if (lamp->transform().childCount() > 0) lamp->transform().GetChild(0)->gameObject().SetActive(!IsLightOff);
}

void DayAndNightController::AddLightArea(LightArea* area) {
  if (!area) return;
  for (auto& a : _lightArea)
    if (a.Get() == area) return;
  _lightArea.emplace_back(area);
  area->SetLit(!IsLightOff);
}

void DayAndNightController::AddMaterialColorModifier(MaterialColorModifier* modifier) {
  if (!modifier) return;
  for (auto& m : _modifies)
    if (m.Get() == modifier) return;
  _modifies.emplace_back(modifier);
  if (IsLightOff) modifier->Revert();
  else modifier->ChangeColor();
}

// An event may name a root that was handled before; the adders drop the repeats.
void DayAndNightController::DoLighting(engine::Transform* root) {
  if (!root) return;
  if (engine::Transform* lamp = root->Find("Light")) AddFakeLight(&lamp->gameObject());
  if (engine::Transform* areaGo = root->Find("LightArea"))
    if (LightArea* area = areaGo->gameObject().GetComponent<LightArea>()) AddLightArea(area);
  for (MaterialColorModifier* m : root->gameObject().GetComponentsInChildren<MaterialColorModifier>(false))
    AddMaterialColorModifier(m);
}

void DayAndNightController::OnRegister(const void*, const GameEventBase& e) {
  if (!_running) return;
  DoLighting(TransformParam(e, 0));
}

void DayAndNightController::Subscribe() {
  // The check keeps a second call from hooking OnRegister twice to one event.
  for (CustomEventType type : kRegisterEvents)
    if (!EventExtension::IsSubscribed(GameEntry::Event(), type, this, &DayAndNightController::OnRegister))
      EventExtension::Subscribe(GameEntry::Event(), type, this, &DayAndNightController::OnRegister);
}

void DayAndNightController::Unsubscribe() {
  for (CustomEventType type : kRegisterEvents)
    EventExtension::Unsubscribe(GameEntry::Event(), type, this, &DayAndNightController::OnRegister);
}

int DayAndNightController::ListenedEventCount() const {
  int n = 0;
  auto* self = const_cast<DayAndNightController*>(this);
  for (CustomEventType type : kRegisterEvents)
    n += EventExtension::IsSubscribed(GameEntry::Event(), type, self, &DayAndNightController::OnRegister);
  return n;
}

void DayAndNightController::SerilizeItem() const {
  // Duration is cut to whole seconds, so a restore loses the fraction besides what ran since the
  // last write.
  DayAndNightStore::Write(_sceneID, IsDay, static_cast<int>(std::floor(Duration)));
}

void DayAndNightController::DeserilizeItem() {
  IsDay = DayAndNightStore::ReadIsDay(_sceneID);
  Duration = static_cast<float>(DayAndNightStore::ReadDuration());
}

// The hooks fetch the controller on each call and capture nothing, so no pointer to it is held
// between calls.
void LinkDayAndNightToSpecialPlays() {
  auto& clock = GamePlayLinks::Current().dayAndNight;
  clock.init = [](int sceneId) { DayAndNightController::Instance().Init(sceneId); };
  clock.sceneLoaded = [](engine::Transform* root) { DayAndNightController::Instance().SceneLoaded(root); };
  clock.update = [](float elapse, float real) { DayAndNightController::Instance().Update(elapse, real); };
  clock.shut = [] { DayAndNightController::Instance().Shut(); };
}

}  // namespace game
