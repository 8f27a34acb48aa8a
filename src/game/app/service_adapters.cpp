/*
 * Stands between the game's name-based hooks and the typed table, form and localization services.
 * A table load parks the caller's data, passes its address to the table service as a key, and gets
 * the data back in Report, which sends it on in a success or failure event. Cell lookups turn
 * table and column names into typed row fields, and only the names listed in the code are served.
 */
#include "game/app/service_adapters.h"

#include "engine/log.h"
#include "framework/core/framework.h"
#include "framework/event/event_component.h"
#include "framework/event/framework_events.h"
#include "game/data/item_rows.h"
#include "game/data/stage_rows.h"
#include "game/data/text_rows.h"

namespace game {

namespace {
// Serves both the success and the failure event, which share these four field names; a success
// carries an empty error. Without an event service the result is only logged and the caller's data
// is dropped.
template <class Args>
void Fire(const std::string& tableName, const std::string& assetPath, const std::string& error, std::any userData) {
  auto* events = fw::Framework::Get<fw::EventComponent>();
  if (!events) {
    LOG_ERROR("table '{}' loaded but there is no event service to report it", tableName);
    return;
  }
  auto e = fw::ReferencePool::Acquire<Args>();
  e->tableName = tableName;
  e->assetPath = assetPath;
  e->errorMessage = error;
  e->userData = std::move(userData);
  events->Fire(nullptr, std::move(e));
}

template <class TRow>
using TextColumn = std::string TRow::*;

// Returns one flat list, row by row: two rows asked for BuildPrefabs and ChairPrefabs give four
// strings, both cells of the first row and then both of the second. An unknown column yields an
// empty string, so positions still line up. A table that is not there gives an empty list.
template <class TRow>
std::vector<std::string> Cells(const fw::DataTableService& tables, const std::vector<std::string>& columns,
                               const std::map<std::string, TextColumn<TRow>>& known) {
  std::vector<std::string> out;
  const auto* table = tables.GetDataTable<TRow>();
  if (!table) return out;
  for (const TRow& row : table->GetAllRows())
    for (const std::string& c : columns) {
      auto it = known.find(c);
      out.push_back(it == known.end() ? std::string() : row.*(it->second));
    }
  return out;
}
}  // namespace

DataTableAdapter::DataTableAdapter(fw::DataTableService& tables) : tables_(tables) {
  tables_.SetLoadHandler([this](const fw::DataTableLoadResult& r) { Report(r); });
}

void DataTableAdapter::LoadDataTable(const std::string& tableName, const std::string& assetPath,
                                     std::any userData) {
  auto slot = std::make_unique<std::any>(std::move(userData));
  void* key = slot.get();
  // The heap address of the parked data is unique while the load is pending, so two loads of one
  // table do not mix up their data. It is stored before the load starts, so Report can find it
  // even if the result comes at once.
  pending_[key] = std::move(slot);
  if (!tables_.LoadDataTable(tableName, assetPath, key)) {
    // A refused load takes its data back and is reported through the same failure event as a load
    // that fails later.
    std::any data = std::move(*pending_[key]);
    pending_.erase(key);
    ReportFailure(tableName, assetPath, "the table service refused the load", std::move(data));
  }
}

void DataTableAdapter::ReportFailure(const std::string& tableName, const std::string& assetPath,
                                     const std::string& error, std::any userData) {
  Fire<fw::LoadDataTableFailureEventArgs>(tableName, assetPath, error, std::move(userData));
}

void DataTableAdapter::Report(const fw::DataTableLoadResult& r) {
  std::any data;
  // The key is only compared and never read through, so a result whose load did not start in this
  // adapter is still reported, with empty data.
  if (auto it = pending_.find(r.userData); it != pending_.end()) {
    data = std::move(*it->second);
    pending_.erase(it);
  }
  if (r.success) Fire<fw::LoadDataTableSuccessEventArgs>(r.tableName, r.assetPath, "", std::move(data));
  else ReportFailure(r.tableName, r.assetPath, r.errorMessage, std::move(data));
}

std::vector<std::string> DataTableAdapter::RowCells(const std::string& tableName,
                                                    const std::vector<std::string>& columns) const {
  if (tableName == "ItemBase") return Cells<TBItemBase>(tables_, columns, {{"Prefab", &TBItemBase::Prefab}});
  if (tableName == "CharacterPrefab")
    return Cells<TBCharacterPrefab>(tables_, columns, {{"Prefab", &TBCharacterPrefab::Prefab}});
  if (tableName == "BuildUpgradeBase")
    return Cells<TBBuildUpgradeBase>(tables_, columns, {{"BuildPrefabs", &TBBuildUpgradeBase::BuildPrefabs},
                                                        {"ChairPrefabs", &TBBuildUpgradeBase::ChairPrefabs}});
  // An unknown table is logged, while an unknown column in a served table silently gives empty
  // strings.
  LOG_ERROR("no cells of table '{}' are served by name", tableName);
  return {};
}

namespace {
// Returns false and leaves `out` untouched when the table or the row is missing. The `text`
// function picks the cell, so fields that are not text can be converted on the way.
template <class TRow, class F>
bool CellOf(const fw::DataTableService& tables, int rowId, F text, std::string& out) {
  const auto* table = tables.GetDataTable<TRow>();
  const TRow* row = table ? table->GetRow(rowId) : nullptr;
  if (!row) return false;
  out = text(*row);
  return true;
}
}  // namespace

bool DataTableAdapter::TryGetCell(const std::string& tableName, int rowId, const std::string& column,
                                  std::string& out) const {
  if (tableName == "Const" && column == "Value")
    return CellOf<TBConst>(tables_, rowId, [](const TBConst& r) { return r.Value; }, out);
  if (tableName == "Audio" && column == "AudioName")
    return CellOf<TBAudio>(tables_, rowId, [](const TBAudio& r) { return r.AudioName; }, out);
  // Bgm is a number in the row, so 12 is handed out as the text "12".
  if (tableName == "StageBase" && column == "Bgm")
    return CellOf<TBStageBase>(tables_, rowId, [](const TBStageBase& r) { return std::to_string(r.Bgm); }, out);
  if (tableName == "Words" && column == "ChineseSimplified")
    return CellOf<TBWords>(tables_, rowId, [](const TBWords& r) { return r.ChineseSimplified; }, out);
  if (tableName == "Words" && column == "English")
    return CellOf<TBWords>(tables_, rowId, [](const TBWords& r) { return r.English; }, out);
  return false;
}

int FormAdapter::OpenUIForm(const std::string& assetPath, const std::string& groupName) {
  int id = forms_.OpenUIForm(assetPath, groupName);
  // Negative ids are folded into 0: -1 comes back as 0, while 7 stays 7.
  return id < 0 ? 0 : id;
}

}  // namespace game
