/*
 * Builds project-relative asset paths from a short name by adding a fixed folder in front and an
 * extension behind. The functions are pure string building: they do not check that the asset
 * exists or that the name is non-empty. Tables, configs and dictionaries can each be asked for in
 * a text or a binary form, and Form chooses the extension for them.
 */
#include "game/frame/asset_utility.h"

namespace game {

namespace {
// Returns the extension without its dot, which the callers add. Both results are string literals
// at the call sites here, so the pointer stays valid.
const char* Form(bool fromBytes, const char* text) { return fromBytes ? "bytes" : text; }
}  // namespace

// The name "Item" gives "Assets/GameAssets/Configs/Tables/Item.txt", or "Item.bytes" in the same
// folder when fromBytes is set.
std::string AssetUtility::GetDataTableAsset(const std::string& name, bool fromBytes) {
  return "Assets/GameAssets/Configs/Tables/" + name + "." + Form(fromBytes, "txt");
}
std::string AssetUtility::GetConfigAsset(const std::string& name, bool fromBytes) {
  return "Assets/Configs/" + name + "." + Form(fromBytes, "txt");
}
// The language is a folder level, so the same dictionary name can exist once per language. The
// text form is xml here, not txt.
std::string AssetUtility::GetDictionaryAsset(const std::string& languageName, const std::string& name,
                                             bool fromBytes) {
  return "Assets/GameAssets/Localization/" + languageName + "/Dictionaries/" + name + "." + Form(fromBytes, "xml");
}
std::string AssetUtility::GetFontAsset(const std::string& name) { return "Assets/GameAssets/Fonts/" + name + ".ttf"; }
std::string AssetUtility::GetSceneAsset(const std::string& name) {
  return "Assets/GameAssets/Scenes/" + name + kSceneExtension;
}
std::string AssetUtility::GetSceneObjectAsset(const std::string& name) {
  return "Assets/GameAssets/Scenes/Prefabs/" + name + kTemplateExtension;
}
// Music and sounds share one folder and differ only in extension, so the same name can stand for
// an mp3 and an ogg.
std::string AssetUtility::GetMusicAsset(const std::string& name) { return "Assets/GameAssets/Sounds/" + name + ".mp3"; }
std::string AssetUtility::GetSoundAsset(const std::string& name) { return "Assets/GameAssets/Sounds/" + name + ".ogg"; }
std::string AssetUtility::GetEntityAsset(const std::string& name) {
  return "Assets/GameAssets/Entities/" + name + kTemplateExtension;
}
std::string AssetUtility::GetUIFormAsset(const std::string& name) {
  return "Assets/GameAssets/UI/UIForms/" + name + kTemplateExtension;
}
std::string AssetUtility::GetUISoundAsset(const std::string& name) {
  return "Assets/GameAssets/UI/UISounds/" + name + ".wav";
}
// The path is inserted as it is, so it may include subfolders but must not carry the extension:
// "Shop/Coin" ends in "UIAtlas/Shop/Coin.png".
std::string AssetUtility::GetUIAtlas(const std::string& path) { return "Assets/GameAssets/UI/UIAtlas/" + path + ".png"; }
std::string AssetUtility::GetTexture(const std::string& path) { return "Assets/GameAssets/Textures/" + path + ".png"; }
std::string AssetUtility::GetPlayerAsset(const std::string& name) {
  return "Assets/GameAssets/Prefabs/Characters/" + name + kTemplateExtension;
}
std::string AssetUtility::GetItemAsset(const std::string& name) {
  return "Assets/GameAssets/Prefabs/Items/" + name + kTemplateExtension;
}
std::string AssetUtility::GetPreLoadAsset(const std::string& name) {
  return "Assets/GameAssets/Prefabs/Preload/" + name + kTemplateExtension;
}
// Starts at the parent of the character, item and preload folders, so "Items/Cup" here gives the
// same path as GetItemAsset with "Cup".
std::string AssetUtility::GetPrefabAsset(const std::string& name) {
  return "Assets/GameAssets/Prefabs/" + name + kTemplateExtension;
}

}  // namespace game
