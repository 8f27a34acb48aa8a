#pragma once
// The design tables the non-player characters read: fixed ones (tests) or the table service's.
#include "framework/data_table/data_table.h"
#include "framework/data_table/data_table_service.h"
#include "game/data/item_rows.h"

namespace game {

const TBNpcBase* NpcBaseRow(int id);
const TBCharacterBase* StaffRow(int id);
void SetNpcBaseTable(const fw::DataTable<TBNpcBase>* table);
void SetStaffTable(const fw::DataTable<TBCharacterBase>* table);
void SetNpcTableSource(const fw::DataTableService* service);

}  // namespace game
