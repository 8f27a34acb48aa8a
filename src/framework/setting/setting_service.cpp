/*
 * Wraps the result of opening the settings store in a service object that exists even when opening
 * failed. The factories log a failure and return a service that is not ready, so callers must test
 * IsReady, not the pointer.
 */
#include "framework/setting/setting_service.h"

#include "engine/log.h"
#include "engine/store/data_dir.h"

namespace fw {

SettingService::SettingService(engine::StoreOpenResult opened)
    : store_(std::move(opened.store)), status_(opened.status), error_(std::move(opened.error)) {
  // A missing store must not report Ok. The status is corrected first because the fallback error
  // text is made from it.
  if (!store_ && status_ == engine::StoreStatus::Ok) status_ = engine::StoreStatus::OpenFailed;
  if (!store_ && error_.empty()) error_ = engine::ToString(status_);
}

std::unique_ptr<SettingService> SettingService::Open(const std::string& path) {
  auto service = std::make_unique<SettingService>(engine::SettingsStore::Open(path));
  if (!service->IsReady()) FW_ERROR("settings: the store {} is unusable: {}", path, service->Error());
  return service;
}

std::unique_ptr<SettingService> SettingService::OpenInDataDir(const std::string& dataDirFlag) {
  engine::DataDirResult dir = engine::ResolveDataDir(dataDirFlag);
  // Without a folder there is no path to open, so a failed result is built by hand and given to
  // the same constructor.
  if (!dir) {
    engine::StoreOpenResult failed;
    failed.status = engine::StoreStatus::OpenFailed;
    failed.error = "no data folder: " + dir.error;
    FW_ERROR("settings: {}", failed.error);
    return std::make_unique<SettingService>(std::move(failed));
  }
  return Open((dir.path / engine::kSettingsFileName).string());
}

}  // namespace fw
