/*
 * Rebuilds unlock progress by replaying unlock rows in id order. The id is checked before anything
 * is touched; then levels and both lists are reset, each row is applied with its side effects on
 * staff, buildings and scenes, and the unlock, staff and building progress is saved at the end.
 * The reset has to come first, because replayed upgrade rows raise levels again.
 */
#include "game/world/gm_unlock.h"

#include <vector>

#include "engine/log.h"
#include "engine/text/number_parse.h"
#include "game/frame/tool.h"
#include "game/progress/building_module.h"
#include "game/progress/global.h"
#include "game/progress/locking_data.h"
#include "game/progress/npc_module.h"
#include "game/progress/progress_tables.h"

namespace game {
namespace {

constexpr int kBuilding = 1, kNpc = 2, kRoleLvUp = 3, kBuildLvUp = 4;

std::vector<int> Ints(const std::string& text) { return Tool::GetArray<int>(text, '|').value_or(std::vector<int>{}); }

bool IsValidRow(const TBUnlockBase& row) { return !row.UnlockPrefab.empty() && row.UnlockPrefab != "0"; }

void Apply(LockingData& progress, int sceneId, const TBUnlockBase& row) {
  progress.AddUnlock(row.Id);
  progress.RemoveCurrentLock(row.Id);
  switch (row.UnlockType) {
    case kBuilding: break;
    case kNpc:
      // A staff row may hire several at once ("a|b").
      for (int npc : Ints(row.UnlockPrefab)) NpcModule::Instance().AddNewNpc(npc);
      break;
    case kRoleLvUp:
      for (int type : Ints(row.UnlockPrefab)) NpcModule::Instance().NpcLevelUpTo(type, -1);
      break;
    case kBuildLvUp:
      for (int building : Ints(row.UnlockPrefab)) BuildingModule::Instance().SetBuildLv(building, -1);
      break;
    default: LOG_ERROR("unlock {}: unknown kind {}", row.Id, row.UnlockType);
  }
  if (row.FunctionType.empty()) return;
  std::vector<std::string_view> functions = Tool::Split(row.FunctionType, '|');
  std::vector<std::string_view> values = Tool::Split(row.TypeValues, '|');
  // Functions and values pair up by position: "1|2|1" with "5|0|7" opens scenes 5 and 7, and the
  // middle pair is passed over.
  for (size_t i = 0; i < functions.size(); ++i) {
    if (engine::ParseInt(functions[i]) != 1) continue;
    auto scene = i < values.size() ? engine::ParseInt(values[i]) : std::nullopt;
    if (!scene) {
      LOG_ERROR("unlock {}: no scene for its scene opening", row.Id);
      continue;
    }
    Global::Instance().AddUnlockScene(*scene);
    // The flag is stored under the scene being rebuilt, not the one opened: rebuilding scene 3
    // sets "3_SceneSwitch".
    Global::Instance().SetBoolCache(std::to_string(sceneId) + "_SceneSwitch", true);
  }
}

}  // namespace

bool GMUnlockById(LockingData& progress, int sceneId, int id, const std::function<void(const std::string&)>& showTip) {
  if (!LockingData::IsValid(id)) {
    if (showTip) showTip("请输入有效解锁点");
    return false;
  }
  NpcModule::Instance().ResetNpcLevel();
  BuildingModule::Instance().ResetBuildLv();
  progress.UnlockedList.clear();
  progress.CurrentLockList.clear();
  const TBStageBase* stage = Tables().Stage(sceneId);
  auto first = stage ? engine::ParseInt(stage->InitialPoint) : std::nullopt;
  if (first) {
    for (int i = *first; i <= id; ++i) {
      const TBUnlockBase* row = Tables().Unlock(i);
      // Ids are taken as consecutive, so a gap ends the replay, while a row without a usable
      // prefab is only skipped and offers no next pads.
      if (!row) break;
      if (!IsValidRow(*row)) continue;
      if (!progress.IsBought(i)) Apply(progress, sceneId, *row);
      // With NextID "2|3" on row 1 and a target id of 2, row 1 offers 2 and 3, then buying 2 takes
      // it off again and 3 stays.
      for (int next : Ints(row->NextID)) progress.AddCurrentLock(next);
    }
  }
  Global::Instance().SetGuideStape(kFinishedGuideStape);
  progress.Save();
  NpcModule::Instance().Save();
  BuildingModule::Instance().Sava();
  return true;
}

}  // namespace game
