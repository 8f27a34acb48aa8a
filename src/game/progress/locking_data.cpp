/*
 * Keeps one scene's unlock progress in memory and converts it to the stored JSON text and back.
 * Load and the scene constructor both finish in SetStageId, which derives the building map and the
 * unlocked buildings from the design table; rows that arrive later are not seen until it runs
 * again. Purchases and offers then change the lists, and AddUnlock extends the building list
 * through that same map. PayStep writes by itself, while the other changes reach the store when
 * Save is called. CleanUp ends the record's life: afterwards Save and PayStep refuse to act.
 */
#include "game/progress/locking_data.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/log.h"
#include "game/data/stage_readers.h"
#include "game/progress/global.h"
#include "game/progress/guide_manager.h"

namespace game {

namespace json = engine::json;

namespace {
constexpr const char* kUnlockBubbleIcon = "Icon/pelm_unlock";
}  // namespace

LockingData::LockingData(int stageId) {
  stageID = stageId;
  // A missing stage row or first pad is logged, not thrown: the record is still built, with no pad
  // on offer.
  if (const TBStageBase* stage = Tables().Stage(stageId)) {
    if (std::optional<int> first = InitialPointId(*stage))
      CurrentLockList.emplace_back(std::to_string(*first), 0);
    else
      LOG_ERROR("unlock progress: scene {} has no first pad (InitialPoint \"{}\")", stageId, stage->InitialPoint);
  } else {
    LOG_ERROR("unlock progress: no stage row for scene {}", stageId);
  }
  // Nothing is bought yet, so this just fills the building map that later AddUnlock calls read.
  SetStageId(stageId);
}

std::string LockingData::StoreKey(int sceneId) { return "LockingData" + std::to_string(sceneId); }

LockingData LockingData::Load(int sceneId) {
  std::optional<LockingData> record = Global::Instance().LoadRecord<LockingData>(StoreKey(sceneId));
  if (!record) return LockingData(sceneId);
  // Replaces the stored stageID and building list: the buildings are derived again from
  // UnlockedList, so a changed design table takes effect on load.
  record->SetStageId(sceneId);
  // Without the move the dereferenced optional would be copied, lists included.
  return std::move(*record);
}

json::Json LockingData::ToJson() const {
  json::Json j = json::Json::object();
  json::WriteMember(j, "UnlockedList", UnlockedList);
  json::Json locks = json::Json::object();
  // The pairs are written as an object, for example {"101": 40}; an id listed twice would keep
  // just the later amount.
  for (const auto& [id, paid] : CurrentLockList) locks[id] = paid;
  j["CurrentLockList"] = std::move(locks);
  json::WriteMember(j, "BuildUpgradeList", BuildUpgradeList);
  json::WriteMember(j, "UnlockBuildingList", UnlockBuildingList);
  json::WriteMember(j, "stageID", stageID);
  return j;
}

std::optional<LockingData> LockingData::FromJson(const json::Json& j) {
  if (!j.is_object()) return std::nullopt;
  LockingData d;
  // A missing member passes and leaves its default, so a partial record still loads; a member that
  // is present but unreadable fails the whole record.
  auto member = [&](const char* name, auto& out) {
    return !j.contains(name) || json::ReadMember(j, name, out);
  };
  if (!member("UnlockedList", d.UnlockedList) || !member("BuildUpgradeList", d.BuildUpgradeList) ||
      !member("UnlockBuildingList", d.UnlockBuildingList) || !member("stageID", d.stageID))
    return std::nullopt;
  if (auto it = j.find("CurrentLockList"); it != j.end()) {
    if (!it->is_object()) {
      json::LogBadMember("CurrentLockList", *it);
      return std::nullopt;
    }
    // One unreadable amount rejects the record as a whole, instead of silently losing a pad and
    // the cash paid into it.
    for (const auto& [id, paid] : it->items()) {
      int value = 0;
      if (!json::FromJson(paid, value)) {
        json::LogBadMember("CurrentLockList", *it);
        return std::nullopt;
      }
      d.CurrentLockList.emplace_back(id, value);
    }
  }
  return d;
}

void LockingData::SetStageId(int stageId) {
  stageID = stageId;
  buildingMap_.clear();
  for (const TBUnlockBase& row : Tables().UnlockRows()) {
    // Ids of other kinds or scenes stay out of the map, so AddUnlock records their purchase but
    // adds no building.
    if (row.UnlockType != static_cast<int>(UnlockKind::Building) || UnlockMapId(row) != stageId) continue;
    buildingMap_[row.Id] = UnlockTargets(row);
  }
  // Starts from nothing and follows the purchase order, so a repeated call does not double the
  // list.
  UnlockBuildingList.clear();
  for (int id : UnlockedList) {
    auto it = buildingMap_.find(id);
    if (it == buildingMap_.end() || !IsValid(id)) continue;
    UnlockBuildingList.insert(UnlockBuildingList.end(), it->second.begin(), it->second.end());
  }
}

bool LockingData::IsBought(int id) const {
  return std::find(UnlockedList.begin(), UnlockedList.end(), id) != UnlockedList.end();
}

void LockingData::AddUnlock(int id) {
  // A second purchase of the same id changes nothing, so the count does not grow and GetLastLock
  // does not move.
  if (IsBought(id)) return;
  UnlockedList.push_back(id);
  auto it = buildingMap_.find(id);
  if (it == buildingMap_.end()) return;
  // One row may name several buildings, and a building already listed through another row is not
  // added again.
  for (int building : it->second) {
    if (std::find(UnlockBuildingList.begin(), UnlockBuildingList.end(), building) == UnlockBuildingList.end())
      UnlockBuildingList.push_back(building);
  }
}

void LockingData::AddCurrentLock(int id) {
  // Tests whether an entry exists, not its amount: a pad with 0 paid is on offer too, and cash
  // already paid in is not reset.
  if (PaidInto(id)) {
    LOG_INFO("key: {} is already in dic", id);
    return;
  }
  CurrentLockList.emplace_back(std::to_string(id), 0);
}

void LockingData::CurrentLockChangeValue(int id, int value) {
  const std::string key = std::to_string(id);
  for (auto& [k, paid] : CurrentLockList) {
    if (k == key) {
      paid = value;
      return;
    }
  }
  // An id that is not on offer yet is put on offer with this amount.
  CurrentLockList.emplace_back(key, value);
}

void LockingData::RemoveCurrentLock(int id) {
  const std::string key = std::to_string(id);
  std::erase_if(CurrentLockList, [&](const auto& entry) { return entry.first == key; });
}

std::optional<int> LockingData::PaidInto(int id) const {
  const std::string key = std::to_string(id);
  for (const auto& [k, paid] : CurrentLockList)
    if (k == key) return paid;
  return std::nullopt;
}

void LockingData::AddCurrentLockGuide(int id, engine::Transform* target) {
  // The bubble's id is kept under the pad id, because RemoveCurrentLockBubble is given only the
  // pad.
  bubbles_[id] = GuideManager::Instance().CreateBubble(target, kUnlockBubbleIcon, [] { return true; }, 0, nullptr);
}

void LockingData::RemoveCurrentLockBubble(int id) {
  auto it = bubbles_.find(id);
  if (it == bubbles_.end()) return;
  GuideManager::Instance().DestroyBubble(it->second);
  bubbles_.erase(it);
}

const TBUnlockBase* LockingData::GetLastUnlockBase() const {
  const int last = GetLastLock();
  // 0 is GetLastLock's answer for "nothing bought", so it is not looked up as a row id.
  return last == 0 ? nullptr : Tables().Unlock(last);
}

void LockingData::Save() const {
  if (cleaned_) {
    LOG_ERROR("unlock progress of scene {} was emptied at exit; not saved over the stored one", stageID);
    return;
  }
  Global::Instance().SetStringCache(StoreKey(stageID), json::Dump(ToJson()));
}

void LockingData::PayStep(int id, int amount, CostType type) {
  // Checked before any cash moves; otherwise the profile would be charged while Save refused to
  // store the paid amount.
  if (cleaned_) {
    LOG_ERROR("unlock progress of scene {} was emptied at exit; pad {} takes no cash", stageID, id);
    return;
  }
  Global& profile = Global::Instance();
  // Must exist before AddCash and live until the function returns, so that the cash change and the
  // saved record share one commit.
  StoreBatch batch = profile.Batch();
  profile.AddCash(-amount, type);
  // Summed in 64 bits because two ints may overflow: 2147483000 paid plus 1000 gives 2147484000,
  // which is clamped to 2147483647. A negative sum becomes 0, and a pad not on offer counts as 0
  // paid.
  const std::int64_t paid = static_cast<std::int64_t>(PaidInto(id).value_or(0)) + amount;
  CurrentLockChangeValue(id, static_cast<int>(std::clamp<std::int64_t>(paid, 0, std::numeric_limits<int>::max())));
  Save();
}

int LockingData::GetUnlockCount(int stageId) const {
  // The record's own scene is answered from memory, so unsaved purchases count; another scene's
  // record is read from the store on each call.
  if (stageId == stageID) return static_cast<int>(UnlockedList.size());
  std::optional<LockingData> other = Global::Instance().LoadRecord<LockingData>(StoreKey(stageId));
  return other ? static_cast<int>(other->UnlockedList.size()) : 0;
}

// stageID is left as it is, so the errors logged by a late Save or PayStep still name the scene.
void LockingData::CleanUp() {
  UnlockedList.clear();
  CurrentLockList.clear();
  BuildUpgradeList.clear();
  UnlockBuildingList.clear();
  buildingLevels_.clear();
  buildingMap_.clear();
  bubbles_.clear();
  cleaned_ = true;
}

bool LockingData::IsValid(int unlockId) {
  const TBUnlockBase* row = Tables().Unlock(unlockId);
  return row && IsValidUnlock(*row);
}

int LockingData::GetAllUnlockCount(int stageId) {
  return static_cast<int>(GetAllValidUnlockedBySceneId(stageId).size());
}

std::vector<const TBUnlockBase*> LockingData::GetAllValidUnlockedBySceneId(int sceneId) {
  // Without an unlock table the list is empty, and GetAllUnlockCount therefore gives 0.
  if (!Tables().unlock) return {};
  return ValidUnlocksOfScene(*Tables().unlock, sceneId);
}

}  // namespace game
