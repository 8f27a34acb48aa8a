// After an app update the handbook is brought up to the unlocks the player bought in the last
// scene opened: entries those unlocks list and the record lacks are added as new. Entries already
// held (earned by taking items, by looks, or in other scenes) keep their values.
#include <algorithm>

#include "engine/log.h"
#include "framework/data_table/data_table_service.h"
#include "game/data/stage_readers.h"
#include "game/frame/timer_manager.h"
#include "game/progress/global.h"
#include "game/progress/illustrated_handbook_manager.h"
#include "game/progress/locking_data.h"

namespace game {

void IllustratedHandbookManager::Migrate() {
  Global& profile = Global::Instance();
  const std::vector<int>& scenes = profile.GetUnlockSceneList();
  if (scenes.empty()) return;
  std::optional<LockingData> progress = profile.LoadRecord<LockingData>(LockingData::StoreKey(scenes.back()));
  if (!progress) return;  // nothing stored there, or unreadable (logged and backed up)

  const auto* unlocks = tables_ ? tables_->GetDataTable<TBUnlockBase>() : nullptr;
  std::vector<int> rebuilt;
  for (int unlockId : progress->UnlockedList) {
    const TBUnlockBase* row = unlocks ? unlocks->GetRow(unlockId) : nullptr;
    if (!row) continue;
    for (int entryId : ArchiveIds(*row))
      if (ArchivesRow(entryId) && std::find(rebuilt.begin(), rebuilt.end(), entryId) == rebuilt.end())
        rebuilt.push_back(entryId);
  }
  if (rebuilt.empty()) return;

  bool added = false;
  for (int entryId : rebuilt)
    if (!_unlockedIllustratedHandbook.Holds(entryId)) {
      AddUnlockedIllustratedHandbook(entryId, true);
      added = true;
    }
  // Stored now: the next start is no longer an update, so entries added here would not come back.
  if (added) StoreRecord();
  if (_unlockedIllustratedHandbook.Empty()) return;
  SetIsUnlockIllustratedHandbook(true);
  const bool sign = _unlockedIllustratedHandbook.AnyNew();
  TimerManager::Instance().AddDeltaTimer(0, 1, kMigrationSignDelay, [sign] {
    if (HasInstance()) Instance().FireSign(sign);
  });
}

}  // namespace game
