/*
 * Loads the game config on Awake and keeps its build information and default dictionary as raw
 * text. ProcedureLaunch later calls the two Init methods to parse them, so Awake must have run by
 * then.
 */
#include "game/frame/resource_update_component.h"

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "game/frame/game_config.h"
#include "game/frame/game_hooks.h"

namespace game {

void ResourceUpdateComponent::Awake() {
  fw::ServiceComponent::Awake();
  std::string error;
  std::string asset = configAsset.empty() ? kGameConfigAsset : configAsset;
  GameConfig c = LoadGameConfig(asset, error);
  // An error is only logged; the fields below still take whatever the returned config holds.
  if (!error.empty()) LOG_ERROR("game config '{}': {}", asset, error);
  m_BuildInfoTextAsset = c.buildInfoText;
  m_DefaultDictionaryTextAsset = c.defaultDictionaryText;
  UpdateCaFile = c.updateCaFile;
}

void ResourceUpdateComponent::InitBuildInfo() {
  if (m_BuildInfoTextAsset.empty()) return;
  // The last argument turns exceptions off, so malformed text comes back as a discarded value.
  auto j = nlohmann::ordered_json::parse(m_BuildInfoTextAsset, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    LOG_ERROR("build information is not a JSON object");
    return;
  }
  BuildInfo b;
  // A missing key gives its default, but one of the wrong type throws. Filling a local first
  // leaves m_BuildInfo unchanged in that case.
  try {
    b.GameVersion = j.value("GameVersion", std::string());
    b.InternalGameVersion = j.value("InternalGameVersion", 0);
    b.CheckVersionUrl = j.value("CheckVersionUrl", std::string());
    b.WindowsAppUrl = j.value("WindowsAppUrl", std::string());
    b.AndroidAppUrl = j.value("AndroidAppUrl", std::string());
  } catch (const std::exception& e) {
    LOG_ERROR("build information: {}", e.what());
    return;
  }
  m_BuildInfo = b;
  hasBuildInfo_ = true;
}

void ResourceUpdateComponent::InitDefaultDictionary() {
  if (m_DefaultDictionaryTextAsset.empty()) return;
  fw::LanguageSource* loc = GameServices::Current().language;
  if (!loc) {
    LOG_ERROR("default dictionary not parsed: no localization service");
    return;
  }
  if (!loc->ParseDictionary(m_DefaultDictionaryTextAsset)) LOG_ERROR("default dictionary could not be parsed");
}

}  // namespace game
