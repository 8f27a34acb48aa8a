/*
 * Pins the exact path that each AssetUtility function builds from a bare asset name, as a table of
 * calls and expected strings checked by one loop. The paths are compared as text and no file has
 * to exist. A changed folder or extension therefore shows up here before it turns into a failed
 * load.
 */
#include <gtest/gtest.h>

#include "game/frame/asset_utility.h"

using game::AssetUtility;

TEST(AssetUtilityTest, EveryPathKind) {
  // Filled in order, so the call comes first and the expected path second.
  struct Case {
    std::string got, want;
  };
  // Pairs that are easy to confuse sit together: music and sound share a folder and differ only in
  // extension, and the flag swaps the text extension for .bytes. A slash in a name is kept, and an
  // empty name still gives folder and extension.
  const Case cases[] = {
      {AssetUtility::GetDataTableAsset("Words", false), "Assets/GameAssets/Configs/Tables/Words.txt"},
      {AssetUtility::GetDataTableAsset("Words", true), "Assets/GameAssets/Configs/Tables/Words.bytes"},
      {AssetUtility::GetConfigAsset("c", false), "Assets/Configs/c.txt"},
      {AssetUtility::GetConfigAsset("c", true), "Assets/Configs/c.bytes"},
      {AssetUtility::GetDictionaryAsset("English", "Default", false),
       "Assets/GameAssets/Localization/English/Dictionaries/Default.xml"},
      {AssetUtility::GetDictionaryAsset("English", "Default", true),
       "Assets/GameAssets/Localization/English/Dictionaries/Default.bytes"},
      {AssetUtility::GetFontAsset("f"), "Assets/GameAssets/Fonts/f.ttf"},
      {AssetUtility::GetSceneAsset("Scene1"), "Assets/GameAssets/Scenes/Scene1.json"},
      {AssetUtility::GetSceneObjectAsset("s"), "Assets/GameAssets/Scenes/Prefabs/s.json"},
      {AssetUtility::GetMusicAsset("a"), "Assets/GameAssets/Sounds/a.mp3"},
      {AssetUtility::GetSoundAsset("a"), "Assets/GameAssets/Sounds/a.ogg"},
      {AssetUtility::GetEntityAsset("e"), "Assets/GameAssets/Entities/e.json"},
      {AssetUtility::GetUIFormAsset("MainUI"), "Assets/GameAssets/UI/UIForms/MainUI.json"},
      {AssetUtility::GetUISoundAsset("click"), "Assets/GameAssets/UI/UISounds/click.wav"},
      {AssetUtility::GetUIAtlas("UIMain/x"), "Assets/GameAssets/UI/UIAtlas/UIMain/x.png"},
      {AssetUtility::GetTexture(""), "Assets/GameAssets/Textures/.png"},
      {AssetUtility::GetPlayerAsset("Chef"), "Assets/GameAssets/Prefabs/Characters/Chef.json"},
      {AssetUtility::GetItemAsset("Cash"), "Assets/GameAssets/Prefabs/Items/Cash.json"},
      {AssetUtility::GetPreLoadAsset("FishCar"), "Assets/GameAssets/Prefabs/Preload/FishCar.json"},
      {AssetUtility::GetPrefabAsset("Kitchen_1"), "Assets/GameAssets/Prefabs/Kitchen_1.json"},
      {AssetUtility::GetPrefabAsset(""), "Assets/GameAssets/Prefabs/.json"},
  };
  // EXPECT carries on after a mismatch, so one run lists every wrong path.
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}
