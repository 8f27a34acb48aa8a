#pragma once
// Loads small tables from text for reader tests.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "framework/data_table/data_table_service.h"
#include "game/data/data_tables.h"

namespace game::testing {

class Tables {
 public:
  Tables() { RegisterDataRowTypes(service_); }
  // Rows given without field 0; each gets the leading TAB here.
  template <class TRow>
  const fw::DataTable<TRow>& Load(std::initializer_list<std::string_view> rows) {
    std::string text;
    for (std::string_view row : rows) text += "\t" + std::string(row) + "\n";
    fw::DataTableReadResult result = service_.LoadFromText(TRow::kTypeName, text);
    EXPECT_TRUE(result.ok) << result.error;
    return *service_.GetDataTable<TRow>();
  }
  fw::DataTableService& Service() { return service_; }

 private:
  fw::DataTableService service_;
};

}  // namespace game::testing
