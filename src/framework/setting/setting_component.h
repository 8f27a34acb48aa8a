#pragma once
// The settings service: the player's settings store, opened by the application at start.
#include <memory>

#include "engine/store/settings_store.h"
#include "framework/core/service_component.h"

namespace fw {

class SettingComponent : public ServiceComponent {
 public:
  // Null until the application has opened the store.
  engine::SettingsStore* Store() const { return store_.get(); }
  void SetStore(std::unique_ptr<engine::SettingsStore> store) { store_ = std::move(store); }

 private:
  std::unique_ptr<engine::SettingsStore> store_;
};

}  // namespace fw
