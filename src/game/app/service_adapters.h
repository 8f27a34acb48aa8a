#pragma once
// Start-up's hooks over the design-table, form and localization services: the table service's
// load results become the queued framework events the preload step listens to, and the few cells
// start-up and the game read by column name are served from the typed rows.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/service_hooks.h"
#include "framework/data_table/data_table_service.h"
#include "framework/data_table_hook.h"
#include "framework/localization/localization_service.h"
#include "framework/ui/form_service.h"

namespace game {

class DataTableAdapter : public fw::DataTableHook {
 public:
  // Takes over the service's load handler.
  explicit DataTableAdapter(fw::DataTableService& tables);

  void LoadDataTable(const std::string& tableName, const std::string& assetPath, std::any userData) override;
  // Served: ItemBase.Prefab, CharacterPrefab.Prefab, BuildUpgradeBase.BuildPrefabs / ChairPrefabs.
  std::vector<std::string> RowCells(const std::string& tableName,
                                    const std::vector<std::string>& columns) const override;
  // Served: Const.Value.
  bool TryGetCell(const std::string& tableName, int rowId, const std::string& column,
                  std::string& out) const override;

 private:
  void Report(const fw::DataTableLoadResult& result);
  void ReportFailure(const std::string& tableName, const std::string& assetPath, const std::string& error,
                     std::any userData);

  fw::DataTableService& tables_;
  std::map<void*, std::unique_ptr<std::any>> pending_;
};

class FormAdapter : public fw::FormOpener {
 public:
  explicit FormAdapter(fw::FormService& forms) : forms_(forms) {}
  int OpenUIForm(const std::string& assetPath, const std::string& groupName) override;

 private:
  fw::FormService& forms_;
};

class LanguageAdapter : public fw::LanguageSource {
 public:
  explicit LanguageAdapter(fw::LocalizationService& localization) : localization_(localization) {}
  int Language() const override { return static_cast<int>(localization_.GetLanguage()); }
  void SetLanguage(int language) override { localization_.SetLanguage(static_cast<fw::Language>(language)); }
  bool ParseDictionary(const std::string& text) override { return localization_.ParseData(text); }

 private:
  fw::LocalizationService& localization_;
};

}  // namespace game
