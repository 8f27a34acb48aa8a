/*
 * Moves flights kept in a table by id and recycles their records. A caller takes a record from the
 * pool, fills it and adds it; each update advances its timers, places the moved object and, at the
 * end of the arc, marks the flight landed and queues its id. Queued entries leave the table after
 * the whole pass. Callbacks may add or cancel flights, so the update works on copied ids and looks
 * each one up again.
 */
#include "game/world/fly_manager.h"

#include <algorithm>
#include <memory>

#include "game/frame/game_context.h"
#include "game/frame/path_utility.h"

namespace game {

FlyManager& FlyManager::Instance() {
  return GameContext::Current<FlyManager>();
}

std::vector<std::unique_ptr<FlyParams>>& FlyManager::Pool() {
  return ContextValue<struct FlyParamsPoolTag, std::vector<std::unique_ptr<FlyParams>>>();
}

void FlyManager::Release(std::unique_ptr<FlyParams> p) {
  p->Clear();
  Pool().push_back(std::move(p));
}

std::unique_ptr<FlyParams> FlyManager::GetFlyParams() {
  auto& pool = Pool();
  std::unique_ptr<FlyParams> p;
  if (pool.empty()) {
    p = std::make_unique<FlyParams>();
  } else {
    p = std::move(pool.back());
    pool.pop_back();
  }
  // A newly built record has controllerYDif 1.5 and a cleared one has 2, so clearing here gives
  // both kinds the same start.
  p->Clear();
  return p;
}

int FlyManager::AddFlyParam(std::unique_ptr<FlyParams> owned, const Item* item) {
  if (!owned) return 0;
  // Ids start at 1, which leaves 0 to mean that no record was given.
  ++_ids;
  owned->item = item;
  owned->SetId(_ids);
  if (item) {
    for (auto it = _flyContainers.begin(); it != _flyContainers.end();) {
      if (it->second->item == item) {
        // The replaced flight never lands; its record still goes back to the pool.
        Release(std::move(it->second));
        _delFlyContainers.erase(std::remove(_delFlyContainers.begin(), _delFlyContainers.end(), it->first),
                                _delFlyContainers.end());
        it = _flyContainers.erase(it);
      } else {
        ++it;
      }
    }
  }
  _flyContainers[_ids] = std::move(owned);
  return _ids;
}

void FlyManager::FindFlyParam(const Item* item, FlyParams*& param) const {
  if (!item) return;
  for (auto& [id, p] : _flyContainers)
    if (p->item == item) param = p.get();
}

void FlyManager::CancelFly(int id) {
  auto it = _flyContainers.find(id);
  if (it == _flyContainers.end()) return;
  _delFlyContainers.erase(std::remove(_delFlyContainers.begin(), _delFlyContainers.end(), id), _delFlyContainers.end());
  Release(std::move(it->second));
  _flyContainers.erase(it);
}

void FlyManager::FlyTick(FlyParams& p, bool focusSuccess) {
  engine::Vec3 p0 = p.startPos;
  if (engine::Transform* s = p.start.Get()) {
    p0 = s->position();
    if (p.startHeightFollow) p0.y += p.height;
  }
  engine::Vec3 p2 = p.endPos;
  if (engine::Transform* e = p.end.Get()) {
    p2 = e->position();
    if (p.endHeightFollow) p2.y += p.height;
  }
  // The timer test comes first, so a duration of 0 gives t = 1 and is never divided by.
  float t = (focusSuccess || p.timer >= p.druation) ? 1.0f : p.timer / p.druation;
  // The control point sits midway on the ground plane and above the higher end: heights 1 and 3
  // with controllerYDif 2 put it at 5.
  engine::Vec3 p1{(p0.x + p2.x) * 0.5f, std::max(p0.y, p2.y) + p.controllerYDif, (p0.z + p2.z) * 0.5f};
  engine::Vec3 at = PathUtility::Bezier_2(p0, p1, p2, t);
  engine::Transform* moved = p.trans.Get();
  // Nothing to show in the air (never set, or gone): land now so its owner is not kept waiting
  // and the entry does not stay in the table for good.
  if (!moved) t = 1.0f;
  else moved->SetPosition(at);
  if (t >= 1.0f) {
    // Set before the callback, so that a landing cannot be run a second time by Update or Shut.
    p.success = true;
    _delFlyContainers.push_back(p.GetId());
    if (p.callBack) {
      auto cb = p.callBack;  // the callback may add flights and so touch the table
      cb();
    }
  }
}

void FlyManager::Update(float elapseSeconds, float) {
  if (_flyContainers.empty()) return;
  // Flights added by a callback wait for the next frame.
  std::vector<int> ids;
  ids.reserve(_flyContainers.size());
  for (auto& [id, p] : _flyContainers) ids.push_back(id);
  for (int id : ids) {
    auto it = _flyContainers.find(id);
    if (it == _flyContainers.end()) continue;  // replaced by a callback in this tick
    FlyParams& p = *it->second;
    if (p.success) continue;
    if (p.delayDruation > 0) {
      p.delayTimer += elapseSeconds;
      if (p.delayTimer < p.delayDruation) continue;
    }
    if (p.timer == 0 && p.startBack) {
      // Run from a copy: if the callback cancels this flight, Clear empties startBack while it is
      // still executing.
      auto cb = p.startBack;
      cb();
      if (_flyContainers.find(id) == _flyContainers.end()) continue;
    }
    p.timer += elapseSeconds;
    FlyTick(p, false);
  }
  RemoveLanded();
}

void FlyManager::RemoveLanded() {
  std::vector<int> del;
  del.swap(_delFlyContainers);
  for (int id : del) {
    auto it = _flyContainers.find(id);
    if (it == _flyContainers.end()) continue;
    Release(std::move(it->second));
    _flyContainers.erase(it);
  }
}

void FlyManager::Shut() {
  std::vector<int> ids;
  for (auto& [id, p] : _flyContainers) ids.push_back(id);
  for (int id : ids) {
    auto it = _flyContainers.find(id);
    if (it == _flyContainers.end() || it->second->success) continue;
    // Landing is forced at t = 1 even for a flight still in its delay, and startBack is not
    // called.
    FlyTick(*it->second, true);
  }
  for (auto& [id, p] : _flyContainers) Release(std::move(p));
  _flyContainers.clear();
  _delFlyContainers.clear();
}

}  // namespace game
