#pragma once
// One design table: rows of one row type, keyed by Id, kept in the order of their lines.
//
// A row type is a plain struct with
//   static constexpr std::string_view kTypeName;   // the table name without any "_" suffix
//   int32_t Id;
//   bool ParseDataRow(fw::RowReader& reader);       // reads its columns in file order
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/data_table/row_reader.h"

namespace fw {

struct DataTableReadResult {
  bool ok = true;
  std::string error;  // empty when ok
  explicit operator bool() const { return ok; }
};

class DataTableBase {
 public:
  DataTableBase(std::string typeName, std::string name) : typeName_(std::move(typeName)), name_(std::move(name)) {}
  virtual ~DataTableBase() = default;
  DataTableBase(const DataTableBase&) = delete;
  DataTableBase& operator=(const DataTableBase&) = delete;

  const std::string& TypeName() const { return typeName_; }
  const std::string& Name() const { return name_; }  // empty for the unnamed table of a row type
  // "Words" for an unnamed table, "Words_Extra" for one named "Extra".
  std::string FullName() const { return name_.empty() ? typeName_ : typeName_ + "_" + name_; }

  virtual size_t Count() const = 0;
  virtual bool HasRow(int32_t id) const = 0;

  // Adds the rows of a table text. The first bad line stops the read: rows before it stay, lines after
  // it are not read, and the error names the source, the line, the column and the reason.
  DataTableReadResult ReadText(std::string_view text, std::string_view source);

 protected:
  virtual bool AddRow(std::span<const std::string_view> fields, RowError& error) = 0;

 private:
  std::string typeName_;
  std::string name_;
};

template <class TRow>
class DataTable final : public DataTableBase {
 public:
  explicit DataTable(std::string name = {}) : DataTableBase(std::string(TRow::kTypeName), std::move(name)) {}

  size_t Count() const override { return rows_.size(); }
  bool HasRow(int32_t id) const override { return index_.contains(id); }

  // Null when no row has that id. Rows never move once the table has been read.
  const TRow* GetRow(int32_t id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : &rows_[it->second];
  }
  // Every row, in file order.
  std::span<const TRow> GetAllRows() const { return rows_; }
  // The rows for which the condition holds, in file order.
  std::vector<const TRow*> GetRows(const std::function<bool(const TRow&)>& condition) const {
    std::vector<const TRow*> out;
    for (const TRow& row : rows_)
      if (condition(row)) out.push_back(&row);
    return out;
  }
  // The first row, in file order, for which the condition holds; null when none does.
  const TRow* FindRow(const std::function<bool(const TRow&)>& condition) const {
    for (const TRow& row : rows_)
      if (condition(row)) return &row;
    return nullptr;
  }

 protected:
  bool AddRow(std::span<const std::string_view> fields, RowError& error) override {
    TRow row{};
    RowReader reader(fields);
    if (!row.ParseDataRow(reader) || !reader.Ok()) {
      error = reader.Ok() ? RowError{0, {}, "row rejected"} : reader.Error();
      return false;
    }
    if (index_.contains(row.Id)) {
      error = RowError{1, "Id", "duplicate Id " + std::to_string(row.Id)};
      return false;
    }
    index_.emplace(row.Id, rows_.size());
    rows_.push_back(std::move(row));
    return true;
  }

 private:
  std::vector<TRow> rows_;
  std::unordered_map<int32_t, size_t> index_;
};

}  // namespace fw
