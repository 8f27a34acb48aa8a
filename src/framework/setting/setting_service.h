#pragma once
// The settings service: owns the player's settings store for the whole run. A store that could
// not be opened or read leaves the service not ready; callers must then refuse to go on rather
// than treat the player as new.
#include <memory>
#include <string>

#include "engine/store/settings_store.h"

namespace fw {

class SettingService {
 public:
  // Opens `path` ("" or ":memory:" for a private in-memory store).
  static std::unique_ptr<SettingService> Open(const std::string& path);
  // Opens settings.db in the data folder chosen from `dataDirFlag` (see engine/store/data_dir.h).
  static std::unique_ptr<SettingService> OpenInDataDir(const std::string& dataDirFlag);

  explicit SettingService(engine::StoreOpenResult opened);

  bool IsReady() const { return store_ != nullptr; }
  engine::StoreStatus Status() const { return status_; }
  // Why the store is not ready; empty when it is.
  const std::string& Error() const { return error_; }

  // Null when not ready.
  engine::SettingsStore* Store() { return store_.get(); }
  const engine::SettingsStore* Store() const { return store_.get(); }

 private:
  std::unique_ptr<engine::SettingsStore> store_;
  engine::StoreStatus status_ = engine::StoreStatus::Ok;
  std::string error_;
};

}  // namespace fw
