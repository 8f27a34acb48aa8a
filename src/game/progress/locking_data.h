#pragma once
// One scene's unlock progress: the unlock rows bought (in purchase order), the pads on offer with
// the cash already paid into each, and the scene's unlocked buildings derived from both.
// Stored as JSON under "LockingData" + scene id.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/json.h"
#include "engine/transform.h"
#include "game/progress/cost_type.h"
#include "game/data/stage_rows.h"
#include "game/progress/progress_tables.h"

namespace game {

class LockingData {
 public:
  // What the record reader starts from: nothing at all.
  LockingData() = default;
  // A new record of a scene: nothing bought, only the scene's first pad on offer.
  explicit LockingData(int stageId);

  // The scene's stored record, or a new one when none is stored. A stored text that cannot be
  // read is logged and kept under a backup key, and a new record takes its place.
  static LockingData Load(int sceneId);
  static std::string StoreKey(int sceneId);

  // Members in the stored order: UnlockedList, CurrentLockList, BuildUpgradeList,
  // UnlockBuildingList, stageID.
  engine::json::Json ToJson() const;
  // Fills the members present; none when a member has the wrong shape.
  static std::optional<LockingData> FromJson(const engine::json::Json& j);

  // Sets the scene and rebuilds the building map and the unlocked buildings from the table.
  void SetStageId(int stageId);
  void SetStageID(int stageId) { stageID = stageId; }

  void AddUnlock(int id);
  void AddCurrentLock(int id);
  void CurrentLockChangeValue(int id, int value);
  void RemoveCurrentLock(int id);
  // Cash already paid into a pad on offer; none when the pad is not on offer.
  std::optional<int> PaidInto(int id) const;
  bool IsBought(int id) const;

  // Bubble over a pad once the main tutorial is over; replaces an earlier one of the same pad.
  void AddCurrentLockGuide(int id, engine::Transform* target);
  void RemoveCurrentLockBubble(int id);

  int GetLastLock() const { return UnlockedList.empty() ? 0 : UnlockedList.back(); }
  const TBUnlockBase* GetLastUnlockBase() const;
  const std::vector<int>& GetBuildings() const { return UnlockBuildingList; }

  // Writes the record and saves the store.
  void Save() const;

  // One paying step of a pad: the cash leaves the profile and the pad's paid amount is stored in
  // the same commit, so a process killed on the pad loses neither.
  void PayStep(int id, int amount, CostType type);

  // Bought ids of this scene, or of another scene's stored record (0 when none is stored).
  int GetUnlockCount(int stageId) const;
  void CleanUp();

  // A row exists and names something to unlock.
  static bool IsValid(int unlockId);
  static int GetAllUnlockCount(int stageId);
  static std::vector<const TBUnlockBase*> GetAllValidUnlockedBySceneId(int sceneId);

  int stageID = 0;
  std::vector<int> UnlockedList;
  // Pad id as decimal text to the cash paid into it, in the order the pads were offered.
  std::vector<std::pair<std::string, int>> CurrentLockList;
  std::vector<int> BuildUpgradeList;
  std::vector<int> UnlockBuildingList;

 private:
  std::map<std::string, int> buildingLevels_;  // kept for the record's shape; never filled
  std::map<int, std::vector<int>> buildingMap_;
  std::map<int, int> bubbles_;
  // Emptied at scene exit: from then on the record must not overwrite the stored progress.
  bool cleaned_ = false;
};

}  // namespace game
