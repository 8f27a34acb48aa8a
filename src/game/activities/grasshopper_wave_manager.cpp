/*
 * Drives one scene's grasshopper cycle as a small state machine: Update counts a cool-down, then a
 * warning, and StartGrasshopper either ends the wave at once through an armed sonic wave or spawns
 * it. Hits come in through HitGrasshopper, and the last kill leads to EndGrasshopper, which puts
 * the cool-down back. Progress is mirrored into Global under per-scene keys, from which the
 * constructor resumes a wave or a warning. Delayed steps run through After and hang on _life,
 * which OnSwichScene replaces, so it must run before the scene goes; the destructor calls it if
 * nobody has.
 */
#include "game/activities/grasshopper_wave_manager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <random>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "game/activities/grasshopper.h"
#include "game/activities/grasshopper_defense_area.h"
#include "game/activities/grasshopper_target_point.h"
#include "game/characters/entity_helper.h"
#include "game/characters/player.h"
#include "game/data/activity_readers.h"
#include "game/data/activity_rows.h"
#include "framework/ui/form_service.h"
#include "framework/ui/ui_form.h"
#include "game/frame/asset_utility.h"
#include "game/frame/event_extension.h"
#include "game/frame/game_entry.h"
#include "game/frame/language_tool.h"
#include "game/frame/simple_pool.h"
#include "game/frame/sound_volume_module.h"
#include "game/frame/timer_manager.h"
#include "game/frame/tool.h"
#include "game/frame/ui_func.h"
#include "game/frame/whole_number.h"
#include "game/progress/game_play_links.h"
#include "game/progress/game_play_manager.h"
#include "game/progress/global.h"
#include "game/progress/guide_manager.h"
#include "game/world/camera_manager.h"
#include "game/world/live_scene.h"
#include "game/world/scene.h"
#include "kit/camera/virtual_camera.h"

namespace game {

namespace {
constexpr float kPadDelay = 0.2f, kHitDelay = 0.5f, kBlastSeconds = 2, kBubbleSeconds = 3;
constexpr float kIntroBlend = 5, kIntroBack = 2, kBlendGrace = 1;
constexpr float kStoreEvery = 5;
constexpr const char* kEffect = "Grasshopper_Effect";

// Searches depth first, a node before its children. An inactive object that bears the name is
// passed over and the search goes on.
engine::GameObject* FindNamed(engine::Transform* t, const std::string& name) {
  if (!t) return nullptr;
  if (t->gameObject().name() == name && t->gameObject().activeInHierarchy()) return &t->gameObject();
  for (int i = 0; i < t->childCount(); ++i)
    if (engine::GameObject* g = FindNamed(t->GetChild(i), name)) return g;
  return nullptr;
}

engine::GameObject* ChildOf(engine::Transform* t, const char* name) {
  engine::Transform* c = t ? t->Find(name) : nullptr;
  return c ? &c->gameObject() : nullptr;
}

// The position is captured by value, so the effect appears where the grasshopper was even if it
// has moved or been recycled by the time the effect object arrives.
void ShowEffectAt(engine::Vec3 at) {
  EntityHelper::ShowSimpleEffect(kEffect, 0, [at](engine::GameObject* fx) {
    fx->transform().SetPosition(at);
    fx->transform().SetLocalScale({1, 1, 1});
  });
}

bool MainUiOpen() {
  fw::FormService* ui = GameEntry::UI();
  if (!ui) return false;
  if (fw::UIForm* form = ui->GetUIForm(AssetUtility::GetUIFormAsset("MainUI"))) return form->IsOpen();
  return false;
}
}  // namespace

// The scene holds its wave through the ISceneWave interface, so the cast also gives null when the
// scene has no wave object.
GrasshopperWaveManager* GrasshopperWaveManager::Current() {
  Scene* scene = LiveScene();
  return scene ? dynamic_cast<GrasshopperWaveManager*>(scene->CurrentGrasshopperWave.get()) : nullptr;
}

// With a row warning of 30 the ceiling is 60: a stored 45 stays 45, 3 becomes 10, and NaN or 500
// becomes 60. With a row warning of 90 the ceiling is 90. The finite check must come before the
// final max, since a NaN fails every comparison.
float GrasshopperWaveManager::RestoredWarning(float stored, int rowWarning) {
  const float ceiling = std::max(static_cast<float>(rowWarning), kMaxRestoredWarning);
  if (!std::isfinite(stored) || stored > ceiling) stored = ceiling;
  return std::max(stored, kMinRestoredWarning);
}

// With 8 points a wanted 8 or 20 gives 7, while 5 stays 5. With no points a wanted 3 gives -1,
// which the caller treats like 0.
int GrasshopperWaveManager::WaveSizeToLand(int wanted, int landingPoints) {
  return wanted >= landingPoints ? landingPoints - 1 : wanted;
}

int GrasshopperWaveManager::WarningWholeSeconds(float seconds) { return SaturatingInt(std::floor(seconds)); }

// The scene id goes straight in front of the name, so scene 3 stores "3HaveSonicWave". Changing a
// name or the id orphans what players have already stored. Keys used without this prefix are
// shared by all scenes.
std::string GrasshopperWaveManager::Key(const char* name) const { return std::to_string(_sceneID) + name; }

GrasshopperWaveManager::GrasshopperWaveManager(Scene& scene, const TBLocus* row) : _sceneID(scene.SceneId), _scene(&scene) {
  Global& g = Global::Instance();
  HasGrasshopperInScene = g.GetBoolCache(Key("_HasGrasshopperInScene"), false);
  HasWarningInScene = g.GetBoolCache(Key("HasWarningInScene"), false);
  // These two are stored without a scene prefix: taking a tool in one scene counts as the first
  // time for every scene. The intro flag below is kept for each scene.
  _fristTimeInsecticide = g.GetBoolCache("fristTimeInsecticide", true);
  _fristTimeSonicWave = g.GetBoolCache("fristTimeSonicWave", true);
  _fristTimePlay = g.GetBoolCache(Key("fristTimePlay"), true);
  data = row;
  // A null row leaves the object inert: Update, HitGrasshopper and OnSwichScene all return early
  // on it, so the scene objects need not be looked up.
  if (!data) return;

  _locustareaObj = FindNamed(scene.Root(), "Locustarea");
  if (engine::GameObject* field = _locustareaObj.Get()) {
    for (auto* p : field->GetComponentsInChildren<GrasshopperTargetPoint>(false)) _grasshopperTargets.emplace_back(p);
    // The device is looked for beside the field, under the same parent, and not inside it. Without
    // a field it stays null and both errors are logged.
    _sonicWaveObj = ChildOf(field->transform().parent(), "SonicWave");
  } else {
    LOG_ERROR("grasshoppers: scene {} has no active field \"Locustarea\"", _sceneID);
  }
  if (!_sonicWaveObj) LOG_ERROR("grasshoppers: scene {} has no sonic-wave device \"SonicWave\"", _sceneID);
  _locustWarningWarningArea = ChildOf(scene.Root(), "LocustWarning");
  _startPos = Tool::GetPointFromString(data->StartPoint);
  _insecticidePoint = Tool::GetPointFromString(data->AttackPoint);
  _sonicWavePoint = Tool::GetPointFromString(data->DefensePoint);
  // Full times from the row are the defaults; a restored warning overwrites its own below.
  _leftTickTime = static_cast<float>(data->CoolDown);
  _warningLeftTime = static_cast<float>(data->Warning);

  // A stored wave takes precedence over a stored warning. _haveSonicWave is not read back here, so
  // it is still false and StartGrasshopper takes the spawning path.
  if (HasGrasshopperInScene) {
    // With no stored count the -1 makes StartGrasshopper draw a fresh size.
    _grasshoppersNum = g.GetIntCache(Key("grasshoppersNum"), -1);
    // The tools of a wave in progress come back with it.
    HaveInsecticide = g.GetBoolCache(Key("HaveInsecticide"), false);
    StartGrasshopper();
  } else if (HasWarningInScene) {
    _warningLeftTime = RestoredWarning(g.GetFloatCache(Key("WarningLeftTime"), kMaxRestoredWarning), data->Warning);
    // Must be set before StartWarning, which uses it to choose between showing the armed device
    // and putting up the pad.
    _haveSonicWave = g.GetBoolCache(Key("HaveSonicWave"), false);
    StartWarning();
  }
}

GrasshopperWaveManager::~GrasshopperWaveManager() {
  // OnSwichScene clears data, so a scene that was already left is not cleaned up twice.
  if (data) OnSwichScene();
}

engine::Transform* GrasshopperWaveManager::Field() const {
  engine::GameObject* f = _locustareaObj.Get();
  return f ? &f->transform() : nullptr;
}

// Runs a step once after the delay. The timer's id is known only when AddTimer returns, so the
// callback reads it through the shared slot to take itself off _timers.
void GrasshopperWaveManager::After(float seconds, std::function<void()> step) {
  std::weak_ptr<bool> life = _life;
  auto slot = std::make_shared<int>(0);
  *slot = TimerManager::Instance().AddTimer(0, 1, seconds, [this, life, slot, step = std::move(step)] {
    // The life token is tested first: once it has expired the object may be gone, and even reading
    // data would be invalid.
    if (life.expired() || !data) return;
    _timers.erase(std::remove(_timers.begin(), _timers.end(), *slot), _timers.end());
    step();
  });
  if (*slot > 0) _timers.push_back(*slot);
}

void GrasshopperWaveManager::StoreTools() {
  Global& g = Global::Instance();
  g.SetBoolCache(Key("HaveSonicWave"), _haveSonicWave);
  g.SetBoolCache(Key("HaveInsecticide"), HaveInsecticide);
}

// Exactly one phase advances per call: a running wave comes before a warning, and a warning before
// the cool-down. A wave has no time limit here; it ends only through EndGrasshopper.
void GrasshopperWaveManager::Update(float elapseSeconds, float) {
  if (!data) return;
  if (_warnPending) {
    // The first Update after StartWarning only clears the flag. CoWarming is then tried on every
    // later frame until it succeeds and clears _warnPending.
    if (_warnStartedThisFrame) _warnStartedThisFrame = false;
    else CoWarming();
  }
  if (HasGrasshopperInScene) {
    IsPlayingGrasshopper = true;
    return;
  }
  if (HasWarningInScene) {
    IsPlayingGrasshopper = true;
    _warningLeftTime -= elapseSeconds;
    _t += elapseSeconds;
    if (_t > kStoreEvery) {
      _t = 0;
      // Rounded up, so 42.3 seconds left is stored as 43 and a restart never shortens the warning
      // by rounding. Writing at intervals instead of each frame means a restart can repeat a few
      // seconds.
      Global::Instance().SetFloatCache(Key("WarningLeftTime"), std::ceil(_warningLeftTime));
    }
    if (_warningLeftTime <= 0) StartGrasshopper();
    return;
  }
  _leftTickTime -= elapseSeconds;
  // Becomes true before the cool-down has run out: with NotThief at 20 it is false at 25 seconds
  // left and true at 19.
  IsPlayingGrasshopper = _leftTickTime < static_cast<float>(data->NotThief);
  if (_leftTickTime <= 0) StartWarning();
}

void GrasshopperWaveManager::StartWarning() {
  HasWarningInScene = true;
  // Does nothing when the sonic wave is already armed, as after a restore; the device itself is
  // switched on further down for that case.
  ShowSonicWavePoint();
  // The banner is told from the next frame on, once the main form is open: a warning restored at
  // load would otherwise be wiped by the load's own clean-up of the HUD.
  _warnPending = true;
  _warnStartedThisFrame = true;
  Global::Instance().SetBoolCache(Key("HasWarningInScene"), true);
  if (_haveSonicWave) {
    if (engine::GameObject* dev = _sonicWaveObj.Get()) dev->SetActive(true);
  }
}

void GrasshopperWaveManager::CoWarming() {
  // Returning with _warnPending still set is what makes Update try again on the next frame.
  if (!MainUiOpen()) return;
  _warnPending = false;
  // The seconds are read when the banner is told, not when the warning began, so time spent
  // waiting for the main form is already taken off.
  EventExtension::FireNow(GameEntry::Event(), CustomEventType::GrasshopperWarming, nullptr,
                          WarningWholeSeconds(_warningLeftTime));
}

// Reached from a warning that ran out or from the constructor restoring a wave. The offer of the
// sonic wave ends here, and a banner not yet told is dropped.
void GrasshopperWaveManager::StartGrasshopper() {
  HideSonicWavePoint();
  _warnPending = false;
  Global& g = Global::Instance();
  // The wave and its size land together: a restart brings back the wave that was on the street.
  StoreBatch batch = g.Batch();
  if (_haveSonicWave) {
    // Called before the effect so that all state is back in the cool-down at once. It reads
    // _haveSonicWave to leave out the bubble and then clears it, so the wave is used up. It leaves
    // the device visible for the blast.
    EndGrasshopper();
    engine::GameObject* dev = _sonicWaveObj.Get();
    engine::GameObject* fx = dev ? ChildOf(&dev->transform(), "Effect") : nullptr;
    if (fx) fx->SetActive(true);
    if (SoundVolumeModule::HasInstance()) SoundVolumeModule::Instance().PlaySound(kSonicSound, "Scene", false, 0);
    LOG_INFO("grasshoppers: the sonic wave drove the wave off in scene {}", _sceneID);
    // The device is fetched again through its handle, because it may have been destroyed during
    // the two seconds.
    After(kBlastSeconds, [this] {
      engine::GameObject* d = _sonicWaveObj.Get();
      if (engine::GameObject* e = d ? ChildOf(&d->transform(), "Effect") : nullptr) e->SetActive(false);
      if (d) d->SetActive(false);
      UIFunc::ShowSpecialTip({LanguageTool::GetLang(kSonicTipWords)});
    });
    return;
  }
  if (engine::GameObject* w = _locustWarningWarningArea.Get()) w->SetActive(true);
  for (auto& p : _grasshopperTargets)
    if (GrasshopperTargetPoint* point = p.Get()) point->Reset();
  HasGrasshopperInScene = true;
  HasWarningInScene = false;
  _warningLeftTime = static_cast<float>(data->Warning);
  // The intro plays once per scene, and not while GamePlayManager reports that it is playing. If
  // it is skipped for that reason the flag stays set and a later wave can still show it.
  if (!GamePlayManager::Instance().IsPlaying() && _fristTimePlay) PlayIntro();
  g.SetBoolCache(Key("_HasGrasshopperInScene"), true);
  g.SetBoolCache(Key("HasWarningInScene"), false);
  if (engine::GameObject* field = _locustareaObj.Get()) {
    Player* player = _scene ? _scene->GetPlayer() : nullptr;
    // The bubble may ask its condition after the player is gone. The token is checked before the
    // raw pointer is used, and with no player it is empty and counts as expired, so the null
    // pointer is never followed.
    std::weak_ptr<const int> life = player ? player->LifeToken() : std::weak_ptr<const int>{};
    engine::Transform* steer = field->transform().Find("SteerPoint");
    steerID = GuideManager::Instance().CreateBubble(
        steer ? steer : &field->transform(), "UIMain/pelm_locust_icon",
        [player, life] { return !life.expired() && player->IsDeinsectization(); }, 0, nullptr);
  }

  int n = _grasshoppersNum;
  // A kept count above 0 comes only from a restore. EndGrasshopper sets it to 0, so later waves
  // draw their size from the row; a draw without a value becomes 0 and falls into the branch that
  // ends the wave.
  if (n <= 0) {
    std::mt19937 rng(static_cast<unsigned>(engine::Random::Range(0, INT_MAX)));
    n = DrawWaveSize(*data, rng).value_or(0);
  }
  const int points = static_cast<int>(_grasshopperTargets.size());
  // Applied to restored counts too, as the stored number may exceed the points the scene has now.
  // The point left over gives DrawFreePoint something to offer when a grasshopper is hit.
  n = WaveSizeToLand(n, points);
  if (n <= 0) {
    // Nothing can land: a wave left running would hold the thief back for ever.
    LOG_ERROR("grasshoppers: scene {} places no grasshopper ({} landing points, Refresh \"{}\"); the wave ends",
              _sceneID, points, data->Refresh);
    _haveSonicWave = true;  // ends without the sweat bubble
    EndGrasshopper();
    return;
  }
  SpawnWave(n);
  // SpawnWave may already have ended the wave when nothing could be spawned, and then no count is
  // stored.
  if (HasGrasshopperInScene) g.SetIntCache(Key("grasshoppersNum"), LiveCount());
  LOG_INFO("grasshoppers: a wave of {} in scene {}", n, _sceneID);
  After(kPadDelay, [this] { ShowInsecticidePoint(); });
}

// Each free point is equally likely. Null when none is free or all handles are dead, and callers
// must cope with that.
GrasshopperTargetPoint* GrasshopperWaveManager::DrawFreePoint() {
  std::vector<GrasshopperTargetPoint*> free;
  for (auto& p : _grasshopperTargets)
    if (GrasshopperTargetPoint* point = p.Get(); point && point->IsFree()) free.push_back(point);
  if (free.empty()) return nullptr;
  return free[engine::Random::Range(0, static_cast<int>(free.size()))];
}

// If the pool runs dry partway, the grasshoppers already spawned stay and form a smaller wave.
// Only a wave with none at all is ended.
void GrasshopperWaveManager::SpawnWave(int n) {
  SPool* pool = SimplePool::Instance().GetPool(Grasshopper::kPool);
  engine::Transform* world = _scene ? _scene->GetWorld() : nullptr;
  for (int i = 0; i < n; ++i) {
    engine::GameObject* go = pool ? pool->Spawn(true) : nullptr;
    if (!go) {
      LOG_ERROR("grasshoppers: no pool \"{}\"", Grasshopper::kPool);
      break;
    }
    go->transform().SetParent(world, false);
    go->transform().SetPosition(_startPos);
    auto* g = go->GetComponent<Grasshopper>();
    // Recycle destroys the component before the object returns to the pool, so a reused object can
    // come back without one.
    if (!g) g = go->AddComponent<Grasshopper>();
    _grasshoppers.emplace_back(g);
    GrasshopperTargetPoint* point = DrawFreePoint();
    g->Init();
    g->SetTarget(point);
    // The point learns of its grasshopper within this pass, before the next pass draws among the
    // free points.
    if (point) point->SetGrasshopper(g);
    g->MoveToTarget();
  }
  if (_grasshoppers.empty()) EndGrasshopper();
}

void GrasshopperWaveManager::PlayIntro() {
  // Stored before the intro runs, so a restart in the middle of it does not play it again.
  Global::Instance().SetBoolCache(Key("fristTimePlay"), false);
  _fristTimePlay = false;
  GamePlayManager::Instance().SetPlayerCanMove(true);
  _introRunning = true;
  auto& links = GamePlayLinks::Current();
  if (engine::GameObject* main = engine::GameObject::Find("MainUI"); main && links.showMainContent)
    links.showMainContent(*main, false);
  CameraManager& cams = CameraManager::Instance();
  std::weak_ptr<bool> life = _life;
  // The camera may call back after the scene is left, so the token guards this call as well.
  auto once = [this, life] {
    if (!life.expired()) EndIntro();
  };
  // The blend's callback, at once when the camera refuses, or the blend time and a grace second.
  if (!cams.ActiveCamera(cams.LocustareaCamera.Get(), kit::BlendStyle::EaseInOut, once, kIntroBlend)) {
    EndIntro();
    return;
  }
  // Fallback at 5 + 1 = 6 seconds, should the blend's callback not come. Whichever arrives second
  // finds _introRunning false and does nothing.
  After(kIntroBlend + kBlendGrace, [this] { EndIntro(); });
}

void GrasshopperWaveManager::EndIntro() {
  if (!_introRunning) return;
  _introRunning = false;
  CameraManager& cams = CameraManager::Instance();
  cams.ActiveCamera(cams.NormalCamera.Get(), kit::BlendStyle::EaseInOut, nullptr, kIntroBack);
  auto& links = GamePlayLinks::Current();
  if (engine::GameObject* main = engine::GameObject::Find("MainUI"); main && links.showMainContent)
    links.showMainContent(*main, true);
  GamePlayManager::Instance().SetPlayerCanMove(false);
}

// Common end for a beaten wave, one driven off by the sonic wave and one that could not be placed.
// It returns every flag, timer and stored tool to the start of a cool-down.
void GrasshopperWaveManager::EndGrasshopper() {
  _grasshoppersNum = 0;
  HasGrasshopperInScene = HasWarningInScene = HaveInsecticide = false;
  Global& g = Global::Instance();
  g.SetBoolCache(Key("_HasGrasshopperInScene"), false);
  g.SetBoolCache(Key("HasWarningInScene"), false);
  _leftTickTime = static_cast<float>(data->CoolDown);
  _warningLeftTime = static_cast<float>(data->Warning);
  Player* player = _scene ? _scene->GetPlayer() : nullptr;
  if (player) player->EndDeinsectization();
  for (auto& p : _grasshopperTargets)
    if (GrasshopperTargetPoint* point = p.Get()) point->ClearGrasshopper();
  HideInsecticidePoint();
  if (steerID > 0) GuideManager::Instance().DestroyBubble(steerID);
  steerID = -1;
  if (engine::GameObject* w = _locustWarningWarningArea.Get()) w->SetActive(false);
  // The bubble marks a wave beaten by hand. The flag must still hold its old value here, which is
  // why it is cleared only afterwards.
  if (!_haveSonicWave && player) {
    engine::Transform* root = player->GetRoot();
    engine::Transform* rest = root ? root->Find("RestEffect") : nullptr;
    int bubble = GuideManager::Instance().CreateBubble(rest ? rest : root, "UIMain/pelm_liuhan", nullptr, 0, nullptr);
    After(kBubbleSeconds, [bubble] { GuideManager::Instance().DestroyBubble(bubble); });
    LOG_INFO("grasshoppers: the wave in scene {} is cleared", _sceneID);
  }
  _haveSonicWave = false;
  // Both tools are false by now, so neither carries over into the next cycle or a restart.
  StoreTools();
}

void GrasshopperWaveManager::HitGrasshopper(Grasshopper& grasshopper) {
  if (!data || !HasGrasshopperInScene) return;
  // Insecticide makes a hit count 3 instead of 1.
  grasshopper.OnHit(HaveInsecticide ? 3 : 1);
  engine::Handle<Grasshopper> g(&grasshopper);
  if (grasshopper.Hp <= 0) {
    // Stays in _dying until the delayed kill, which keeps the wave open although LiveCount no
    // longer counts it.
    _dying.push_back(g);
    After(kHitDelay, [this, g] { KillGrasshopper(g); });
    return;
  }
  // A survivor gets its new point at once but shows itself and moves only after the delay. The
  // step holds a handle, as the grasshopper may be gone by then.
  GrasshopperTargetPoint* point = DrawFreePoint();
  grasshopper.SetTarget(point);
  if (point) point->SetGrasshopper(&grasshopper);
  After(kHitDelay, [g] {
    Grasshopper* h = g.Get();
    if (!h) return;
    h->ShowModel();
    h->MoveToTarget();
    ShowEffectAt(h->transform().position());
  });
}

void GrasshopperWaveManager::KillGrasshopper(engine::Handle<Grasshopper> handle) {
  // Removed before the null check, so a grasshopper destroyed in the meantime cannot keep the wave
  // from ending.
  _dying.erase(std::remove(_dying.begin(), _dying.end(), handle), _dying.end());
  Grasshopper* g = handle.Get();
  if (!g) return;
  ShowEffectAt(g->transform().position());
  g->HideModels();
  _grasshoppers.erase(std::remove(_grasshoppers.begin(), _grasshoppers.end(), handle), _grasshoppers.end());
  Global::Instance().SetIntCache(Key("grasshoppersNum"), LiveCount());
  Recycle(*g);
  // Both tests are needed. If the last two are struck 0.2 seconds apart, the first kill already
  // finds no live one, but the second is still in _dying and its kill ends the wave.
  if (LiveCount() == 0 && _dying.empty()) EndGrasshopper();
}

// Leaves out dead handles and grasshoppers at 0 Hp, so a count stored during a kill delay does not
// bring the dying ones back.
int GrasshopperWaveManager::LiveCount() const {
  int n = 0;
  for (auto& h : _grasshoppers)
    if (Grasshopper* g = h.Get(); g && g->Hp > 0) ++n;
  return n;
}

void GrasshopperWaveManager::Recycle(Grasshopper& g) {
  g.SetTarget(nullptr);
  // The object is taken from the component before the component is destroyed; only the object goes
  // back to the pool.
  engine::GameObject& go = g.gameObject();
  engine::Destroy(static_cast<engine::Component*>(&g));
  if (SPool* pool = SimplePool::Instance().GetPool(Grasshopper::kPool)) pool->Recycle(&go);
}

GrasshopperDefenseArea* GrasshopperWaveManager::ShowPad(engine::Vec3 at, int nameId, bool video, const std::string& icon,
                                                        bool sonic) {
  SPool* pool = SimplePool::Instance().GetPool(GrasshopperDefenseArea::kPool);
  engine::GameObject* go = pool ? pool->Spawn(true) : nullptr;
  if (!go || !_scene) {
    LOG_ERROR("grasshoppers: no pad from the pool \"{}\"", GrasshopperDefenseArea::kPool);
    return nullptr;
  }
  go->transform().SetParent(_scene->Root(), false);
  go->transform().SetLocalPosition(at);
  auto* pad = go->GetComponent<GrasshopperDefenseArea>();
  if (!pad) pad = go->AddComponent<GrasshopperDefenseArea>();
  std::weak_ptr<bool> life = _life;
  // Runs when the pad grants its tool. It drops the pad's handle, so a later Hide call leaves that
  // pad alone, and stores the tools at once so a restart keeps them.
  auto action = [this, life, sonic] {
    if (life.expired() || !data) return;
    Global& g = Global::Instance();
    if (sonic) {
      _fristTimeSonicWave = false;
      g.SetBoolCache("fristTimeSonicWave", false);
      _sonicWaveArea = nullptr;
      if (engine::GameObject* dev = _sonicWaveObj.Get()) dev->SetActive(true);
      _haveSonicWave = true;
      LOG_INFO("grasshoppers: the sonic wave is armed");
    } else {
      _fristTimeInsecticide = false;
      g.SetBoolCache("fristTimeInsecticide", false);
      _insecticideArea = nullptr;
      HaveInsecticide = true;
      LOG_INFO("grasshoppers: insecticide taken");
    }
    StoreTools();
  };
  pad->Init(0, nameId, action, video, "Icon/" + icon, sonic ? ADType::SonicWave : ADType::Insecticide, true, 1);
  return pad;
}

void GrasshopperWaveManager::ShowSonicWavePoint() {
  if (_sonicWaveArea || _haveSonicWave) return;  // an armed wave shows the device, no pad
  // The video argument is false until this tool has been taken once, in whichever scene that was.
  _sonicWaveArea = ShowPad(_sonicWavePoint, kSonicPadWords, !_fristTimeSonicWave, data->IconOne, true);
}

void GrasshopperWaveManager::ShowInsecticidePoint() {
  // The call comes a short delay after the spawn, so the wave may have ended by then; a restored
  // wave may already have its insecticide.
  if (_insecticideArea || HaveInsecticide || !HasGrasshopperInScene) return;
  _insecticideArea = ShowPad(_insecticidePoint, kInsecticidePadWords, !_fristTimeInsecticide, data->IconTwo, false);
}

void GrasshopperWaveManager::HideSonicWavePoint() {
  if (GrasshopperDefenseArea* pad = _sonicWaveArea.Get()) pad->Destroy();
  _sonicWaveArea = nullptr;
}

void GrasshopperWaveManager::HideInsecticidePoint() {
  if (GrasshopperDefenseArea* pad = _insecticideArea.Get()) pad->Destroy();
  _insecticideArea = nullptr;
}

// The order matters: pending steps are cut off first, and the live count is stored before the
// grasshoppers are recycled, or it would read 0. The stored wave flag is left as it is, so the
// next visit resumes the wave. Clearing data comes last and makes later calls do nothing.
void GrasshopperWaveManager::OnSwichScene() {
  if (!data) return;
  for (int id : _timers) TimerManager::Instance().CancelTimer(id);
  _timers.clear();
  _life = std::make_shared<bool>(true);  // drops every pending step
  _warnPending = false;
  if (_introRunning) EndIntro();
  HideSonicWavePoint();
  HideInsecticidePoint();
  if (HasGrasshopperInScene) Global::Instance().SetIntCache(Key("grasshoppersNum"), LiveCount());
  for (auto& h : _grasshoppers)
    if (Grasshopper* g = h.Get()) Recycle(*g);
  _grasshoppers.clear();
  _dying.clear();
  data = nullptr;
  _scene = nullptr;
}

}  // namespace game
