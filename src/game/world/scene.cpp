/*
 * Runs one street from entry to departure. OnEnter prepares the managers and asks for the scene
 * asset; OnLoadSceneSuccess checks the loaded objects, indexes the buildings, makes the player and
 * pads, and sets _isCompelted, without which Update does nothing. Unlock events then switch on
 * indexed buildings or hire staff, and bills lying on the ground are gathered every half second.
 * OnLeave takes it apart in a fixed order, stopping the street before its characters and clearing
 * the index before its wrappers. Most outside work goes through SceneLinks hooks.
 */
#include "game/world/scene.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/nav/navigation.h"
#include "engine/cutscene/cutscene_player.h"
#include "engine/engine.h"
#include "engine/render/audio_source.h"
#include "engine/text/number_parse.h"
#include "game/frame/tool.h"
#include "game/buildings/building.h"
#include "game/characters/player.h"
#include "game/characters/thielf.h"
#include "game/world/camera_manager.h"
#include "game/world/fly_manager.h"
#include "game/world/hud_manager.h"
#include "game/world/scene_building.h"
#include "game/world/scene_links.h"
#include "game/world/spawner_manager.h"
#include "game/world/wait_area.h"
#include "game/world/world_links.h"

namespace game {
namespace {

constexpr int kEventUnlockBuilding = 102;
constexpr int kEventCheckPointUnlock = 106;
constexpr int kEventLoadedResource = 120;
constexpr int kUnlockBuilding = 1, kUnlockNpc = 2;
constexpr int kCostBigStomach = 10010;

// "12|15" gives {12, 15}. Text that GetArray cannot turn into a list gives an empty one, so loops
// over the result simply do nothing.
std::vector<int> IntParts(const std::string& text) {
  return Tool::GetArray<int>(text, '|').value_or(std::vector<int>{});
}

// The buildings' own base, seen as the scene indexes it.
class BuildingRef : public ISceneBuilding {
 public:
  explicit BuildingRef(Building& b) : building_(&b) {}
  // Once the building is gone the handle is empty, and the wrapper reports id 0, type 0 and no
  // root instead of touching freed memory.
  int32_t GetBuildingId() const override { return building_ ? building_->BuildingId : 0; }
  int32_t GetBuildingType() const override { return building_ ? building_->BuildingType : 0; }
  engine::Transform* GetBuildingRoot() const override { return building_ ? &building_->transform() : nullptr; }

 private:
  engine::Handle<Building> building_;
};

// Depth first, parent before children, which sets the order that IndexBuildings relies on. Active
// state is not tested, so buildings that are still switched off are found too. `out` holds raw
// pointers into `refs`, so `refs` must live as long as anything built from `out`.
void CollectBuildings(engine::GameObject& go, std::vector<std::pair<engine::Component*, ISceneBuilding*>>& out,
                      std::vector<std::unique_ptr<ISceneBuilding>>& refs) {
  for (auto& c : go.components()) {
    if (!c->IsAlive()) continue;
    // ISceneBuilding is tried first, so a component that already implements it is listed directly
    // and not wrapped a second time.
    if (auto* b = dynamic_cast<ISceneBuilding*>(c.get())) {
      out.emplace_back(c.get(), b);
    } else if (auto* real = dynamic_cast<Building*>(c.get())) {
      refs.push_back(std::make_unique<BuildingRef>(*real));
      out.emplace_back(c.get(), refs.back().get());
    }
  }
  engine::Transform& t = go.transform();
  for (int i = 0; i < t.childCount(); ++i) CollectBuildings(t.GetChild(i)->gameObject(), out, refs);
}

}  // namespace

Scene::Scene() = default;

// Also covers a scene destroyed without OnLeave: the thief, player and subscription steps each
// test whether there is still something to undo.
Scene::~Scene() {
  SpawnerManager::Instance().ForgetScene(this);
  if (_thielf) RemoveThielf(*_thielf);
  RemovePlayer();
  if (_subscribed) SceneLinks::Current().unsubscribe(*this);
}

void Scene::OnEnter() {
  auto& links = SceneLinks::Current();
  // Lowered first, so Update stays idle until OnLoadSceneSuccess has finished.
  _isCompelted = false;
  links.levelsLoad(SceneId);
  FlyManager::Instance().Init();
  links.spawnerInit(*this);
  HUDManager::Instance().Init();
  links.specialPlaysInit(*this);
  links.multipliersReset(*this);
  links.emotionInit();
  links.soundInit(SceneId);
  // The result is remembered, so entering again while subscribed does not subscribe twice.
  if (!_subscribed) _subscribed = links.subscribe(*this);
  engine::Time::SetTimeScale(1);
  const TBStageBase* stage = links.stageRow(SceneId);
  if (!stage) {
    LOG_ERROR("cannot find this row with id = {}", SceneId);
    // The managers above are already set up at this point, but no asset is requested, so the scene
    // never becomes complete.
    return;
  }
  links.loadSceneAsset(stage->SceneID, *this);
  if (SceneId >= 2) {
    links.clearFishGuide();
    if (links.newSceneAwardPending(SceneId)) links.openForm("NewSceneUI", "Dialog", stage->Reward);
  }
}

// Gathers the names of all missing objects before giving up, so one failed load logs the whole
// list. Up to that check nothing has been created or switched, only looked up.
bool Scene::OnLoadSceneSuccess() {
  std::vector<std::string> missing;
  auto tagged = [&](const char* tag) -> engine::GameObject* {
    engine::GameObject* go = engine::GameObject::FindWithTag(tag);
    if (!go) missing.push_back(std::string("object tagged \"") + tag + "\"");
    return go;
  };
  auto named = [&](const char* name) -> engine::GameObject* {
    engine::GameObject* go = engine::GameObject::Find(name);
    if (!go) missing.push_back(std::string("object \"") + name + "\"");
    return go;
  };
  auto child = [&](engine::GameObject* parent, const char* name) -> engine::Transform* {
    engine::Transform* t = parent ? parent->transform().Find(name) : nullptr;
    // A missing parent is already on the list, so its children are not reported as well.
    if (parent && !t) missing.push_back(std::string("child \"") + name + "\" of \"" + parent->name() + "\"");
    return t;
  };

  engine::GameObject* root = tagged("SceneRoot");
  engine::GameObject* world = tagged("World");
  engine::GameObject* waitGo = tagged("WaitArea");
  _root = root ? &root->transform() : nullptr;
  _world = world ? &world->transform() : nullptr;
  StartPoint = child(world, "StartPoint");
  engine::Transform* endPoint = child(world, "EndPoint");
  engine::Transform* thiefEnd = child(world, "end");
  engine::Transform* cut = child(root, "ThiefCutscene");
  _timelineRoot = cut ? &cut->gameObject() : nullptr;
  HallWaitArea = waitGo ? waitGo->GetComponent<WaitArea>() : nullptr;
  if (waitGo && !HallWaitArea) missing.push_back("WaitArea component on the object tagged \"WaitArea\"");
  engine::GameObject* spawnPoints = named("SpawnPoints");
  engine::GameObject* thiefPoints = named("ThiefPoint");
  engine::GameObject* cameras = named("AllCameras");
  // These two results are dropped; the lookups serve only to report a missing camera.
  child(cameras, "Main Camera");
  child(cameras, "InGameCamera");
  if (!missing.empty()) {
    for (const std::string& m : missing) LOG_ERROR("scene {} lacks {}", SceneId, m);
    return false;
  }

  // Must come before AddPlayer, which takes the rig's normal camera.
  CameraManager::Instance().Init();
  // This object is optional, unlike those above. It is switched off while the street runs and
  // switched on again in OnLeave.
  engine::GameObject* temp = engine::GameObject::Find("Camera");
  TempCameraGo = temp;
  if (temp) temp->SetActive(false);
  // The index has to exist before ShowUnlockBuilding, which finds buildings by id in it.
  IndexBuildings();
  AddPlayer();
  ShowLockPoint();
  ShowUnlockBuilding();
  // The characters walk on the street's mesh, built from the ground the asset marks.
  if (!engine::Navigation::BuildForScene(root->sceneId()))
    LOG_ERROR("scene {}: no walkable ground; its characters cannot walk", SceneId);
  auto& links = SceneLinks::Current();
  links.spawnerPoints(&spawnPoints->transform(), &thiefPoints->transform(), endPoint, thiefEnd);
  // The timer callback may fire after the street was left. It holds only a weak pointer to this
  // token, and OnLeave drops the token, so a late call does nothing.
  _live = std::make_shared<bool>(true);
  links.addTimer(1.0f, [live = std::weak_ptr<bool>(_live)] {
    if (!live.expired()) SceneLinks::Current().spawnerRefreshStaff();
  });
  links.specialPlaysLoaded(_root.Get());
  // Set before the loaded event is queued, so its listeners find a scene that is already complete.
  _isCompelted = true;
  links.fireQueued(kEventLoadedResource);
  CurrentGrasshopperWave = links.makeGrasshopperWave ? links.makeGrasshopperWave(*this) : nullptr;
  return true;
}

// Fills three views of the same buildings: by id, by id as a component handle, and by type. The
// wrappers are freed only after the old maps, which may point to them, have been cleared.
void Scene::IndexBuildings() {
  _buildingDict.clear();
  _buildingObjects.clear();
  BuildsByType.clear();
  std::vector<std::pair<engine::Component*, ISceneBuilding*>> found;
  _buildingRefs.clear();
  CollectBuildings(_root->gameObject(), found, _buildingRefs);
  for (auto [comp, b] : found) {
    int32_t id = b->GetBuildingId();
    // A duplicate is left out of the type lists as well: with two buildings of id 7, only the
    // first can be reached by id or by type.
    if (_buildingDict.count(id)) continue;  // the first in hierarchy order wins
    _buildingDict[id] = b;
    // The handle is what tells later whether the raw pointer stored above may still be used.
    _buildingObjects[id] = comp;
    BuildsByType[b->GetBuildingType()].push_back(b);
  }
}

// Without a normal camera no player is made, so code that uses _player must allow for its absence.
void Scene::AddPlayer() {
  kit::VirtualCamera* normal = CameraManager::Instance().NormalCamera.Get();
  if (!normal) {
    LOG_ERROR("cannot find InGameCamera Camera!!");
    return;
  }
  _player = SceneLinks::Current().makePlayer(_world.Get(), &normal->transform());
}

// Places a pad at the row's position, local to the scene root, with `paid` already counted towards
// its price. An unknown id is logged and leaves no pad.
void Scene::ShowPad(int id, int paid) {
  auto& links = SceneLinks::Current();
  const TBUnlockBase* row = links.unlockRow(id);
  if (!row) {
    LOG_ERROR("cannot find this row with id = {}", id);
    return;
  }
  engine::GameObject* pad = WorldLinks::Current().spawn("UnlockPoint", true);
  if (!pad || !_root) return;
  pad->transform().SetParent(_root.Get(), false);
  pad->transform().SetLocalPosition(Tool::GetPointFromString(row->Position));
  links.initPad(*pad, *row, paid);
  // During the main tutorial the pad appears without its guide.
  if (!links.inMainTutorial()) links.addLockGuide(id, &pad->transform());
}

void Scene::ShowLockPoint() {
  for (auto& [key, paid] : SceneLinks::Current().currentLocks()) {
    // Keys are stored as text. A key that is no number is logged and skipped, and the remaining
    // pads still appear.
    if (auto id = engine::ParseInt(key)) ShowPad(*id, paid);
    else LOG_ERROR("unlock pad id is not a number: \"{}\"", key);
  }
}

// Keeps an amount already paid if the lock list has this id; a pad that is not listed starts at 0.
void Scene::ShowLockPointById(int id) {
  for (auto& [key, paid] : SceneLinks::Current().currentLocks())
    if (key == std::to_string(id)) {
      ShowPad(id, paid);
      return;
    }
  ShowPad(id, 0);
}

// An id without a building in this scene, or whose building has gone, is ignored silently, so
// unlock lists may name buildings from elsewhere.
void Scene::SetBuildingActive(int32_t id) {
  auto it = _buildingObjects.find(id);
  if (it == _buildingObjects.end()) return;
  if (engine::Component* c = it->second.Get()) c->gameObject().SetActive(true);
}

void Scene::ShowUnlockBuilding() {
  for (int id : SceneLinks::Current().unlockedBuildings()) SetBuildingActive(id);
}

void Scene::Update(float elapseSeconds, float realElapseSeconds) {
  if (!_isCompelted) return;
  auto& links = SceneLinks::Current();
  FlyManager::Instance().Update(elapseSeconds, realElapseSeconds);
  links.spawnerUpdate(elapseSeconds, realElapseSeconds);
  HUDManager::Instance().Update(elapseSeconds, realElapseSeconds);
  CameraManager::Instance().Update(elapseSeconds, realElapseSeconds);
  links.specialPlaysUpdate(elapseSeconds, realElapseSeconds);
  links.emotionUpdate(elapseSeconds, realElapseSeconds);
  // The wave runs only if its unlock hook is set and answers true; a missing hook counts as
  // locked.
  if (CurrentGrasshopperWave && links.grasshopperUnlocked && links.grasshopperUnlocked())
    CurrentGrasshopperWave->Update(elapseSeconds, realElapseSeconds);
  CheckCashUpdate(elapseSeconds);
}

// Applies an unlock by its row's type: staff rows hire, building rows switch buildings on. The
// checkpoint event and the handbook's delayed show follow in every case, even when the row is
// missing.
void Scene::OnUnlockHandle(int unlockId, int) {
  auto& links = SceneLinks::Current();
  links.handbookUnlock(unlockId);
  links.checkPlayUnlock(unlockId);
  if (const TBUnlockBase* row = links.unlockRow(unlockId)) {
    if (row->UnlockType == kUnlockNpc) {
      // A staff row may hire several at once ("a|b").
      for (int characterId : IntParts(row->UnlockPrefab))
        links.spawnerAddStaff(characterId, [this](ISpawnedNpc& staff) { ShowNewStaff(staff); });
      links.handbookRefreshShowTime(3.6f);
    } else if (row->UnlockType == kUnlockBuilding) {
      for (int id : IntParts(row->UnlockPrefab)) {
        // Switched on before the event fires, so listeners receive a building that is already
        // active.
        SetBuildingActive(id);
        links.fireNow(kEventUnlockBuilding, GetBuildingById(id));
      }
      links.spawnerRefreshNpc(unlockId);
    }
  } else {
    LOG_ERROR("cannot find this row with id = {}", unlockId);
  }
  links.fireNow(kEventCheckPointUnlock, nullptr);
  links.handbookDelayShow();
}

void Scene::ShowNewStaff(ISpawnedNpc& staff) {
  auto& links = SceneLinks::Current();
  engine::Transform* model = staff.ModelRoot();
  links.showFollowEffect("Characters_Unlock", model, links.roleLvUpEffectDuration());
  // Without a model the camera visit goes to the default position and has no target to follow.
  engine::Vec3 at = model ? model->position() : engine::Vec3{};
  StartAutoCameraFollow(at, model, nullptr, false, 2.0f);
}

void Scene::OnBackground() {
  if (auto& save = SceneLinks::Current().emotionSave) save();
}

void Scene::OnLeave() {
  auto& links = SceneLinks::Current();
  // The street stops before its characters go: its buildings write their state while the guests,
  // staff and player they hold still exist, and no seat or station runs another frame on them
  // before the street's objects are unloaded.
  if (engine::Transform* root = _root.Get()) root->gameObject().SetActive(false);
  // Expires the staff refresh timer set up in OnLoadSceneSuccess.
  _live.reset();
  ClearCash();
  FlyManager::Instance().Shut();  // flights land while their owners still exist
  links.levelsShut();
  links.spawnerShut();
  HUDManager::Instance().Shut();
  links.specialPlaysShut();
  links.emotionShut();
  if (_thielf) RemoveThielf(*_thielf);
  HasThielfInScene = false;
  // The maps hold raw pointers into _buildingRefs, so they are emptied before the wrappers are
  // freed.
  _buildingDict.clear();
  _buildingObjects.clear();
  BuildsByType.clear();
  _buildingRefs.clear();
  // Clears _player as well, so the destructor's own call finds nothing left to remove.
  RemovePlayer();
  if (CurrentGrasshopperWave) CurrentGrasshopperWave->OnSwichScene();
  links.cleanUpProgress();
  links.hideEntities();
  links.stopAllSound();
  if (engine::GameObject* temp = TempCameraGo.Get()) temp->SetActive(true);
  // Comes after the managers, characters and pooled objects have let go of the street's objects.
  links.unloadSceneAssets();
  if (_subscribed) {
    links.unsubscribe(*this);
    _subscribed = false;
  }
}

// The component handle is checked before the raw pointer is used, so a destroyed building gives
// null. The at() cannot fail, because IndexBuildings writes both maps with the same ids and they
// are cleared together.
ISceneBuilding* Scene::GetBuildingById(int32_t buildingId) const {
  auto it = _buildingObjects.find(buildingId);
  if (it == _buildingObjects.end() || !it->second) return nullptr;
  return _buildingDict.at(buildingId);
}

engine::GameObject* Scene::GetBuildingObject(int32_t buildingId) const {
  auto it = _buildingObjects.find(buildingId);
  return it != _buildingObjects.end() && it->second ? &it->second->gameObject() : nullptr;
}

// Asks the unlock list and not the scene, so the answer does not depend on whether the building's
// object is active or present.
bool Scene::IsUnlockBuilding(int32_t buildingId) const {
  auto list = SceneLinks::Current().unlockedBuildings();
  return std::find(list.begin(), list.end(), buildingId) != list.end();
}

// True as soon as one indexed building of the type is unlocked; a type that this street lacks
// gives false.
bool Scene::IsUnlockByBuildType(int32_t type) const {
  auto it = BuildsByType.find(type);
  if (it == BuildsByType.end()) return false;
  for (ISceneBuilding* b : it->second)
    if (IsUnlockBuilding(b->GetBuildingId())) return true;
  return false;
}

void Scene::RemovePlayer() {
  if (!_player) return;
  SceneLinks::Current().destroyPlayer(*_player);
  _player.reset();
}

void Scene::GMUnlockById(int id) { SceneLinks::Current().gmUnlock(SceneId, id); }
void Scene::SetThielf(std::unique_ptr<Thielf> thielf) {
  // The old thief is destroyed before the new one moves in. Passing null just removes the current
  // one and lowers the flag.
  if (_thielf) RemoveThielf(*_thielf);
  _thielf = std::move(thielf);
  HasThielfInScene = _thielf != nullptr;
}

void Scene::RemoveThielf(Thielf& thielf) {
  if (_thielf.get() != &thielf) return;
  // Moved out of the member first, so a nested call during Destroy finds _thielf empty and
  // returns, while the local keeps the object alive until the end.
  std::unique_ptr<Thielf> gone = std::move(_thielf);
  HasThielfInScene = false;
  gone->Destroy();
}

void Scene::AddThielf() { SpawnerManager::Instance().SpawnThielf(); }
void Scene::AddRichMan() { SpawnerManager::Instance().SpawnRichMan(); }
void Scene::AddFish() { SceneLinks::Current().startBigFishPlay(); }

void Scene::OnDetectiveComing() {
  SceneLinks::Current().hideMainContent();
  auto& rig = CameraManager::Instance();
  rig.ActiveCamera(rig.CutSceneCamera.Get(), kit::BlendStyle::Cut, nullptr, 2);
  ActiveTimeline(true);
}

// Sets the volume of the cutscene's audio outputs before the holder is switched on, so the sound
// starts at the player's effects level.
void Scene::ActiveTimeline(bool isActive) {
  engine::GameObject* holder = _timelineRoot.Get();
  if (!holder) return;
  auto& links = SceneLinks::Current();
  if (auto* player = holder->GetComponent<engine::CutscenePlayer>())
    for (auto& out : player->Outputs())
      if (out.streamName == "Audio Track" && out.binding)
        if (auto* source = out.binding->GetComponent<engine::AudioSource>()) source->volume = links.effectsVolume();
  holder->SetActive(isActive);
  constexpr int kGuideInvestigation3 = 32;
  // The guide step is sent only when the cutscene starts and the investigation guide has already
  // begun.
  if (isActive && links.investigationGuideStep() >= 1) links.sendGuideStep(kGuideInvestigation3);
}

void Scene::AddCash(engine::GameObject* bill) {
  if (!bill) return;
  // The root is made with the first bill, and again with the next one after ClearCash has
  // destroyed it.
  if (!_flyCashRoot) _flyCashRoot = engine::GameObject::Create("FlyCashRoot");
  bill->transform().SetParent(&_flyCashRoot->transform(), true);
}

// Looks for a pick-up at most once per half second. Bills fly even if their value comes out as 0;
// in that case no cash is added.
void Scene::CheckCashUpdate(float elapseSeconds) {
  _cashCheckInterval += elapseSeconds;
  if (_cashCheckInterval < 0.5f) return;
  // Starts again from zero and drops the overshoot: at 0.48 plus a step of 0.04 the check runs at
  // 0.52, and the extra 0.02 is lost.
  _cashCheckInterval = 0;
  if (!CheckPickUp()) return;
  int n = CashFly2Player();
  int value = GroundBillValue();
  if (value > 0 && n > 0) SceneLinks::Current().addCash(n * value, kCostBigStomach);
}

int Scene::GroundBillValue() const {
  auto& links = SceneLinks::Current();
  auto total = engine::ParseInt(links.lastUnlockBigEater());
  auto dishes = engine::ParseInt(links.constValue(33));
  if (!total || !dishes || *dishes <= 0) return 0;  // a dish count of 0 would divide by zero
  // Whole-number division rounds down: a total of 1000 with 30 dishes gives 1000 / 60 = 16 per
  // bill, and a total of 50 gives 0.
  return *total / (2 * *dishes);
}

// Heights are flattened to 0, so only the distance along the ground counts. One bill closer than 1
// is enough, and the caller then sends all of them.
bool Scene::CheckPickUp() const {
  engine::GameObject* root = _flyCashRoot.Get();
  engine::Transform* player = SceneLinks::Current().playerModelRoot();
  if (!root || !player || root->transform().childCount() == 0) return false;
  engine::Vec3 p = player->position();
  p.y = 0;
  for (int i = 0; i < root->transform().childCount(); ++i) {
    engine::Vec3 b = root->transform().GetChild(i)->position();
    b.y = 0;
    if (engine::Distance(p, b) < 1.0f) return true;
  }
  return false;
}

// Bills are listed before any is sent, because sending one may take it from the root and shift the
// child indexes. The handles skip a bill that vanishes midway, though the returned count still
// includes it.
int Scene::CashFly2Player() {
  engine::GameObject* root = _flyCashRoot.Get();
  if (!root) return 0;
  std::vector<engine::Handle<engine::GameObject>> bills;
  for (int i = 0; i < root->transform().childCount(); ++i) bills.emplace_back(&root->transform().GetChild(i)->gameObject());
  for (auto& b : bills)
    if (engine::GameObject* go = b.Get()) SceneLinks::Current().billToPlayer(*go, 0.2f);
  return static_cast<int>(bills.size());
}

void Scene::ClearCash() {
  engine::GameObject* root = _flyCashRoot.Get();
  if (!root) return;
  std::vector<engine::GameObject*> bills;
  for (int i = 0; i < root->transform().childCount(); ++i) bills.push_back(&root->transform().GetChild(i)->gameObject());
  // Bills go back to the pool before the root is destroyed, since destroying it would take its
  // remaining children with it.
  for (engine::GameObject* b : bills) WorldLinks::Current().recycle("Cash", b);
  engine::Destroy(root);
  _flyCashRoot = nullptr;
}

}  // namespace game
