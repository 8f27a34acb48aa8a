/*
 * Rebuilds the stored progress of each unlocked scene from the current unlock table.
 * CheckGameVersion opens one store batch and hands the scenes to MigrateScene, which empties the
 * scene's unlock record, staff and building levels and then replays as many rows as had been
 * bought. Each replayed row goes through ApplyFunctions and ApplyKind for its effects and puts its
 * successors on offer. The resets must come before the replay, since the replayed level rows build
 * on them.
 */
#include "game/progress/version_migration.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/text/number_parse.h"
#include "game/data/stage_readers.h"
#include "game/progress/building_module.h"
#include "game/progress/global.h"
#include "game/progress/locking_data.h"
#include "game/progress/npc_module.h"

namespace game {

namespace {

// The switch flag is keyed by the scene being replayed, not by the scene it opens: a row of scene
// 2 that opens scene 3 sets "2_SceneSwitch".
void ApplyFunctions(const TBUnlockBase& row, int sceneId) {
  Global& profile = Global::Instance();
  for (int scene : ScenesOpenedBy(row)) {
    profile.AddUnlockScene(scene);
    profile.SetBoolCache(std::to_string(sceneId) + "_SceneSwitch", true);
  }
}

void ApplyKind(const TBUnlockBase& row) {
  // A staff row may name several characters or types ("a|b"): each one counts.
  const std::vector<int32_t> ids = UnlockTargets(row);
  switch (static_cast<UnlockKind>(row.UnlockType)) {
    // Nothing to apply: the id that MigrateScene has put in UnlockedList is all that this replay
    // records for a building.
    case UnlockKind::Building: break;
    case UnlockKind::Staff:
      for (int id : ids) NpcModule::Instance().AddNewNpc(id);
      break;
    case UnlockKind::CharacterLevel:
      for (int type : ids) NpcModule::Instance().NpcLevelUpTo(type, -1);
      break;
    case UnlockKind::BuildingLevel:
      for (int building : ids) BuildingModule::Instance().SetBuildLv(building, -1);
      break;
    default:
      LOG_ERROR("unlock row {}: unknown unlock kind {}; replayed without effect", row.Id, row.UnlockType);
  }
}

// Rebuilds one scene's records; false when the scene needs nothing.
bool MigrateScene(int sceneId) {
  Global& profile = Global::Instance();
  const std::string key = LockingData::StoreKey(sceneId);
  if (profile.GetStringCache(key, "").empty()) return false;
  std::optional<LockingData> stored = profile.LoadRecord<LockingData>(key);
  if (!stored) return false;  // unreadable: backed up, the scene starts afresh when entered
  LockingData record = std::move(*stored);
  record.SetStageID(sceneId);
  const size_t bought = record.UnlockedList.size();
  // With nothing bought there is nothing to replay, and with everything bought the records stay as
  // they are.
  if (bought == 0 || bought >= static_cast<size_t>(LockingData::GetAllUnlockCount(sceneId))) return false;

  const std::vector<const TBUnlockBase*> rows = LockingData::GetAllValidUnlockedBySceneId(sceneId);
  NpcModule& staff = NpcModule::Instance();
  BuildingModule& buildings = BuildingModule::Instance();
  staff.Load(sceneId);
  staff.RemoveAllNpc();
  staff.ResetNpcLevel();
  buildings.Load(sceneId);
  buildings.ResetBuildLv();

  // Moved out before the lists are emptied, because the paid amounts are needed again after the
  // replay.
  const std::vector<std::pair<std::string, int>> offeredBefore = std::move(record.CurrentLockList);
  record.UnlockedList.clear();
  record.CurrentLockList.clear();

  size_t replayed = 0;
  for (const TBUnlockBase* row : rows) {
    if (replayed >= bought) break;
    // A row already replayed is passed over without using up one of the bought unlocks.
    if (record.IsBought(row->Id)) continue;
    record.UnlockedList.push_back(row->Id);
    // An earlier row may have put this pad on offer; once bought it must leave the list.
    record.RemoveCurrentLock(row->Id);
    ApplyFunctions(*row, sceneId);
    ApplyKind(*row);
    for (int next : NextUnlockIds(*row)) {
      if (!record.IsBought(next)) record.AddCurrentLock(next);
    }
    ++replayed;
  }

  // Cash already paid into a pad that is still on offer stays paid.
  for (const auto& [id, paid] : offeredBefore) {
    if (paid == 0) continue;
    std::optional<int> pad = engine::ParseInt(id);
    // PaidInto is empty for a pad that is not on offer, so the amount moves over only if the
    // replay offered that pad again.
    if (pad && record.PaidInto(*pad)) {
      record.CurrentLockChangeValue(*pad, paid);
    } else {
      LOG_INFO("unlock migration: scene {} pad {} is no longer on offer; its {} paid are dropped", sceneId, id,
               paid);
    }
  }

  record.Save();
  staff.Save();
  buildings.Sava();
  LOG_INFO("unlock migration: scene {} rebuilt from its first {} unlock rows", sceneId, replayed);
  return true;
}

}  // namespace

void CheckGameVersion(const MigrationOptions& options) {
  Global& profile = Global::Instance();
  StoreBatch batch = profile.Batch();
  if (!profile.IsInGuideStape() && profile.IsOldPlayer()) {
    // A copy, because replaying a row can add unlocked scenes while this loop runs.
    const std::vector<int> scenes = profile.GetUnlockSceneList();
    for (int sceneId : scenes) {
      if (MigrateScene(sceneId) && options.afterScene) options.afterScene(sceneId);
    }
  }
  // Last, so that the migration counts as done only together with everything it wrote.
  profile.CommitPendingVersion();
}

}  // namespace game
