#pragma once
// Short asset names to full asset paths: a fixed folder and extension per kind. Plain text
// substitution: the name goes in unchanged, sub-folders included.
#include <string>

namespace game {

class AssetUtility {
 public:
  static constexpr const char* kSceneExtension = ".json";
  static constexpr const char* kTemplateExtension = ".json";

  static std::string GetDataTableAsset(const std::string& name, bool fromBytes);
  static std::string GetConfigAsset(const std::string& name, bool fromBytes);
  // `languageName` is the localization service's current language name.
  static std::string GetDictionaryAsset(const std::string& languageName, const std::string& name, bool fromBytes);
  static std::string GetFontAsset(const std::string& name);
  static std::string GetSceneAsset(const std::string& name);
  static std::string GetSceneObjectAsset(const std::string& name);
  static std::string GetMusicAsset(const std::string& name);
  static std::string GetSoundAsset(const std::string& name);
  static std::string GetEntityAsset(const std::string& name);
  static std::string GetUIFormAsset(const std::string& name);
  static std::string GetUISoundAsset(const std::string& name);
  static std::string GetUIAtlas(const std::string& path);
  static std::string GetTexture(const std::string& path);
  static std::string GetPlayerAsset(const std::string& name);
  static std::string GetItemAsset(const std::string& name);
  static std::string GetPreLoadAsset(const std::string& name);
  static std::string GetPrefabAsset(const std::string& name);
};

}  // namespace game
