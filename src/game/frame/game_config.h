#pragma once
// The tuning values set in the editor, read from the content config file that stands in for them.
#include <string>

namespace game {

struct ConstantData {
  float EatSpeed = 2;
  float CheckOutSpeed = 1;
  float RoleLvUpEffectDuration = 2;
  float BuildLvUpEffectDuration = 2;
  float DelaySleep = 2;
  float StomachTaskCount = 10;
};

struct FishPlayData {
  float InitIconValue = 25;
  float FishUPSpeed = 10;
  float FishDownSpeed = 10;
  float IconUPSpeed = 10;
  float IconDownSpeed = 3;
  float CursorInterval = 2;
  float CursorSpeed = 5;
};

struct GameSettingFlags {
  bool IsRemove = false;
  bool IsForceUpdate = false;
};

struct GameConfig {
  ConstantData constant;
  FishPlayData fishPlay;
  GameSettingFlags setting;
  std::string buildInfoText;          // the build-information text asset ("" = not set)
  std::string defaultDictionaryText;  // the default-dictionary text asset ("" = not set)
  std::string updateCaFile;           // roots (PEM) for the resource-update host; "" = the system's
};

inline constexpr const char* kGameConfigAsset = "Assets/GameAssets/Configs/GameConfig.json";

// Missing keys keep their defaults; a missing or broken file gives the defaults and `error`.
GameConfig LoadGameConfig(const std::string& assetPath, std::string& error);

}  // namespace game
