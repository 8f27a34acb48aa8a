/*
 * Looks up the unlock's table row and tells whether it opens a scene; a missing service, table or
 * row answers false, so callers need no check.
 */
#include "autoplay/pad_rows.h"

#include "framework/core/framework.h"
#include "framework/data_table/data_table_service.h"
#include "game/data/stage_readers.h"
#include "game/data/stage_rows.h"

namespace autoplay {

bool PadOpensScene(int unlockId) {
  auto* tables = fw::Framework::Get<fw::DataTableService>();
  const auto* rows = tables ? tables->GetDataTable<game::TBUnlockBase>() : nullptr;
  const game::TBUnlockBase* row = rows ? rows->GetRow(unlockId) : nullptr;
  return row && !game::ScenesOpenedBy(*row).empty();
}

}  // namespace autoplay
