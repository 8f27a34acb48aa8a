#pragma once
// Build information and the default dictionary, as text assets set in the editor (here: the
// content config).
#include <string>

#include "framework/core/service_component.h"

namespace game {

struct BuildInfo {
  std::string GameVersion;
  int InternalGameVersion = 0;
  std::string CheckVersionUrl;
  std::string WindowsAppUrl;
  std::string AndroidAppUrl;
};

class ResourceUpdateComponent : public fw::ServiceComponent {
 public:
  std::string configAsset;  // set from the boot scene; "" = the default config

  void Awake() override;

  // Parses the build-information text when it is set and not empty; otherwise it stays empty.
  void InitBuildInfo();
  // Hands the default-dictionary text to the localization service when it is set and not empty.
  void InitDefaultDictionary();

  const BuildInfo* GetBuildInfo() const { return hasBuildInfo_ ? &m_BuildInfo : nullptr; }

  // Where an updatable resource mode keeps its downloads (the data folder; "" = none) and the roots
  // it trusts for the update host.
  std::string dataFolder;
  std::string UpdateCaFile;

  std::string m_BuildInfoTextAsset;
  std::string m_DefaultDictionaryTextAsset;

 private:
  BuildInfo m_BuildInfo;
  bool hasBuildInfo_ = false;
};

}  // namespace game
