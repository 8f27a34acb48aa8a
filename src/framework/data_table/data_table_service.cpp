/*
 * Turns a table name into a key of row type and instance name, makes an empty table through the
 * factory registered for that type, and fills it by parsing text. Both load paths go through
 * CreateTable, which stores the table before any text is parsed. LoadDataTable then gives the
 * reader a callback that parses and reports through Finish, while LoadFromText parses in place and
 * returns the result. Row types have to be registered before either kind of load.
 */
#include "framework/data_table/data_table_service.h"

#include "engine/log.h"

namespace fw {

// A trailing "_" leaves the second part empty, so "Words_" gives the same key as "Words".
std::optional<DataTableKey> SplitDataTableName(std::string_view tableName) {
  if (tableName.empty()) return std::nullopt;
  size_t cut = tableName.find('_');
  if (cut == std::string_view::npos) return DataTableKey{std::string(tableName), {}};
  std::string_view rest = tableName.substr(cut + 1);
  if (rest.find('_') != std::string_view::npos) return std::nullopt;
  return DataTableKey{std::string(tableName.substr(0, cut)), std::string(rest)};
}

// This is the one lasting strong reference, so it expires with the service and pending callbacks
// see that through their weak copy.
DataTableService::DataTableService() : self_(std::make_shared<DataTableService*>(this)) {}
DataTableService::~DataTableService() = default;

const DataTableBase* DataTableService::GetDataTable(std::string_view typeName, std::string_view name) const {
  auto it = tables_.find(DataTableKey{std::string(typeName), std::string(name)});
  return it == tables_.end() ? nullptr : it->second.get();
}

DataTableBase* DataTableService::CreateTable(std::string_view tableName, std::string& error) {
  std::optional<DataTableKey> key = SplitDataTableName(tableName);
  if (!key) {
    error = "invalid data table name '" + std::string(tableName) + "'";
    return nullptr;
  }
  auto factory = factories_.find(key->typeName);
  if (factory == factories_.end()) {
    error = "no row type for data table '" + std::string(tableName) + "'";
    return nullptr;
  }
  if (tables_.contains(*key)) {
    error = "data table '" + std::string(tableName) + "' already exists";
    return nullptr;
  }
  // The map owns the table through a unique_ptr, so the returned raw pointer stays good while
  // further tables are added.
  auto& slot = tables_[*key];
  slot = factory->second(key->name);
  return slot.get();
}

bool DataTableService::LoadDataTable(std::string_view tableName, const std::string& assetPath, void* userData) {
  std::string error;
  if (!reader_) {
    FW_ERROR("data table '{}': no text reader set", tableName);
    return false;
  }
  DataTableBase* table = CreateTable(tableName, error);
  if (!table) {
    FW_ERROR("{}", error);
    return false;
  }
  DataTableLoadResult pending{std::string(tableName), assetPath, false, {}, userData};
  std::weak_ptr<DataTableService*> alive = self_;
  // The captured table pointer belongs to the service, so it may be used once the lock has
  // succeeded and not before. The lambda is mutable because it moves `pending` out at the end.
  reader_(assetPath, [alive, table, pending = std::move(pending)](TextReadResult read) mutable {
    auto self = alive.lock();
    if (!self) return;
    if (!read.ok) {
      pending.errorMessage = "data table " + pending.tableName + ": " + read.error;
    } else if (DataTableReadResult parsed = table->ReadText(read.text, pending.assetPath); !parsed) {
      pending.errorMessage = std::move(parsed.error);
    } else {
      pending.success = true;
    }
    (*self)->Finish(std::move(pending));
  });
  return true;
}

void DataTableService::Finish(DataTableLoadResult result) {
  if (!result.success) FW_ERROR("{}", result.errorMessage);
  if (handler_) handler_(result);
}

DataTableReadResult DataTableService::LoadFromText(std::string_view tableName, std::string_view text,
                                                   std::string_view source) {
  std::string error;
  DataTableBase* table = CreateTable(tableName, error);
  DataTableReadResult result = table ? table->ReadText(text, source) : DataTableReadResult{false, error};
  if (!result) FW_ERROR("{}", result.error);
  return result;
}

}  // namespace fw
