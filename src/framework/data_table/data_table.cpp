/*
 * Feeds a table text line by line to the typed table's AddRow and turns the first failure into a
 * message.
 */
#include "framework/data_table/data_table.h"

#include <fmt/format.h>

#include "framework/data_table/table_text.h"

namespace fw {

DataTableReadResult DataTableBase::ReadText(std::string_view text, std::string_view source) {
  for (const TableLine& line : SplitTableLines(text)) {
    std::vector<std::string_view> fields = SplitRowFields(line.text);
    RowError error;
    if (AddRow(fields, error)) continue;
    std::string where = source.empty() ? FullName() : fmt::format("{} ({})", FullName(), source);
    // Column 0 means the row as a whole was rejected, so the column part is left out; a duplicate
    // Id reports column 1 'Id'.
    std::string column =
        error.column > 0 ? fmt::format(", column {} '{}'", error.column, error.columnName) : std::string();
    return {false, fmt::format("data table {} line {}{}: {}", where, line.number, column, error.reason)};
  }
  return {};
}

}  // namespace fw
