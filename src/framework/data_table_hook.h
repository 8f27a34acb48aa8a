#pragma once
// What start-up and the game need of the design-table service: load a table by asset path (the
// result arrives as a queued LoadDataTableSuccess / LoadDataTableFailure framework event carrying
// the user data), and read cells of loaded tables by column name.
#include <any>
#include <string>
#include <vector>

namespace fw {

class DataTableHook {
 public:
  virtual ~DataTableHook() = default;

  virtual void LoadDataTable(const std::string& tableName, const std::string& assetPath, std::any userData) = 0;

  // The cells of the named columns, row by row in row order (columns in the given order within a
  // row); empty when the table is not loaded.
  virtual std::vector<std::string> RowCells(const std::string& tableName,
                                            const std::vector<std::string>& columns) const = 0;
  // One cell of the row with that id; false when the table, row or column is missing.
  virtual bool TryGetCell(const std::string& tableName, int rowId, const std::string& column,
                          std::string& out) const = 0;
};

}  // namespace fw
