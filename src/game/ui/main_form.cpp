/*
 * Runs the main HUD: it wires the buttons, listens to game events and shows or hides widgets in
 * answer. OnInit prepares buttons and settings, OnOpen subscribes and puts the widgets in their
 * starting state, OnUpdate drives the per-frame steps, and OnClose pays what is owed before it
 * unsubscribes. Announced rewards wait in _pending until their timer hands them to Global, and the
 * counter follows the profile's cash through RefreshCash. Timer callbacks reach the form through a
 * handle, since it may be gone when they run.
 */
#include "game/ui/main_form.h"

#include <charconv>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/registry.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/form_service.h"
#include "game/buildings/fishing_farm.h"
#include "game/characters/character_world.h"
#include "game/characters/particle_emmit_effect.h"
#include "game/characters/player.h"
#include "game/frame/asset_utility.h"
#include "game/frame/event_extension.h"
#include "game/frame/game.h"
#include "game/frame/game_entry.h"
#include "game/frame/language_tool.h"
#include "game/frame/procedures.h"
#include "game/frame/simple_pool.h"
#include "game/frame/sound_volume_module.h"
#include "game/frame/timer_manager.h"
#include "game/frame/transform_utility.h"
#include "game/frame/ui_func.h"
#include "game/frame/ui_group_names.h"
#include "game/progress/game_play_manager.h"
#include "game/progress/global.h"
#include "game/progress/guide_manager.h"
#include "game/ui/main_form_links.h"
#include "kit/tween/tweens.h"

namespace game {

namespace {

constexpr int kTipCapturing = 66;
constexpr int kTipBusy = 67;
constexpr int kTipFishFull = 68;
constexpr const char* kSceneTriggerKey = "SceneTrriger";

// This overload serves handles to game objects, the template below handles to components, which
// have to go through gameObject(). Both ignore an empty handle and an unchanged state, so callers
// need not test for widgets the template lacks.
void Show(const engine::Handle<engine::GameObject>& obj, bool on) {
  if (obj && obj->activeSelf() != on) obj->SetActive(on);
}
template <class C>
void Show(const engine::Handle<C>& c, bool on) {
  if (c && c->gameObject().activeSelf() != on) c->gameObject().SetActive(on);
}
// Gives null both for an empty handle and for a missing child; ShowChild accepts that null, so the
// two can be nested without a test.
template <class C>
engine::GameObject* Child(const engine::Handle<C>& c, const char* name) {
  if (!c) return nullptr;
  engine::Transform* t = c->transform().Find(name);
  return t ? &t->gameObject() : nullptr;
}
void ShowChild(engine::GameObject* obj, bool on) {
  if (obj && obj->activeSelf() != on) obj->SetActive(on);
}
// A missing button yields an empty rectangle, so the OpenMainUI event keeps its five positions
// whatever the template holds.
engine::Rect ScreenRectOf(const engine::Handle<GMButton>& b) {
  engine::RectTransform* r = b ? b->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  return r ? r->ScreenRect() : engine::Rect{};
}
void Tip(int wordsId) { UIFunc::ShowTip(LanguageTool::GetLang(wordsId)); }
Player* ScenePlayer() {
  // currentPlayer is a callable that may be unset; callers then get null, just as when it finds no
  // player, and must test for it.
  auto& find = CharacterWorld::Current().currentPlayer;
  return find ? find() : nullptr;
}

}  // namespace

engine::Color ParseHtmlColor(const std::string& text) {
  unsigned v = 0;
  // Both the length and the end of the parse are checked, because from_chars stops quietly at the
  // first bad character: "#12G456" would otherwise pass as 0x12. For "#F9F48A" the bytes 249, 244
  // and 138 become about 0.976, 0.957 and 0.541, with alpha 1.
  if (text.size() == 7 && text[0] == '#') {
    auto [end, ec] = std::from_chars(text.data() + 1, text.data() + 7, v, 16);
    if (ec == std::errc() && end == text.data() + 7)
      return {static_cast<float>((v >> 16) & 0xff) / 255.0f, static_cast<float>((v >> 8) & 0xff) / 255.0f,
              static_cast<float>(v & 0xff) / 255.0f, 1};
  }
  LOG_ERROR("\"{}\" is not an #RRGGBB colour", text);
  return engine::Color::White();
}

// The one table of event and handler pairs. OnOpen and OnClose both walk it, so whatever is
// subscribed is also unsubscribed; a new event belongs here and nowhere else.
template <class Fn>
void MainForm::ForEachEvent(Fn&& fn) {
  using E = CustomEventType;
  fn(E::RefreshCash, &MainForm::OnRefreshCash);
  fn(E::CE_FishPlay, &MainForm::OnFishPlay);
  fn(E::FreeUnlockSkin, &MainForm::OnClothRefresh);
  fn(E::SceneSwitchTrri, &MainForm::OnSceneSwitchTrri);
  fn(E::StealSucced, &MainForm::OnStealSucced);
  fn(E::StartInvestigation, &MainForm::OnStartInvestigation);
  fn(E::EndInvestigation, &MainForm::OnEndInvestigation);
  fn(E::SunBathing, &MainForm::OnSunBathing);
  fn(E::GotTax, &MainForm::OnGotTax);
  fn(E::GotStayTax, &MainForm::OnGotStayTax);
  fn(E::LoadedResource, &MainForm::OnLoadedResource);
  fn(E::GuideCashing, &MainForm::OnClothRefresh);
  fn(E::ShowWonderPanel, &MainForm::OnShowWonderPanel);
  fn(E::FireWork, &MainForm::OnFireWork);
  fn(E::DayAndNightIsInit, &MainForm::OnDayAndNightIsInit);
  fn(E::DayAndNightSwitch, &MainForm::OnDayAndNightSwitch);
  fn(E::GrasshopperWarming, &MainForm::OnGrasshopperWarming);
  fn(E::UnlockIllustratedHandbook, &MainForm::OnUnlockIllustratedHandbook);
  fn(E::IllustratedHandbookSign, &MainForm::OnIllustratedHandbookSign);
}

float MainForm::ReadMoneySpeed() const {
  std::string text = Game::GetConstValue(13);
  float v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be a number, so "0.5s" is refused although it starts with one. Writing !(v
  // >= 0) instead of v < 0 also turns away NaN, for which every comparison is false.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !(v >= 0)) {
    LOG_ERROR("Const 13 (cash count-up seconds) is \"{}\", not a number; {} s is used", text, kDefaultMoneySpeed);
    return kDefaultMoneySpeed;
  }
  return v;
}

void MainForm::BindButtons() {
  auto bind = [this](engine::Handle<GMButton>& b, void (MainForm::*action)()) {
    if (!b) return;
    // Old listeners go first, so binding the same button again cannot make one click run its
    // action twice.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([this, action] { (this->*action)(); });
  };
  bind(Map, &MainForm::OnMapClick);
  bind(Cloth, &MainForm::OnClothClick);
  bind(Setting, &MainForm::OnSettingClick);
  bind(FishPlay, &MainForm::OnFishPlayClick);
  bind(Detective, &MainForm::OnDetectiveClick);
  bind(Investigation, &MainForm::OnInvestigationClick);
  bind(JumpSunBathBtn, &MainForm::OnJumpSunBathClick);
  bind(IllustratedHandbookBtn, &MainForm::OnHandbookClick);
  // This button is looked up by name and has no registered field, and it shows only while
  // GmToolEnabled() holds.
  engine::Transform* gm = TransformUtility::FindChild(&transform(), "GMBtn");
  GMBtn = gm ? &gm->gameObject() : nullptr;
  if (gm) {
    gm->gameObject().SetActive(GmToolEnabled());
    engine::Handle<GMButton> gmButton(gm->gameObject().GetComponent<GMButton>());
    bind(gmButton, &MainForm::OnGMClick);
  }
}

void MainForm::OnInit(const fw::UserData& userData) {
  UGuiForm::OnInit(userData);
  BindButtons();
  // The widgets that ResetTransient hides together on opening and after a scene load. Empty
  // entries are harmless, because Show skips them.
  TransActiveList = {FishPlay ? &FishPlay->gameObject() : nullptr,
                     Detective ? &Detective->gameObject() : nullptr,
                     Investigation ? &Investigation->gameObject() : nullptr,
                     JumpSunBathBtn ? &JumpSunBathBtn->gameObject() : nullptr,
                     SunBathProgress.Get(),
                     FishTips.Get()};
  // A game handed in earlier through UseGame is kept; OnUpdate tries again as long as there is
  // none.
  if (!_game) _game = CurrentGame();
  _investigationTimer = -1;
  _moneySpeed = ReadMoneySpeed();
  // The key is the clock's IsDay flag: true picks the day colour, false the night colour.
  // RefreshDayNight reads both entries, so they must be filled before it runs.
  _dayAndNightColor[true] = ParseHtmlColor("#F9F48A");
  _dayAndNightColor[false] = ParseHtmlColor("#598CFF");
}

void MainForm::OnOpen(const fw::UserData& userData) {
  UGuiForm::OnOpen(userData);
  ForEachEvent([this](CustomEventType t, EventExtension::Member<MainForm> m) {
    EventExtension::Subscribe(GameEntry::Event(), t, this, m);
  });
  ResetTransient();
  // With isOpen set the counter jumps straight to the profile's cash, without a count-up or a coin
  // sound.
  RefreshCash(CostType::None, true);
  // The rectangles travel by position: map, wardrobe, settings, detective, investigation.
  // Receivers depend on this order.
  EventExtension::FireNow(GameEntry::Event(), CustomEventType::OpenMainUI, this, ScreenRectOf(Map),
                          ScreenRectOf(Cloth), ScreenRectOf(Setting), ScreenRectOf(Detective),
                          ScreenRectOf(Investigation));
}

void MainForm::OnClose(bool isShutdown, const fw::UserData& userData) {
  // The form closes only when the game ends: what was announced is paid now, not lost.
  PayPendingRewards();
  ForEachEvent([this](CustomEventType t, EventExtension::Member<MainForm> m) {
    EventExtension::Unsubscribe(GameEntry::Event(), t, this, m);
  });
  UGuiForm::OnClose(isShutdown, userData);
}

void MainForm::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  if (!_game) _game = CurrentGame();
  if (!_game) return;
  // Game.Stop cancels every timer: rewards still in flight are paid rather than dropped.
  if (_game->IsStop && !_pending.empty()) PayPendingRewards();
  // Neither step receives time during a pause, so the detective window and the buff refresh stand
  // still and go on from where they were.
  if (_game->IsPause) return;
  float dt = static_cast<float>(elapseSeconds);
  FireworksStep(dt);
  DetectiveStep(dt);
}

// Brings the HUD to its base state from the profile and the scene alone. OnLoadedResource calls it
// too, so whatever must outlive a scene change has to be shown again after this call.
void MainForm::ResetTransient() {
  Show(Content, true);
  for (auto& w : TransActiveList) Show(w, false);
  Show(DayNight, _game && _game->SceneId() == 2);
  RefreshCloth();
  Global& profile = Global::Instance();
  // The map needs both the remembered scene trigger and a second unlocked scene; with one scene
  // there is nowhere to go.
  Show(Map, profile.GetBoolCache(kSceneTriggerKey, false) && profile.GetUnlockSceneList().size() > 1);
  Show(IllustratedHandbookBtn, HandbookUnlocked());
}

void MainForm::RefreshCloth() {
  Global& profile = Global::Instance();
  Show(Cloth, !profile.IsInGuideStape());
  // The "new" mark on the wardrobe button follows the skin guide, while the button itself is
  // hidden during the guide stage.
  ShowChild(Child(Cloth, "new"), profile.SkinGuide());
}

// ---- cash -----------------------------------------------------------------------------------

void MainForm::RefreshCash(CostType costType, bool isOpen) {
  if (!Cash) return;
  const int cash = Global::Instance().Cash();
  // Only a gain counts up, measured against the number on screen rather than the last target. If
  // the counter shows 120 on its way from 100 to 200 and the cash becomes 250, the running tween
  // is killed and the next one goes from 120 to 250.
  if (!isOpen && _currentCash < cash) {
    if (_tweener.IsPlaying()) _tweener.Kill(false);
    SoundVolumeModule& sound = SoundVolumeModule::Instance();
    if (costType != CostType::CT_CASHIER) {
      // The register plays its own sound; any other gain has one coin loop at a time.
      if (_addMoneySoundId >= 0) sound.StopSound(_addMoneySoundId);
      _addMoneySoundId = sound.PlaySound(kCoinSoundId, "Scene", true, 0);
    }
    engine::Handle<engine::Text> text = Cash;
    // Each step cuts the float down to a whole number and stores it in _currentCash, so an
    // interrupted count-up leaves the value the player last saw as the next starting point.
    _tweener = kit::Float(static_cast<float>(_currentCash), static_cast<float>(cash), _moneySpeed, [this, text](float v) {
                 _currentCash = static_cast<int>(v);
                 if (text) text->text = UIFunc::ShiftNumK(_currentCash);
               }).OnComplete([this, text] {
      // The end value is read again from the profile, because a float holds whole numbers exactly
      // only up to 16,777,216 and the cash may have changed during the run.
      _currentCash = Global::Instance().Cash();
      if (text) text->text = UIFunc::ShiftNumK(_currentCash);
      // The coin sound was started as a loop, so it has to be stopped here; -1 marks that none is
      // playing.
      if (_addMoneySoundId >= 0) SoundVolumeModule::Instance().StopSound(_addMoneySoundId);
      _addMoneySoundId = -1;
    });
    _tweener.SetTarget(this);
    return;
  }
  _currentCash = cash;
  Cash->text = UIFunc::ShiftNumK(cash);
}

void MainForm::OnRefreshCash(const void*, const GameEventBase& e) {
  RefreshCash(e.GetStructParam<CostType>(0), false);
}

// ---- rewards flying to the counter ---------------------------------------------------------

void MainForm::GotMoney(int amount, CostType costType) { FlyToCash("GotMoney", amount, costType, nullptr); }

void MainForm::GotSmallMoney(int amount, CostType costType, engine::Vec3 position) {
  FlyToCash("GotMoney_Dance", amount, costType, &position);
}

// Spawns a pooled effect, sets it flying to the counter and books the amount under a timer. The
// cash is not in the profile until that timer fires or PayPendingRewards runs. A null position
// leaves the effect at the form's origin.
void MainForm::FlyToCash(const char* poolName, int amount, CostType costType, const engine::Vec3* position) {
  SPool* pool = SimplePool::Instance().GetPool(poolName);
  engine::GameObject* go = pool ? pool->Spawn(true) : nullptr;
  ParticleEmmitEffect* effect = nullptr;
  if (go) {
    // Parenting comes before the local reset, since the local values are relative to the parent.
    // The reset itself is needed because a reused object may still carry the pose of its last
    // flight.
    go->transform().SetParent(&transform(), false);
    if (go->transform().childCount() > 0) go->transform().GetChild(0)->gameObject().SetActive(true);
    go->transform().SetLocalPosition({});
    go->transform().SetLocalRotation({});
    go->transform().SetLocalScale({1, 1, 1});
    // The given position must be set after the local reset, which would otherwise overwrite it.
    if (position) go->transform().SetPosition(*position);
    effect = go->GetComponentInChildren<ParticleEmmitEffect>(true);
  }
  if (!effect) {
    // The reward's source has already been spent: without the effect it is paid at once.
    LOG_ERROR("main HUD: no \"{}\" effect to fly {} cash to the counter; paid at once", poolName, amount);
    // An object without the effect component still came from the pool, so it goes back before the
    // early return.
    if (go && pool) pool->Recycle(go);
    Global::Instance().AddCash(amount, costType);
    return;
  }
  effect->Target = Cash ? &Cash->transform() : nullptr;
  // The callback keeps the pool's name and a handle, not raw pointers, and looks both up when the
  // effect ends, as either may be gone by then.
  std::string name = poolName;
  engine::Handle<engine::GameObject> handle(go);
  effect->Play([name, handle] {
    if (SPool* p = SimplePool::Instance().GetPool(name); p && handle) p->Recycle(handle.Get());
  });
  // The callback needs the timer's id, which is known only once AddTimer has returned. The shared
  // integer bridges this: the lambda holds it now and reads the value written into it afterwards.
  auto id = std::make_shared<int>(0);
  engine::Handle<MainForm> self(this);
  *id = TimerManager::Instance().AddTimer(0, 1, effect->Delay, [self, id] {
    if (MainForm* form = self.Get()) form->Pay(*id);
  });
  // Id 0 is treated as no timer: nothing would call Pay later, so the amount is added now and no
  // entry is made.
  if (*id == 0) {
    Global::Instance().AddCash(amount, costType);
    return;
  }
  _pending[*id] = {amount, costType};
}

void MainForm::Pay(int timerId) {
  auto it = _pending.find(timerId);
  // No entry means the reward was already paid by PayPendingRewards, so a late timer does nothing.
  if (it == _pending.end()) return;
  Pending p = it->second;
  // The entry is removed before the cash is added, so nothing that AddCash sets off can find it
  // and pay it a second time.
  _pending.erase(it);
  Global::Instance().AddCash(p.amount, p.type);
}

void MainForm::PayPendingRewards() {
  std::map<int, Pending> due;
  // The swap empties _pending first and the loop walks a local map, so rewards booked or paid
  // while AddCash runs cannot disturb it. With 50 and 30 waiting, both timers are cancelled and
  // two calls add 80 in all.
  due.swap(_pending);
  for (auto& [id, p] : due) {
    TimerManager::Instance().CancelTimer(id);
    Global::Instance().AddCash(p.amount, p.type);
  }
}

void MainForm::OnGotTax(const void*, const GameEventBase& e) {
  GotMoney(e.GetStructParam<int>(0), e.GetStructParam<CostType>(1));
}

void MainForm::OnGotStayTax(const void*, const GameEventBase& e) {
  GotSmallMoney(e.GetStructParam<int>(0), e.GetStructParam<CostType>(1), e.GetStructParam<engine::Vec3>(2));
}

// ---- buttons --------------------------------------------------------------------------------

bool MainForm::OpenForm(const char* name, const char* group) {
  fw::FormService* ui = GameEntry::UI();
  if (!ui) {
    LOG_ERROR("main HUD: no form service to open \"{}\"", name);
    return false;
  }
  // A form whose template has not shipped is refused (and named) by the service.
  return ui->OpenUIForm(AssetUtility::GetUIFormAsset(name), group) >= 0;
}

std::optional<int> MainForm::RefusalTip(bool mapButton, bool capturing, bool busy) {
  // The order matters only when both states hold: the map button then answers with 66, the
  // wardrobe with 67. With just one of them set, both buttons give the same tip.
  if (mapButton) {
    if (capturing) return kTipCapturing;
    if (busy) return kTipBusy;
  } else {
    if (busy) return kTipBusy;
    if (capturing) return kTipCapturing;
  }
  return std::nullopt;
}

bool MainForm::Refused(bool mapButton) {
  Player* player = ScenePlayer();
  bool capturing = player && player->IsCapturing();
  // Busy means a staged play is running or the player has a ChargedManager. Without a player only
  // the staged play can refuse a click.
  bool busy = GamePlayManager::Instance().IsPlaying() || (player && player->ChargedManager != nullptr);
  std::optional<int> tip = RefusalTip(mapButton, capturing, busy);
  // The tip is shown here, so a caller that gets true only has to return.
  if (tip) Tip(*tip);
  return tip.has_value();
}

void MainForm::OnMapClick() {
  if (Refused(true)) return;
  OpenForm("MapUI", UIGroupNames::DefaultGroup);
}

void MainForm::OnClothClick() {
  if (Refused(false)) return;
  OpenForm("ClothUI", UIGroupNames::DefaultGroup);
  if (Global::Instance().SkinGuide()) GuideManager::Instance().SendGuideStepEvent(GuideStep::GS_CLICK_CLoth);
}

void MainForm::OnSettingClick() { OpenForm("SettingUI", UIGroupNames::DefaultGroup); }

void MainForm::OnFishPlayClick() {
  GamePlayManager& plays = GamePlayManager::Instance();
  // The cast gives null for no building as well as for a building of another type, so both end in
  // the branch below.
  auto* farm = dynamic_cast<FishingFarm*>(plays.FishBuild.Get());
  // A tap that lands after the chef has left the pier (the street changed, a tour took the chef
  // away) has nothing to fish at: the button goes and nothing opens.
  if (!farm) {
    Show(FishPlay, false);
    LOG_INFO("fishing button: no pier is worked now; nothing to open");
    return;
  }
  if (farm->IsFull()) {
    Tip(kTipFishFull);
    return;
  }
  Show(FishTips, false);
  // Only the panel's close ends the fishing view: without the panel it must not start.
  if (!OpenForm("FishPlayUIPanel", UIGroupNames::DefaultGroup)) return;
  plays.StartFishPlay(true, &gameObject());
  ShowChild(Child(FishPlay, "finger"), false);
}

void MainForm::OnInvestigationClick() { OpenForm("ReconnoiterUI", UIGroupNames::DialogGroup); }

void MainForm::OnJumpSunBathClick() {
  // With nothing to skip it is only logged; the button and the progress bar are hidden either way.
  if (!SkipSunbath()) LOG_ERROR("main HUD: no sunbathing to skip");
  Show(JumpSunBathBtn, false);
  Show(SunBathProgress, false);
  engine::Handle<MainForm> self(this);
  // A single call after a delay of 4 seconds. RefreshFirework then decides by the time left
  // whether the widget comes back.
  TimerManager::Instance().AddDeltaTimer(0, 1, 4, [self] {
    if (MainForm* form = self.Get()) form->RefreshFirework(true);
  });
}

void MainForm::OnHandbookClick() { OpenForm("IllustratedHandbookUI", UIGroupNames::DefaultGroup); }

void MainForm::OnGMClick() { OpenForm("GMTool", UIGroupNames::TopGroup); }

// ---- transient widgets ---------------------------------------------------------------------

void MainForm::OnClothRefresh(const void*, const GameEventBase&) { RefreshCloth(); }

void MainForm::OnSceneSwitchTrri(const void*, const GameEventBase&) {
  // Unlike ResetTransient, this does not ask for the remembered trigger, only for a second
  // unlocked scene.
  Show(Map, Global::Instance().GetUnlockSceneList().size() > 1);
}

void MainForm::RefreshFirework(bool isShow) {
  std::optional<float> left = FireworksTimeLeft();
  // No value leaves the widget as it is, whereas a value of 0 hides it.
  if (!left) return;
  Show(Firework, *left > 0 && isShow);
}

void MainForm::OnFishPlay(const void*, const GameEventBase& e) {
  Global& profile = Global::Instance();
  // During the guide stage the whole event is dropped, hiding included, so the button keeps its
  // state.
  if (profile.IsInGuideStape()) return;
  bool show = e.GetStructParam<bool>(0);
  ShowChild(Child(FishPlay, "finger"), show && profile.FishGuide());
  Show(FishPlay, show);
  // The fireworks widget gives way to the fishing button: it hides when the button shows and may
  // return when the button goes.
  RefreshFirework(!show);
  // Each showing uses up one of the remaining hints kept in the profile: with 3 left the hint
  // appears and 2 are stored, and at 0 the button comes without it.
  if (show && profile.FishTipsCount() > 0) {
    Show(FishTips, true);
    const char* names[] = {"Text", "Text1", "Text2"};
    // The three children take the consecutive texts 80, 81 and 82; a missing child or text
    // component is skipped.
    for (int i = 0; i < 3; ++i)
      if (engine::GameObject* t = Child(FishTips, names[i]))
        if (auto* text = t->GetComponent<engine::Text>()) text->text = LanguageTool::GetLang(80 + i);
    profile.SetFishTipsCount(profile.FishTipsCount() - 1);
  } else {
    Show(FishTips, false);
  }
}

void MainForm::OnSunBathing(const void*, const GameEventBase& e) {
  bool active = e.GetStructParam<bool>(0);
  Show(JumpSunBathBtn, active);
  Show(SunBathProgress, active);
  // Only the start touches the fireworks widget. The end of sunbathing does not bring it back
  // here; after a skip, OnJumpSunBathClick does so with its delay.
  if (active) RefreshFirework(false);
}

void MainForm::OnShowWonderPanel(const void*, const GameEventBase&) {
  OpenForm("WondersPanel", UIGroupNames::DefaultGroup);
}

void MainForm::OnUnlockIllustratedHandbook(const void*, const GameEventBase& e) {
  Show(IllustratedHandbookBtn, e.GetStructParam<bool>(0));
}

void MainForm::OnIllustratedHandbookSign(const void*, const GameEventBase& e) {
  ShowChild(Child(IllustratedHandbookBtn, "Sign"), e.GetStructParam<bool>(0));
}

void RegisterMainForm() {
  auto& r = engine::ComponentRegistry::Instance();
  // A second call returns at once, so the type is registered only one time however often this
  // runs.
  if (r.Find("MainForm")) return;
  r.Register<MainForm>("MainForm")
      .Inherit<UGuiForm>()
      .Field("Content", &MainForm::Content)
      .Field("Cash", &MainForm::Cash)
      .Field("Map", &MainForm::Map)
      .Field("Cloth", &MainForm::Cloth)
      .Field("Setting", &MainForm::Setting)
      .Field("Detective", &MainForm::Detective)
      .Field("Investigation", &MainForm::Investigation)
      .Field("LeftTime", &MainForm::LeftTime)
      .Field("FishPlay", &MainForm::FishPlay)
      .Field("FishTips", &MainForm::FishTips)
      .Field("JumpSunBathBtn", &MainForm::JumpSunBathBtn)
      .Field("SunBathProgress", &MainForm::SunBathProgress)
      .Field("DayNight", &MainForm::DayNight)
      .Field("DayNightIcon", &MainForm::DayNightIcon)
      .Field("DayNightClock", &MainForm::DayNightClock)
      .Field("Firework", &MainForm::Firework)
      .Field("FireworkBuff", &MainForm::FireworkBuff)
      .Field("BuffCDText", &MainForm::BuffCDText)
      .Field("WarmingObj", &MainForm::WarmingObj)
      .Field("WarmingText", &MainForm::WarmingText)
      .Field("WarmingText2", &MainForm::WarmingText2)
      .Field("IllustratedHandbookBtn", &MainForm::IllustratedHandbookBtn);
}

}  // namespace game
