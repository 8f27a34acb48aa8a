#pragma once
// The design-table service: knows the row types by name, creates tables and reads them, and answers
// lookups. Tables are read once at start and never changed afterwards.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "framework/data_table/data_table.h"
#include "framework/data_table/table_text_reader.h"
#include "framework/service.h"

namespace fw {

// What a finished asynchronous load reports, with the user data given to LoadDataTable.
struct DataTableLoadResult {
  std::string tableName;  // as given to LoadDataTable, e.g. "Words"
  std::string assetPath;
  bool success = false;
  std::string errorMessage;  // empty on success
  void* userData = nullptr;
};
using DataTableLoadHandler = std::function<void(const DataTableLoadResult&)>;

// "Words" -> {"Words", ""}, "Words_Extra" -> {"Words", "Extra"}; empty or with more than one "_": none.
struct DataTableKey {
  std::string typeName;
  std::string name;
  auto operator<=>(const DataTableKey&) const = default;
};
std::optional<DataTableKey> SplitDataTableName(std::string_view tableName);

class DataTableService final : public Service {
 public:
  DataTableService();
  ~DataTableService() override;
  DataTableService(const DataTableService&) = delete;
  DataTableService& operator=(const DataTableService&) = delete;

  // Reads complete through the text reader; nothing to do per frame.
  ServiceOrder Order() const override { return ServiceOrder::Other; }

  // Where asynchronous loads get their text; required before LoadDataTable.
  void SetTextReader(TextReader reader) { reader_ = std::move(reader); }
  // Told of every finished asynchronous load, success or failure.
  void SetLoadHandler(DataTableLoadHandler handler) { handler_ = std::move(handler); }

  template <class TRow>
  void RegisterRowType() {
    factories_[std::string(TRow::kTypeName)] = [](std::string name) -> std::unique_ptr<DataTableBase> {
      return std::make_unique<DataTable<TRow>>(std::move(name));
    };
  }
  bool HasRowType(std::string_view typeName) const { return factories_.contains(std::string(typeName)); }

  // Creates the table and starts reading the asset; the result reaches the load handler later. Returns
  // false (and starts nothing) for an empty name, a name with more than one "_", a name without a row
  // type, a table that already exists or a missing text reader.
  bool LoadDataTable(std::string_view tableName, const std::string& assetPath, void* userData);

  // Creates the table and reads the text at once. `source` names the text in error messages.
  DataTableReadResult LoadFromText(std::string_view tableName, std::string_view text, std::string_view source = {});

  template <class TRow>
  const DataTable<TRow>* GetDataTable(std::string_view name = {}) const {
    return dynamic_cast<const DataTable<TRow>*>(GetDataTable(TRow::kTypeName, name));
  }
  const DataTableBase* GetDataTable(std::string_view typeName, std::string_view name = {}) const;
  bool HasDataTable(std::string_view typeName, std::string_view name = {}) const {
    return GetDataTable(typeName, name) != nullptr;
  }
  size_t TableCount() const { return tables_.size(); }

 private:
  // Null, with the reason in `error`, when the table cannot be made.
  DataTableBase* CreateTable(std::string_view tableName, std::string& error);
  void Finish(DataTableLoadResult result);

  std::map<std::string, std::function<std::unique_ptr<DataTableBase>(std::string)>, std::less<>> factories_;
  std::map<DataTableKey, std::unique_ptr<DataTableBase>> tables_;
  TextReader reader_;
  DataTableLoadHandler handler_;
  // Pending reads hold a weak reference, so a read that ends after the service is gone does nothing.
  std::shared_ptr<DataTableService*> self_;
};

}  // namespace fw
