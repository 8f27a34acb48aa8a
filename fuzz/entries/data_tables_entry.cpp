#include "game/data/data_tables.h"
#include "framework/data_table/data_table_service.h"
#include "fuzz/fuzz_entries.h"

namespace game::fuzz {

void FuzzDataTables(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const StartupDataTable& table = kStartupDataTables[data[0] % kStartupDataTables.size()];
  fw::DataTableService service;
  RegisterDataRowTypes(service);
  service.LoadFromText(table.name, TextAfterSelector(data, size), "fuzz");
}

}  // namespace game::fuzz
