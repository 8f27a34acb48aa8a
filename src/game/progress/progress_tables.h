#pragma once
// The design tables the progress records read. Start-up points the progress code at the loaded
// tables once; the rows never change afterwards. A table that is missing reads as empty.
#include <span>

#include "framework/data_table/data_table.h"
#include "framework/data_table/data_table_service.h"
#include "game/data/activity_rows.h"
#include "game/data/stage_rows.h"

namespace game {

struct ProgressTables {
  const fw::DataTable<TBStageBase>* stage = nullptr;
  const fw::DataTable<TBUnlockBase>* unlock = nullptr;
  const fw::DataTable<TBBuildUpgradeBase>* buildUpgrade = nullptr;
  const fw::DataTable<TBCharacterUpgradeBase>* characterUpgrade = nullptr;
  const fw::DataTable<TBSteer>* steer = nullptr;

  static ProgressTables From(const fw::DataTableService& service);
  bool Complete() const;  // every table is there

  const TBStageBase* Stage(int id) const { return stage ? stage->GetRow(id) : nullptr; }
  const TBUnlockBase* Unlock(int id) const { return unlock ? unlock->GetRow(id) : nullptr; }
  const TBSteer* Steer(int id) const { return steer ? steer->GetRow(id) : nullptr; }
  std::span<const TBUnlockBase> UnlockRows() const { return unlock ? unlock->GetAllRows() : std::span<const TBUnlockBase>{}; }
  std::span<const TBBuildUpgradeBase> BuildUpgradeRows() const {
    return buildUpgrade ? buildUpgrade->GetAllRows() : std::span<const TBBuildUpgradeBase>{};
  }
  std::span<const TBCharacterUpgradeBase> CharacterUpgradeRows() const {
    return characterUpgrade ? characterUpgrade->GetAllRows() : std::span<const TBCharacterUpgradeBase>{};
  }
};

// The tables in use (empty until start-up sets them).
const ProgressTables& Tables();
void SetProgressTables(const ProgressTables& tables);
// Reads the tables from the service, each as soon as it exists (start-up loads them after the
// service is made).
void SetProgressTableSource(const fw::DataTableService* service);

}  // namespace game
