/*
 * Decides when characters appear on the street, picks who and where, and keeps the shared list of
 * those it made. Init clears the state and replays the bought unlocks to restore the guest limit
 * and ids; thief settings, then spawn points, must follow it. Update runs a separate timer for
 * each kind of visitor and, when one is due, goes through the factories in SpawnerLinks. AddNpc
 * and RemoveNpc maintain the list, and Shut destroys what is left in it.
 */
#include "game/world/spawner_manager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/text/number_parse.h"
#include "game/characters/player.h"
#include "game/frame/game_context.h"
#include "game/frame/tool.h"
#include "game/progress/game_play_links.h"
#include "game/world/scene.h"
#include "game/world/scene_building.h"
#include "game/world/scene_links.h"
#include "game/world/wait_area.h"

namespace game {
namespace {

void NotBuilt(const char* what) {
  if (GameContext::Current<ToldOnce<struct SpawnerNotBuilt>>().First(what)) LOG_ERROR("spawner: {} not built", what);
}

// The stubs answer so that nothing is spawned: factories return null or false and the special
// visitors count as locked. investigationEnded answers true and grasshopperPlaying false, since
// the opposite answers would hold back the thief even after the thief itself is linked.
SpawnerLinks Defaults() {
  SpawnerLinks s;
  s.makeCustomer = [](int, CustomerKind, engine::Transform*, int, engine::Vec3) -> std::shared_ptr<ISpawnedNpc> {
    NotBuilt("customers");
    return nullptr;
  };
  s.makeStaff = [](int, int, engine::Transform*) -> std::shared_ptr<ISpawnedNpc> {
    NotBuilt("staff");
    return nullptr;
  };
  s.makeViewer = [](engine::Transform*, engine::Transform*) -> std::shared_ptr<ISpawnedNpc> {
    NotBuilt("viewers");
    return nullptr;
  };
  s.makeThief = [](int, int, engine::Transform*, ISceneBuilding&) {
    NotBuilt("thief");
    return false;
  };
  s.characterType = [](int) -> std::optional<int> {
    NotBuilt("character table");
    return std::nullopt;
  };
  s.hiredStaff = [] { NotBuilt("staff levels"); return std::vector<int>{}; };
  s.boughtUnlocks = [] { NotBuilt("unlock progress"); return std::vector<int>{}; };
  s.richManUnlocked = s.thiefUnlocked = s.bigEaterUnlocked = [] { NotBuilt("special plays"); return false; };
  s.investigationEnded = [] { NotBuilt("special plays"); return true; };
  s.grasshopperPlaying = [] { return false; };
  return s;
}

// A spawn interval from the constants table. A missing or non-positive value would spawn every
// frame, so it is logged and the shipped value stands in.
float IntervalConst(int id, const char* name, float shipped) {
  std::string text = SceneLinks::Current().constValue(id);
  auto v = engine::ParseFloat(text);
  // The finite check matters because infinity would pass the test for a positive number and the
  // timer would never reach it. A constant 11 of "0" gives the 120 seconds passed by Init.
  if (v && std::isfinite(*v) && *v > 0) return *v;
  LOG_ERROR("spawner: constant {} ({}) is \"{}\", not a positive number of seconds; using {}", id, name, text,
            shipped);
  return shipped;
}

}  // namespace

SpawnerLinks& SpawnerLinks::Current() {
  return GameContext::Current<SpawnerLinks>([] { return std::make_unique<SpawnerLinks>(Defaults()); });
}
void SpawnerLinks::Reset() { Current() = Defaults(); }

SpawnerManager& SpawnerManager::Instance() {
  return GameContext::Current<SpawnerManager>();
}

void SpawnerManager::Init(Scene* scene) {
  _scene = scene;
  // This only forgets the characters; Shut is what calls Destroy on them, so it has to run before
  // the next Init.
  _allNpc.clear();
  _customerIds.clear();
  _points.clear();
  _thielfSpawnPoints.clear();
  // Weights set before this point are lost, so SetThielfSpawnInfo must be called after Init.
  _thielfSpawnRates.clear();
  _thielfTimer = 0;
  _thielfSpawnInterval = IntervalConst(11, "ThiefInterval", 120);
  _timer = 0;
  _interval = 2;
  _richManSpawnTimer = 0;
  _richManSpawnInterval = IntervalConst(8, "RichManInterval", 90);
  _stomachTimer = 0;
  _stomachSpawnerInterval = IntervalConst(31, "BigEaterInterval", 150);
  // Must be 0 before the replay, because RefreshNpc accepts a row only when it raises the limit.
  // Rows with GuestNum 2, 0 and 4 take the limit to 2, leave it there, then raise it to 4.
  _npcLimite = 0;
  // Replaying the purchases as they happened gives back the guests the street had when the player
  // left; most rows name no guests and must keep the ids an earlier row set.
  for (int id : SpawnerLinks::Current().boughtUnlocks()) RefreshNpc(id);
}

// An empty text keeps the current ids. Otherwise the list is replaced and repeats are dropped, so
// "3|5|3" gives 3 and 5 with equal chances in Spawn. If GetArray yields no value the list ends up
// empty and Spawn makes nobody.
void SpawnerManager::ResetCustomerIds(const std::string& guestId) {
  if (guestId.empty()) return;
  _customerIds.clear();
  for (int id : Tool::GetArray<int>(guestId, '|').value_or(std::vector<int>{}))
    if (std::find(_customerIds.begin(), _customerIds.end(), id) == _customerIds.end()) _customerIds.push_back(id);
}

void SpawnerManager::RefreshNpc(int unlockId) {
  const TBUnlockBase* row = SceneLinks::Current().unlockRow(unlockId);
  // The limit only grows between two Init calls, and a row with an equal GuestNum does not change
  // the guest ids either.
  if (!row || row->GuestNum <= _npcLimite) return;
  _npcLimite = row->GuestNum;
  ResetCustomerIds(row->GuestID);
}

// The weights are appended to the list that Init empties, while the id and the point names are
// replaced, so call this once per Init. The names are turned into points later, by
// InitSpawnPoints.
void SpawnerManager::SetThielfSpawnInfo(const std::string& points, const std::string& rate, int thielfId) {
  if (!rate.empty())
    for (int w : Tool::GetArray<int>(rate, '|').value_or(std::vector<int>{})) _thielfSpawnRates.push_back(w);
  _thielfId = thielfId;
  _thielfSpawnPointNames = points;
}

void SpawnerManager::InitSpawnPoints(engine::Transform* root, engine::Transform* thielfRoot) {
  if (!root) return;
  // Every direct child of the root is a starting point, shared by customers and staff.
  for (int i = 0; i < root->childCount(); ++i) _points.emplace_back(root->GetChild(i));
  if (_thielfSpawnPointNames.empty() || !thielfRoot) return;
  for (std::string_view name : Tool::Split(_thielfSpawnPointNames, '|')) {
    engine::Transform* p = thielfRoot->Find(std::string(name));
    if (!p) LOG_ERROR("no thief point \"{}\" under \"{}\"", name, thielfRoot->gameObject().name());
    // A point that was not found is stored as an empty handle to keep positions matched with the
    // weights. With "A|B|C" and no B, index 2 still means C, and SpawnThielf gives up when it
    // draws index 1.
    _thielfSpawnPoints.emplace_back(p);
  }
}

void SpawnerManager::SetEndPoint(engine::Transform* endPoint, engine::Transform* thielfEndPoint) {
  _endPoint = endPoint;
  _thielfEndPoint = thielfEndPoint;
}

WaitArea* SpawnerManager::Hall() const { return _scene ? _scene->HallWaitArea.Get() : nullptr; }

bool SpawnerManager::CheckCanSpawn() const {
  WaitArea* hall = Hall();
  if (!hall || hall->IsAllBusy()) return false;
  // Customers already leaving do not count, so their replacements can come before they are gone.
  // With a limit of 4, five customers of whom two are leaving count as 3 and one more may come.
  int count = 0;
  for (auto& npc : _allNpc)
    if (npc->TypeId() == 2 && npc->HasAgent() && npc->StateName() != kLeavingState) ++count;
  return count < _npcLimite && !_points.empty();
}

void SpawnerManager::SpawnCustomer(int id, CustomerKind kind) {
  WaitArea* hall = Hall();
  // Repeats the hall and point checks so that it can be called without CheckCanSpawn. The free
  // index below is used unchecked and relies on the hall not being all busy.
  if (!hall || hall->IsAllBusy() || _points.empty()) return;
  engine::Transform* point = _points[engine::Random::Range(0, static_cast<int>(_points.size()))].Get();
  int index = hall->GetFreePointIndex();
  engine::Transform* place = hall->Points[index].Get();
  auto npc = SpawnerLinks::Current().makeCustomer(id, kind, point, index, place ? place->position() : engine::Vec3{});
  if (npc) AddNpc(npc);
}

void SpawnerManager::Spawn() {
  if (_customerIds.empty()) return;
  int id = _customerIds[engine::Random::Range(0, static_cast<int>(_customerIds.size()))];
  SpawnCustomer(id, CustomerKind::Ordinary);
}

// Adds up the weights until the sum passes r. Weights 3, 5, 2 with r = 4 give sums 3 and 8, so
// index 1 is chosen. Returns 0 when the list is empty or its total does not exceed r.
int SpawnerManager::ChooseThiefPoint(const std::vector<int>& weights, int r) {
  int sum = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    sum += weights[i];
    if (sum > r) return static_cast<int>(i);
  }
  return 0;
}

void SpawnerManager::SpawnThielf() {
  auto& links = SpawnerLinks::Current();
  std::optional<int> type = links.characterType(_thielfId);
  if (!type) {
    LOG_ERROR("cannot find this row with id = {}", _thielfId);
    return;
  }
  // The draw runs over ten values, so weights are tenths and should total 10; if they total less,
  // the remainder goes to the first point.
  int index = ChooseThiefPoint(_thielfSpawnRates, engine::Random::Range(0, 10));
  if (!_scene) return;
  auto it = _scene->BuildsByType.find(CASH_TYPE);
  if (it == _scene->BuildsByType.end() || it->second.empty()) return;
  // Only the first building of the cash type is considered, and the thief does not come while it
  // is locked.
  ISceneBuilding* reg = it->second.front();
  if (!_scene->IsUnlockBuilding(reg->GetBuildingId())) return;
  engine::Transform* point =
      index < static_cast<int>(_thielfSpawnPoints.size()) ? _thielfSpawnPoints[index].Get() : nullptr;
  if (!point) return;
  // The flag is set only when a thief was really made; Update reads it to keep to one thief at a
  // time.
  if (links.makeThief(_thielfId, *type, point, *reg)) _scene->HasThielfInScene = true;
}

void SpawnerManager::Update(float dt, float) {
  auto& links = SpawnerLinks::Current();
  _timer += dt;
  if (_timer >= _interval) {
    if (CheckCanSpawn()) Spawn();
    // Restarts even when nobody could be spawned, so the hall and the limit are checked once per
    // interval and not on every frame.
    _timer = 0;
  }
  // The timer stands still while the play is locked, so the first rich man comes a full interval
  // after the unlock.
  if (links.richManUnlocked()) {
    _richManSpawnTimer += dt;
    if (_richManSpawnTimer >= _richManSpawnInterval) {
      SpawnRichMan();
      _richManSpawnTimer = 0;
    }
  }
  if (links.thiefUnlocked()) {
    _thielfTimer += dt;
    // The timer keeps running while another condition blocks the thief. With an interval of 120
    // and 150 seconds gathered, the thief comes on the first frame on which the other conditions
    // hold.
    if (IsCashIsEnough && _scene && !_scene->HasThielfInScene && links.investigationEnded() &&
        _thielfTimer >= _thielfSpawnInterval && !links.grasshopperPlaying()) {
      SpawnThielf();
      // An attempt that SpawnThielf gave up on also costs a full interval.
      _thielfTimer = 0;
    }
  }
  if (links.bigEaterUnlocked()) {
    _stomachTimer += dt;
    if (_stomachTimer >= _stomachSpawnerInterval) {
      _stomachTimer = 0;
      SpawnStomachNpc();
    }
  }
}

void SpawnerManager::RefreshStaff() {
  for (int id : SpawnerLinks::Current().hiredStaff()) AddStaff(id);
}

void SpawnerManager::AddStaff(int id, const std::function<void(ISpawnedNpc&)>& callback) {
  auto& links = SpawnerLinks::Current();
  std::optional<int> type = links.characterType(id);
  if (!type) {
    LOG_ERROR("cannot find this row with id = {}", id);
    return;
  }
  static const std::set<int> kStaffTypes{3, 4, 5, 7, 8};
  // Other character types are passed over without a log entry, and the callback is not run for
  // them.
  if (!kStaffTypes.count(*type) || _points.empty()) return;
  engine::Transform* point = _points[engine::Random::Range(0, static_cast<int>(_points.size()))].Get();
  auto npc = links.makeStaff(id, *type, point);
  if (!npc) return;
  // The character joins the list before the callback runs, so the callback can already find it
  // through GetNpc.
  AddNpc(npc);
  if (callback) callback(*npc);
}

// The result may be null, which AddNpc ignores. The caller shares ownership with the list, so a
// viewer it still holds outlives RemoveNpc.
std::shared_ptr<ISpawnedNpc> SpawnerManager::AddViewer(engine::Transform* parent, engine::Transform* target) {
  auto& make = SpawnerLinks::Current().makeViewer;
  std::shared_ptr<ISpawnedNpc> npc = make ? make(parent, target) : nullptr;
  AddNpc(npc);
  return npc;
}

void SpawnerManager::RefreshNpcData() {
  // InitData must not add or remove characters, as that would invalidate this loop. The player
  // belongs to the scene and is not in the list, hence the separate call.
  for (auto& npc : _allNpc) npc->InitData();
  if (Player* player = _scene ? _scene->GetPlayer() : nullptr) player->InitData();
}

void SpawnerManager::AddNpc(const std::shared_ptr<ISpawnedNpc>& npc) {
  if (npc && std::find(_allNpc.begin(), _allNpc.end(), npc) == _allNpc.end()) _allNpc.push_back(npc);
}

// Compares addresses only and does not call Destroy. It releases the list's share, so the pointer
// may be dangling afterwards.
void SpawnerManager::RemoveNpc(const ISpawnedNpc* npc) {
  _allNpc.erase(std::remove_if(_allNpc.begin(), _allNpc.end(), [npc](auto& n) { return n.get() == npc; }),
                _allNpc.end());
}

std::vector<std::shared_ptr<ISpawnedNpc>> SpawnerManager::GetNpcsByType(int type) const {
  std::vector<std::shared_ptr<ISpawnedNpc>> out;
  for (auto& n : _allNpc)
    if (n->TypeId() == type) out.push_back(n);
  return out;
}

// The returned pointer does not own the character; it is good only while the list or another
// holder keeps it.
ISpawnedNpc* SpawnerManager::GetNpc(int sid) const {
  for (auto& n : _allNpc)
    if (n->Sid() == sid) return n.get();
  return nullptr;
}

void SpawnerManager::Shut() {
  _scene = nullptr;
  // The list is moved out first so that a Destroy that calls RemoveNpc changes the emptied member
  // and not the vector being walked. The characters stay alive until this local goes out of scope.
  auto all = std::move(_allNpc);
  _allNpc.clear();
  for (auto& n : all) n->Destroy();
}

// Must run before the thief settings are applied through GamePlayLinks, or they do not reach the
// spawner.
void LinkThiefSettingsToSpawner() {
  GamePlayLinks::Current().setThiefSpawnInfo = [](const std::string& points, const std::string& rate, int thielfId) {
    SpawnerManager::Instance().SetThielfSpawnInfo(points, rate, thielfId);
  };
}

}  // namespace game
